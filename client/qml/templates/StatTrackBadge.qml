import QtQuick
import Casesim

// The StatTrack mark of an item ("FireStat"): a small orange tag.
Rectangle {
    property alias text: label.text
    property alias fontSize: label.font.pixelSize
    width: label.implicitWidth + 2 * Math.round(label.font.pixelSize * 0.6)
    height: Math.round(label.font.pixelSize * 1.7)
    radius: Math.round(height / 4)
    color: Theme.color.statTrack
    GameText {
        id: label
        anchors.centerIn: parent
        color: Theme.color.textBright
        font.pixelSize: Theme.font.caption
        font.bold: true
    }
}
