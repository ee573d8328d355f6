import QtQuick
import Casesim.Controllers
import Casesim.Engine
import Casesim

// The inventory tab's panels: the inventory list (15 cards a page, quality
// filter, search) and the knife shop.
Item {
    id: root
    objectName: "inventorypanel"

    Item {
        objectName: "inventorypan"
        anchors.fill: parent

        Row {
            id: tools
            anchors { left: parent.left; top: parent.top; leftMargin: Theme.space.xl; topMargin: 12 }
            spacing: Theme.space.m
            height: Theme.size.touch
            GameText {
                objectName: "showonly1"
                anchors.verticalCenter: parent.verticalCenter
                text: "Show: "
                color: Theme.color.textMuted
                font.pixelSize: Theme.font.small
            }
            QualityFilter {
                captionName: "dropdlabel1"
                showAllName: "showall1"
                onAll: SaveWeapon.ViewAll()
                onAqua: SaveWeapon.ViewAqua()
                onBlue: SaveWeapon.ViewBlue()
                onPurple: SaveWeapon.ViewPurple()
                onPink: SaveWeapon.ViewPink()
                onRed: SaveWeapon.ViewRed()
            }
            Item { width: Theme.space.l; height: 1 }
            GameText {
                objectName: "search1"
                anchors.verticalCenter: parent.verticalCenter
                text: "Search:"
                color: Theme.color.textMuted
                font.pixelSize: Theme.font.small
            }
            GameField {
                objectName: "IF"
                anchors.verticalCenter: parent.verticalCenter
                width: 320
                icon: "edit"
                maximumLength: 40
                onTextChanged: SaveWeapon.SearchWeap()
            }
        }

        // Thousands of cards, a page of them shown: laid out in one pass over them.
        CardGrid {
            id: content
            objectName: "Content2"
            // The size of the cards the inventory makes here.
            readonly property size cardSize: Qt.size(Theme.size.cardWidth, Theme.size.cardHeight)
            anchors { top: tools.bottom; topMargin: 12; horizontalCenter: parent.horizontalCenter }
            columns: 5
            spacing: Theme.size.cardSpacing
        }

        // The empty inventory says how to fill it, in the language chosen now.
        Column {
            objectName: "emptyinventory"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 30
            spacing: Theme.space.m
            visible: content.empty
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150; height: 110
                source: Resources.url + "cases/case_0.png"
                fillMode: Image.PreserveAspectFit
                opacity: 0.5
            }
            GameText {
                width: 640
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: parent.visible ? SaveWeapon.emptyText(LokalizationManager.language) : ""
                color: Theme.color.textMuted
                font.pixelSize: Theme.font.small
            }
        }

        // A search or a filter that finds nothing says so.
        NoMatch {
            objectName: "nomatch1"
            text: SaveWeapon.nothingMatches ? SaveWeapon.noMatchText(LokalizationManager.language) : ""
        }

        PageArrow { id: invLeft; objectName: "leftb"; pointsLeft: true; anchors { left: parent.left; verticalCenter: parent.verticalCenter; verticalCenterOffset: 40 } onClicked: InventoryManager.GoLeft() }
        PageArrow { id: invRight; objectName: "rightb"; anchors { right: parent.right; verticalCenter: parent.verticalCenter; verticalCenterOffset: 40 } onClicked: InventoryManager.GoRight() }
        PageIndicator {
            objectName: "pageindicator"
            anchors { right: parent.right; rightMargin: Theme.space.xs; top: invRight.bottom; topMargin: Theme.space.s }
            pager: InventoryManager
            leftArrow: invLeft
            rightArrow: invRight
        }
    }

    ShopPanel { anchors.fill: parent; visible: false }
    Item { objectName: "shoppanel"; visible: false }
}
