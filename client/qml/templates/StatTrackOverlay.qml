import QtQuick
import Casesim

// The StatTrack sign on a strip slot (no collider: the marker sees the slot).
Rectangle {
    x: 6
    y: 6
    width: label.implicitWidth + 10
    height: 20
    radius: 4
    color: Theme.color.statTrack
    GameText {
        id: label
        anchors.centerIn: parent
        text: "FireStat"
        color: "white"
        font.pixelSize: 12
        font.bold: true
    }
}
