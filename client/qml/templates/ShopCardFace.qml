import QtQuick
import Casesim.Controllers
import Casesim

// What draws a shop card on screen: its picture on its quality's colour, name line, quality caption,
// collection logo, price and StatTrack mark. Faces are made for the cards on screen only and handed
// from card to card as pages, filters and searches change (`holder` and `card` are then the next
// card's).
Rectangle {
    id: face
    property ItemHolder holder
    property ShopCard card
    readonly property color qualityColor: Theme.qualityColor(card ? card.tag : "simple")

    anchors.fill: parent
    radius: Theme.size.radius
    border.color: Qt.darker(face.qualityColor, 1.3)
    border.width: 2
    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.darker(face.qualityColor, 3.0) }
        GradientStop { position: 0.8; color: Theme.color.panel }
    }
    scale: tap.pressed ? 0.97 : 1

    Image {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10; topMargin: 8 }
        height: 88
        // Decoded once per picture at the height it is drawn, off the main thread, and shared by
        // every card that shows it.
        sourceSize.height: height
        source: face.holder ? face.holder.pictureSource : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        mipmap: true
    }
    Image {
        anchors { left: parent.left; top: parent.top; margins: 8 }
        width: 30; height: 30
        sourceSize.height: height
        source: face.holder ? face.holder.collectImageSource : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        mipmap: true
        opacity: 0.85
    }
    StatTrackBadge {
        visible: text !== ""
        anchors { right: parent.right; top: parent.top; margins: 8 }
        text: face.holder ? face.holder.itemStat : ""
        fontSize: 13
    }
    GameText {
        id: nameText
        anchors { left: parent.left; right: parent.right; bottom: captionText.top; leftMargin: 12; rightMargin: 12 }
        text: face.holder ? face.holder.namedrop : ""
        elide: Text.ElideRight
        font.pixelSize: 17
        font.bold: true
    }
    GameText {
        id: captionText
        anchors { left: parent.left; right: parent.right; bottom: priceRow.top; leftMargin: 12; rightMargin: 12 }
        text: face.holder ? face.holder.collection : ""
        color: Qt.lighter(face.qualityColor, 1.25)
        elide: Text.ElideRight
        font.pixelSize: 14
    }
    CoinAmount {
        id: priceRow
        anchors { left: parent.left; bottom: parent.bottom; leftMargin: 12; bottomMargin: 12 }
        spacing: 6
        coinSize: 22
        text: face.holder ? face.holder.priceText : ""
        color: Theme.color.accentBright
        fontSize: 20
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 3 }
        height: 5
        radius: 2
        color: face.qualityColor
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: if (face.card) face.card.clicked()
    }
}
