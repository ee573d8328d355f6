import QtQuick
import Casesim

// The StatTrack sign on a strip slot (no collider: the marker sees the slot).
Rectangle {
    x: 6
    y: 6
    width: 38
    height: 20
    radius: 4
    color: Theme.color.statTrack
    GameText {
        anchors.centerIn: parent
        text: "ST"
        font.pixelSize: 13
        font.bold: true
    }
}
