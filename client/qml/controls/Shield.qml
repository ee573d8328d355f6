import QtQuick
import Casesim

// Takes every press over the area it covers, dimming it; hidden until the game shows it.
Rectangle {
    property color shade: Theme.color.shadeLight
    color: shade
    visible: false
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onWheel: (wheel) => wheel.accepted = true
    }
}
