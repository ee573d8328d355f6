import QtQuick
import Casesim

// An amount of coins as the game writes prices: the coin, then the number in bold beside it.
// `textName` names the number when the game writes it itself.
Row {
    id: root
    property alias text: amount.text
    property string textName: ""
    property int coinSize: 30
    property alias fontSize: amount.font.pixelSize
    property alias color: amount.color
    spacing: Theme.space.s

    Coin {
        width: root.coinSize
        height: root.coinSize
        anchors.verticalCenter: parent.verticalCenter
    }
    GameText {
        id: amount
        objectName: root.textName
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.color.accent
        font.bold: true
    }
}
