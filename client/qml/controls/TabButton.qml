import QtQuick
import Casesim.Controllers
import Casesim

// A tab of the left-hand row: its icon (a picture named `iconName`, normal or pressed; drawn until the
// pictures are there) and its underline (an accent bar named `lineName`, shown on the open tab).
Item {
    id: root
    signal clicked()
    property string iconName: ""
    property string lineName: ""
    property string glyph: ""
    property string pressedPicture: ""
    readonly property bool open: line.visible
    readonly property bool pressed: icon.pictureName === pressedPicture
    width: Theme.size.tabBar
    height: 120

    Rectangle {
        anchors.fill: parent
        anchors.margins: 10
        radius: Theme.size.radius
        color: root.open ? Theme.color.tabOpen : (mouse.pressed ? Theme.color.panelRaised : Theme.color.clear)
        border.width: root.open ? 1 : 0
        border.color: Theme.color.tabOpenBorder
    }
    Rectangle {
        id: line
        objectName: root.lineName
        width: 6
        height: 64
        radius: 3
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.color.accent
        visible: false
        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: parent.height + 12
            radius: 9
            color: Theme.color.accent
            opacity: 0.18
        }
    }
    GameImage {
        id: icon
        objectName: root.iconName
        width: 60
        height: 60
        anchors.centerIn: parent
        Icon {
            anchors.fill: parent
            anchors.margins: 4
            name: root.glyph
            color: root.pressed ? Theme.color.accent : Theme.color.textMuted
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
