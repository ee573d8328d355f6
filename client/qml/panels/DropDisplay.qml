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
        Rectangle { anchors.fill: parent; color: "#c8060810" }
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        width: 1000; height: 600
        radius: 26
        color: "#171b29"
        border.color: "#f0a81c"
        border.width: 2

        Image {
            objectName: "collectImage"
            property string pictureName
            x: 28; y: 24
            width: 96; height: 96
            fillMode: Image.PreserveAspectFit
            mipmap: true
        }
        Column {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 26 }
            spacing: 6
            Text {
                objectName: "namedrop"
                anchors.horizontalCenter: parent.horizontalCenter
                color: "#f2f4fa"
                font.pixelSize: 38
                font.bold: true
                font.family: "Noto Sans CJK SC"
            }
            Text {
                objectName: "collectiondrop"
                anchors.horizontalCenter: parent.horizontalCenter
                color: "#ffc83d"
                font.pixelSize: 24
                font.family: "Noto Sans CJK SC"
            }
        }
        Rectangle {
            objectName: "afterstat"
            visible: false
            anchors { right: parent.right; top: parent.top; margins: 28 }
            width: 160; height: 44
            radius: 10
            color: "#e8772e"
            Text { anchors.centerIn: parent; text: "StatTrack"; color: "white"; font.pixelSize: 22; font.bold: true; font.family: "Noto Sans CJK SC" }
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
            Rectangle {
                objectName: "savebttn"
                signal clicked()
                visible: false
                width: 320; height: 84
                radius: 18
                color: saveArea.pressed ? "#2aa15c" : "#34c26f"
                Text { objectName: "savebut"; anchors.centerIn: parent; text: "Save"; color: "white"; font.pixelSize: 30; font.bold: true; font.family: "Noto Sans CJK SC" }
                MouseArea { id: saveArea; anchors.fill: parent; onClicked: parent.clicked() }
                onClicked: CaseScript.SaveKnife()
            }
            Rectangle {
                objectName: "sellbttn"
                signal clicked()
                visible: false
                width: 320; height: 84
                radius: 18
                color: sellArea.pressed ? "#c98a12" : "#f0a81c"
                Row {
                    anchors.centerIn: parent
                    spacing: 0
                    Text { objectName: "sellbut"; text: "Sell for "; color: "#1b1400"; font.pixelSize: 30; font.bold: true; font.family: "Noto Sans CJK SC" }
                    Text { objectName: "costtxt"; color: "#1b1400"; font.pixelSize: 30; font.bold: true; font.family: "Noto Sans CJK SC" }
                }
                MouseArea { id: sellArea; anchors.fill: parent; onClicked: parent.clicked() }
                onClicked: CaseScript.Sellknife()
            }
        }
    }
}
