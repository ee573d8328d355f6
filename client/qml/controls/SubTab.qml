import QtQuick
import Casesim.Controllers
import Casesim

// A sub-tab of the top bar: its label and, under it, its marker (a picture named `markerName` showing
// "Active" or "Noactive"; drawn as an underline until the picture is there).
Item {
    id: root
    signal clicked()
    property alias text: label.text
    property string markerName: ""
    property string icon: ""
    readonly property bool active: marker.pictureName === "Active"
    implicitHeight: Theme.size.touch + 8
    implicitWidth: Math.max(190, row.implicitWidth + 2 * Theme.space.l)

    Rectangle {
        anchors.fill: parent
        radius: Theme.size.radiusSmall
        color: root.active ? Theme.color.subTabOpen : (mouse.pressed ? Theme.color.panelRaised : Theme.color.clear)
        border.width: root.active ? 1 : 0
        border.color: Theme.color.tabOpenBorder
    }
    Row {
        id: row
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -3
        spacing: Theme.space.s + 2
        Icon {
            visible: root.icon !== ""
            name: root.icon
            width: 30
            height: 30
            anchors.verticalCenter: parent.verticalCenter
            color: label.color
        }
        GameText {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, root.width - 2 * Theme.space.m - 40)
            font.pixelSize: Theme.font.body
            font.bold: true
            color: root.active ? Theme.color.text : Theme.color.textMuted
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 16
        }
    }
    GameImage {
        id: marker
        objectName: root.markerName
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 10; bottomMargin: 6 }
        height: 5
        fillMode: Image.Stretch
        Rectangle {
            anchors.fill: parent
            radius: 2.5
            color: marker.pictureName === "Active" ? Theme.color.accent : Theme.color.clear
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: {
            ButtonsAudio.SoundLeft()
            root.clicked()
        }
    }
}
