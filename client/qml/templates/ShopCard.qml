import QtQuick
import Casesim.Controllers
import Casesim

// One item of the knife shop. The shop holds a card for every catalogue entry (some 450) and a page
// shows 15, so the card itself is a light item: its controller keeps what it shows (the price, the
// picture, the texts), the face that draws it (ShopCardFace) exists only while the card is on
// screen, and its buy panel (the child "Buy", ShopBuyPanel) is made the first time it is opened.
// It is created hidden; the shop's pager shows the current page. Tapping it opens its buy panel.
Item {
    id: card
    property string tag: "simple"
    signal clicked()

    width: Theme.size.cardWidth
    height: Theme.size.cardHeight
    visible: false
    onClicked: shopItem.ViewBuy()

    ItemHolder { id: shopItem }
}
