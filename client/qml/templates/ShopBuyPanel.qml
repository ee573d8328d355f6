import QtQuick
import Casesim.Controllers
import Casesim

// The buy panel of a shop card, made under the card the first time the card is opened. Opened, the
// card's controller moves it over the shop; what it shows is built only while it is open.
Item {
    id: buyPanel
    property ItemHolder holder
    property Buybutton buy
    property var quantity  // the panel's quantity text (its `text`), kept by the card's controller
    property ShopCard card

    objectName: "Buy"
    visible: false
    width: 960
    height: 560

    Loader {
        anchors.fill: parent
        active: buyPanel.visible
        sourceComponent: BuyPanelView {
            holder: buyPanel.holder
            buy: buyPanel.buy
            tag: buyPanel.card ? buyPanel.card.tag : "simple"
            price: buyPanel.holder ? buyPanel.holder.priceText : ""
            picture: !buyPanel.holder ? "" : buyPanel.holder.itemim2Source != "" ? buyPanel.holder.itemim2Source
                                                                                 : buyPanel.holder.pictureSource
            quantity: buyPanel.quantity
        }
    }
}
