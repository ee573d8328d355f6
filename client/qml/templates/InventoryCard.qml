import QtQuick
import Casesim.Controllers
import Casesim

// One owned item in the inventory. An inventory may hold many thousands and a page shows 15, so the
// card itself is a light item: its controller keeps what it shows (price, StatTrack marks, picture),
// the face that draws it (InventoryCardFace) exists only while the card is on screen, and its large
// view (the child "Sell") is made the first time it is opened. Tapping it opens that view, or moves
// it in and out of a contract.
Item {
    id: card
    property string tag: "simple"

    width: Theme.size.cardWidth
    height: Theme.size.cardHeight

    // A tap on the card, as the player makes it (scripts press cards by name too).
    signal clicked()
    onClicked: holder.ViewBuy()

    HolderItem { id: holder }
}
