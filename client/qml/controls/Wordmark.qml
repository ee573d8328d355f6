import QtQuick
import Casesim

// The game's name as it stands on the bars and panels.
Row {
    property int size: Theme.font.heading
    spacing: Theme.space.s
    GameText {
        text: "CASE"
        font.pixelSize: parent.size
        font.bold: true
        font.letterSpacing: 3
        color: Theme.color.accent
    }
    GameText {
        text: "SIMULATOR"
        font.pixelSize: parent.size
        font.bold: true
        font.letterSpacing: 3
        color: Theme.color.text
    }
}
