import QtQuick
import Casesim.Controllers
import Casesim

// What draws an inventory card on screen: its picture on its quality's colour, its name line, price
// and StatTrack mark. Faces are made for the cards on screen only and handed from card to card as
// pages, filters and searches change (`holder` and `card` are then the next card's).
Rectangle {
    id: face
    property HolderItem holder
    property InventoryCard card
    readonly property color qualityColor: Theme.qualityColor(card ? card.tag : "simple")

    anchors.fill: parent
    radius: Theme.size.radius
    color: Qt.darker(qualityColor, 3.2)
    border.color: Qt.darker(qualityColor, 1.3)
    border.width: 2

    Image {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.space.s + 2 }
        height: 96
        // Decoded once per picture at the height it is drawn, off the main thread, and shared by
        // every card that shows it.
        sourceSize.height: height
        source: face.holder ? face.holder.pictureSource : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    GameText {
        anchors { left: parent.left; right: parent.right; bottom: priceRow.top; leftMargin: 12; rightMargin: 12 }
        text: face.holder ? face.holder.modelName.toUpperCase() + " | " + face.holder.weapName : ""
        elide: Text.ElideRight
        font.pixelSize: 17
    }
    Row {
        id: priceRow
        anchors { left: parent.left; bottom: parent.bottom; margins: Theme.space.s + 2 }
        spacing: 6
        Coin { width: 22; height: 22; anchors.verticalCenter: parent.verticalCenter }
        GameText {
            text: face.holder ? face.holder.priceText : ""
            color: Theme.color.accent
            font.pixelSize: 20
            font.bold: true
        }
    }
    // The StatTrack mark, as the shop's cards show it (the card keeps its second mark's text too,
    // but one badge says it).
    StatTrackBadge {
        anchors { right: parent.right; top: parent.top; margins: Theme.space.s }
        text: face.holder ? face.holder.statText : ""
        visible: text !== ""
        fontSize: 13
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 3 }
        height: 5
        radius: 2
        color: face.qualityColor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: if (face.card) face.card.clicked()
    }
}
