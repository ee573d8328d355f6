import QtQuick
import Casesim.Controllers
import Casesim

// One owned item in the inventory: its picture on its quality's colour, its
// price and StatTrack marks. Tapping it opens its large view (the child
// "Sell"), or moves it in and out of a contract. An inventory may hold
// thousands of these, so a card is kept to a few plain items.
Rectangle {
    id: card
    property string tag: "simple"
    readonly property color qualityColor: Theme.qualityColor(tag)

    width: Theme.size.cardWidth
    height: Theme.size.cardHeight
    radius: Theme.size.radius
    color: Qt.darker(qualityColor, 3.2)
    border.color: Qt.darker(qualityColor, 1.3)
    border.width: 2

    // A tap on the card, as the player makes it (scripts press cards by name too).
    signal clicked()
    onClicked: holder.ViewBuy()

    HolderItem { id: holder }

    Image {
        objectName: "itemImage"
        property string pictureName
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.space.s + 2 }
        height: 96
        sourceSize.width: 400
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    GameText {
        anchors { left: parent.left; right: parent.right; bottom: priceRow.top; leftMargin: 12; rightMargin: 12 }
        text: holder.modelName.toUpperCase() + " | " + holder.weapName
        elide: Text.ElideRight
        font.pixelSize: 17
    }
    Row {
        id: priceRow
        anchors { left: parent.left; bottom: parent.bottom; margins: Theme.space.s + 2 }
        spacing: 6
        Coin { width: 22; height: 22; anchors.verticalCenter: parent.verticalCenter }
        GameText {
            objectName: "itemPrice"
            color: Theme.color.accent
            font.pixelSize: 20
            font.bold: true
        }
    }
    // The StatTrack mark, as the shop's cards show it. The card keeps its second mark's text too, but one
    // badge says it.
    StatTrackBadge {
        objectName: "itemStat"
        anchors { right: parent.right; top: parent.top; margins: Theme.space.s }
        visible: text !== ""
        fontSize: 13
    }
    GameText {
        objectName: "itemStat2"
        visible: false
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 3 }
        height: 5
        radius: 2
        color: card.qualityColor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: card.clicked()
    }
    ItemLargeView { objectName: "Sell"; controller: holder; tag: card.tag }
}
