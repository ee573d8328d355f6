import QtQuick
import Casesim.Engine
import Casesim

// One slot of the case strip: an item picture on its quality's colour. The
// tag is the slot's quality; the marker's ray hits the collider. 130 of these
// are made in one frame, so a slot is kept to a few plain items.
Rectangle {
    id: slot
    property string tag: "simple"
    property string pictureName
    property url source
    // The slot the strip stopped on (the case controller marks it): it lights up for the moment of the
    // drop.
    property bool won: false
    readonly property color qualityColor: Theme.qualityColor(tag)

    width: 180
    height: 130
    radius: Theme.size.radiusSmall
    color: won ? Qt.darker(qualityColor, 1.8) : Qt.darker(qualityColor, 3.4)
    border.color: Qt.darker(qualityColor, 1.4)
    border.width: 2

    Collider2D {}

    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        visible: slot.won
        radius: Theme.size.radiusSmall + 4
        color: "transparent"
        border.width: 4
        border.color: Theme.color.accentBright
        SequentialAnimation on opacity {
            running: slot.won
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.6; duration: 260 }
            NumberAnimation { from: 0.6; to: 1; duration: 260 }
        }
    }

    Image {
        anchors.fill: parent
        anchors.margins: Theme.space.s
        anchors.bottomMargin: 14
        source: slot.source
        sourceSize.width: 320
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.space.xs }
        height: 6
        radius: 3
        color: slot.qualityColor
    }
}
