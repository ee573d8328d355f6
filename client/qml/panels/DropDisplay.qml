import QtQuick
import Casesim.Controllers
import "../controls"

// What a case gave: its name line, quality caption, collection logo, the
// StatTrack sign, its 3D model to turn with a finger, and keep or sell.
Item {
    id: drop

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
        border.color: Theme.color.accent
        border.width: 2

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
                color: Theme.color.accent
                font.pixelSize: Theme.font.small
            }
        }
        Rectangle {
            objectName: "afterstat"
            visible: false
            anchors { right: parent.right; top: parent.top; margins: Theme.space.l }
            width: 160; height: 44
            radius: Theme.size.radiusSmall
            color: "#e8772e"
            GameText { anchors.centerIn: parent; text: "StatTrack"; font.pixelSize: Theme.font.small; font.bold: true }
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
