import QtQuick
import Casesim.Controllers
import "../controls"
import "../templates"

// What a case gave: its name line, quality caption, collection logo, the
// StatTrack sign, its 3D model to turn with a finger, and keep or sell.
Item {
    id: drop
    // The drop's quality (the case controller writes it): the colour of the border and the caption.
    property string tag: "simple"
    readonly property color qualityColor: Theme.qualityColor(tag)

    // Dims the case screen and keeps its controls from being pressed.
    MouseArea {
        anchors.fill: parent
        Rectangle { anchors.fill: parent; color: Theme.color.shade }
    }

    // Under the bar on top, where the notices show.
    Card {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.size.topBar + Theme.space.s
        width: 1000; height: parent.height - y - Theme.space.m
        border.color: drop.qualityColor
        border.width: 3

        // The quality's colour along the top edge, as in the large view.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 3 }
            height: 6
            radius: 3
            color: drop.qualityColor
        }

        Image {
            objectName: "collectImage"
            property string pictureName
            x: Theme.space.l; y: Theme.space.l
            width: 96; height: 96
            fillMode: Image.PreserveAspectFit
        }
        Column {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 26 }
            width: parent.width - 2 * 140
            spacing: 6
            GameText {
                objectName: "namedrop"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 22
                font.pixelSize: Theme.font.title
                font.bold: true
            }
            GameText {
                objectName: "collectiondrop"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: Qt.lighter(drop.qualityColor, 1.3)
                font.pixelSize: Theme.font.small
                font.bold: true
            }
        }
        // The StatTrack sign, with the word every screen uses for it.
        StatTrackBadge {
            objectName: "afterstat"
            visible: false
            anchors { right: parent.right; top: parent.top; margins: Theme.space.l }
            text: "FireStat"
            fontSize: Theme.font.small
        }

        // The drop's model; the orbit camera turns around it.
        ModelViewer {
            objectName: "dropcam"
            holderName: "objprimer"
            visible: false
            x: 40; y: 130
            width: parent.width - 80; height: 330
        }

        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 30 }
            spacing: 36
            GameButton {
                objectName: "savebttn"
                labelName: "savebut"
                text: "Save"
                icon: "inventory"
                visible: false
                width: 320; height: 84
                fontSize: Theme.font.heading
                onClicked: CaseScript.SaveKnife()
            }
            // "Sell for " and the price, side by side.
            GameButton {
                id: sell
                objectName: "sellbttn"
                style: "primary"
                visible: false
                width: 320; height: 84
                sound: ""
                onClicked: CaseScript.Sellknife()
                Row {
                    anchors.centerIn: parent
                    GameText { objectName: "sellbut"; text: "Sell for "; color: Theme.color.textOnAccent; font.pixelSize: Theme.font.heading; font.bold: true }
                    GameText { objectName: "costtxt"; color: Theme.color.textOnAccent; font.pixelSize: Theme.font.heading; font.bold: true }
                }
            }
        }
    }
}
