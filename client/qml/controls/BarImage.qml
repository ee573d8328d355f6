import QtQuick
import Casesim

// A bar image: `fill` (0 to 1) of its length is filled. With a picture the picture is shown up to the
// fill; without one the bar draws its own.
Item {
    id: root
    property real fill: 0
    property string pictureName
    property alias source: picture.source
    property color color: Theme.color.accent
    implicitWidth: 400
    implicitHeight: 18

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.color.panelSunken
        border.width: 1
        border.color: Theme.color.stroke
    }
    Item {
        id: filled
        height: parent.height
        width: parent.width * Math.max(0, Math.min(1, root.fill))
        clip: true
        Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        Rectangle {
            visible: picture.status !== Image.Ready
            width: root.width
            height: root.height
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.darker(root.color, 1.35) }
                GradientStop { position: 1; color: Qt.lighter(root.color, 1.2) }
            }
        }
        Image {
            id: picture
            width: root.width
            height: root.height
            fillMode: Image.Stretch
            // Decoded off the main thread; the drawn bar shows meanwhile.
            asynchronous: true
        }
    }
}
