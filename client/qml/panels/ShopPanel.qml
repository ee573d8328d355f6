import QtQuick
import Casesim.Controllers
import Casesim.Engine
import Casesim

// The knife shop: every item of the catalogue for coins, 15 cards a page,
// with the same quality filter and search as the inventory. A card's buy
// panel opens over the shop at "Example".
Item {
    id: shop
    objectName: "Shop"

    Rectangle {
        objectName: "content1"
        anchors.fill: parent
        color: Theme.color.page

        Row {
            id: tools
            anchors { left: parent.left; top: parent.top; leftMargin: 28; topMargin: 8 }
            spacing: 14
            height: 60
            GameText {
                objectName: "showonly2"
                anchors.verticalCenter: parent.verticalCenter
                text: "Show: "
                color: Theme.color.textMuted
                font.pixelSize: Theme.font.small
            }
            QualityFilter {
                captionName: "dropdlabel2"
                showAllName: "showall2"
                onAll: Knifeshop.ViewAll()
                onAqua: Knifeshop.ViewAqua()
                onBlue: Knifeshop.ViewBlue()
                onPurple: Knifeshop.ViewPurple()
                onPink: Knifeshop.ViewPink()
                onRed: Knifeshop.ViewRed()
            }
            Item { width: 24; height: 1 }
            GameText {
                objectName: "search2"
                anchors.verticalCenter: parent.verticalCenter
                text: "Search:"
                color: Theme.color.textMuted
                font.pixelSize: Theme.font.small
            }
            GameField {
                objectName: "IF"
                anchors.verticalCenter: parent.verticalCenter
                width: 320
                height: 56
                font.pixelSize: Theme.font.small
                onTextChanged: Knifeshop.SearchWeap()
            }
        }

        // The cards: a page at a time, or every card a filter or a search
        // picks, scrolled.
        Flickable {
            id: scroller
            objectName: "pm"
            anchors { left: parent.left; right: parent.right; top: tools.bottom; bottom: parent.bottom; topMargin: 6 }
            contentWidth: width
            contentHeight: cont1.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            Item {
                id: cont1
                objectName: "cont1"
                width: parent ? parent.width : 0
                height: grid.height
                // Every card of the shop, a page of them shown; each draws its face while it is
                // on screen (within a card's size of the view).
                CardGrid {
                    id: grid
                    objectName: "Content"
                    anchors.horizontalCenter: parent.horizontalCenter
                    columns: 5
                    spacing: Theme.size.cardSpacing
                }
            }
        }

        // A search that finds nothing says so.
        NoMatch {
            objectName: "nomatch2"
            text: Knifeshop.nothingMatches ? Knifeshop.noMatchText(LokalizationManager.language) : ""
        }

        // Narrower than the other lists' arrows, and silent.
        PageArrow { id: shopLeft; objectName: "leftb"; pointsLeft: true; width: 56; sound: ""; anchors { left: parent.left; verticalCenter: parent.verticalCenter; verticalCenterOffset: 40; leftMargin: 4 } onClicked: ShopManager.GoLeft() }
        PageArrow { id: shopRight; objectName: "rightb"; width: 56; sound: ""; anchors { right: parent.right; verticalCenter: parent.verticalCenter; verticalCenterOffset: 40; rightMargin: 4 } onClicked: ShopManager.GoRight() }
        PageIndicator {
            objectName: "pageindicator"
            anchors { right: parent.right; rightMargin: Theme.space.xs; top: shopRight.bottom; topMargin: Theme.space.s }
            pager: ShopManager
            leftArrow: shopLeft
            rightArrow: shopRight
        }
    }

    // Where an opened buy panel lies.
    Item {
        objectName: "Example"
        anchors.centerIn: parent
        width: 960
        height: 560
    }
}
