import QtQuick
import Casesim.Controllers
import Casesim

// One item of the knife shop: its picture on its quality's colour, name line,
// quality caption, collection logo, price and StatTrack mark. Tapping it opens
// its buy panel (the child "Buy").
//
// The shop builds a card for every catalogue entry at start (some 450), and
// only a screenful of them is ever seen: the card keeps what the shop writes
// (in its controller, the price and the picture here), draws its face once
// the shop finds it on screen
// (`faceBuilt`) and builds its buy panel's content only while the panel is
// open. It is created hidden; the shop's pager shows the current page.
Item {
    id: card
    property string tag: "simple"
    property bool faceBuilt: false
    signal clicked()

    width: Theme.size.cardWidth
    height: Theme.size.cardHeight
    visible: false
    onClicked: shopItem.ViewBuy()

    ItemHolder { id: shopItem }

    QtObject { id: itemPrice; objectName: "itemPrice"; property string text }
    QtObject { id: itemImage; objectName: "itemImage"; property string pictureName; property url source }

    Loader {
        anchors.fill: parent
        active: card.faceBuilt
        sourceComponent: Rectangle {
            id: face
            readonly property color qualityColor: Theme.qualityColor(card.tag)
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
                source: itemImage.source
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                mipmap: true
            }
            Image {
                anchors { left: parent.left; top: parent.top; margins: 8 }
                width: 30; height: 30
                source: shopItem.collectImageSource
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                mipmap: true
                opacity: 0.85
            }
            StatTrackBadge {
                visible: text !== ""
                anchors { right: parent.right; top: parent.top; margins: 8 }
                text: shopItem.itemStat
                fontSize: 13
            }
            GameText {
                id: nameText
                anchors { left: parent.left; right: parent.right; bottom: captionText.top; leftMargin: 12; rightMargin: 12 }
                text: shopItem.namedrop
                elide: Text.ElideRight
                font.pixelSize: 17
                font.bold: true
            }
            GameText {
                id: captionText
                anchors { left: parent.left; right: parent.right; bottom: priceRow.top; leftMargin: 12; rightMargin: 12 }
                text: shopItem.collection
                color: Qt.lighter(face.qualityColor, 1.25)
                elide: Text.ElideRight
                font.pixelSize: 14
            }
            CoinAmount {
                id: priceRow
                anchors { left: parent.left; bottom: parent.bottom; leftMargin: 12; bottomMargin: 12 }
                spacing: 6
                coinSize: 22
                text: itemPrice.text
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
                onClicked: card.clicked()
            }
        }
    }

    // The buy panel. Opened, the card's controller moves it over the shop.
    Item {
        id: buyPanel
        objectName: "Buy"
        visible: false
        width: 960
        height: 560

        Buybutton { id: buyControl; objectName: "butbuy" }
        KeptText { id: quantityState; objectName: "IF"; text: "1" }

        Loader {
            anchors.fill: parent
            active: buyPanel.visible
            sourceComponent: BuyPanelView {
                holder: shopItem
                buy: buyControl
                tag: card.tag
                price: itemPrice.text
                picture: shopItem.itemim2Source != "" ? shopItem.itemim2Source : itemImage.source
                quantity: quantityState
            }
        }
    }
}
