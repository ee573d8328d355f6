import QtQuick
import Casesim

// Text in the game's type: plain text only (names and chat lines are never read as markup).
Text {
    font.family: Theme.font.family
    font.pixelSize: Theme.font.body
    color: Theme.color.text
    textFormat: Text.PlainText
    verticalAlignment: Text.AlignVCenter
}
