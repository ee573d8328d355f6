import QtQuick
import Casesim

// What a card list says when its search or its quality filter finds nothing (the text is empty
// otherwise, and the message hidden).
Column {
    property alias text: message.text
    anchors.centerIn: parent
    anchors.verticalCenterOffset: 30
    spacing: Theme.space.m
    visible: text !== ""
    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 72; height: 72
        name: "search"
        color: Theme.color.textDim
    }
    GameText {
        id: message
        width: 720
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText  // it quotes what the player typed
        color: Theme.color.textMuted
        font.pixelSize: Theme.font.body
    }
}
