import QtQuick
import Casesim.Engine

// One slot of the case strip: an item picture on its quality's colour. The
// tag is the slot's quality; the marker's ray hits the collider.
Rectangle {
    id: slot
    property string tag: "simple"
    property string pictureName
    property url source
    readonly property color qualityColor: ({
        simple: "#8a93a6", aqua: "#4fc3f7", blue: "#3d6df2",
        purple: "#9b4dff", pink: "#ff4fd8", red: "#ff3b3b"
    })[tag] || "#8a93a6"

    width: 180
    height: 130
    radius: 10
    color: "#1c2130"
    border.color: Qt.darker(qualityColor, 1.4)
    border.width: 2
    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.darker(slot.qualityColor, 3.2) }
        GradientStop { position: 0.75; color: "#171b27" }
    }

    Collider2D {}

    Image {
        anchors.fill: parent
        anchors.margins: 8
        anchors.bottomMargin: 14
        source: slot.source
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
        mipmap: true
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
        height: 6
        radius: 3
        color: slot.qualityColor
    }
}
