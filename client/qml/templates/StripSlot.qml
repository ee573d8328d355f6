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
    readonly property color qualityColor: Theme.qualityColor(tag)

    width: 180
    height: 130
    radius: Theme.size.radiusSmall
    color: Qt.darker(qualityColor, 3.4)
    border.color: Qt.darker(qualityColor, 1.4)
    border.width: 2

    Collider2D {}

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
