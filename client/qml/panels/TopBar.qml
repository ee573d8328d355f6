import QtQuick
import Casesim.Controllers
import Casesim

// The bar on top: the game's name, the sub-tabs of the open tab (cases; inventory, shop, contract) and
// the money frame.
Rectangle {
    id: root
    objectName: "upmenu"
    height: Theme.size.topBar
    color: Theme.color.bar

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.color.stroke
    }

    Wordmark {
        id: wordmark
        x: Theme.space.l + 4
        anchors.verticalCenter: parent.verticalCenter
        size: 28
    }

    Row {
        objectName: "upcase"
        x: wordmark.x + wordmark.width + Theme.space.xl
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.space.s
        SubTab {
            objectName: "casebut"
            text: "Cases"
            icon: "cases"
            markerName: "CaseAct"
            onClicked: MainMenu.caseandshop()
        }
    }

    Row {
        objectName: "upinv"
        x: wordmark.x + wordmark.width + Theme.space.xl
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.space.s
        SubTab {
            objectName: "invbut"
            text: "Inventory"
            icon: "inventory"
            markerName: "InvAct"
            onClicked: {
                MainMenu.invent()
                Shopmenu.inventoryshow()
            }
        }
        SubTab {
            objectName: "shopbut"
            text: "Shop"
            icon: "shop"
            markerName: "ShopAct"
            onClicked: Shopmenu.content1show()
        }
        SubTab {
            objectName: "contrbut"
            text: "Contract"
            icon: "contract"
            markerName: "ContrAct"
            onClicked: MainMenu.Contract()
        }
    }

    // The coin balance, on the tabs that spend coins.
    Rectangle {
        objectName: "MoneyFrame"
        anchors { right: parent.right; rightMargin: Theme.space.l; verticalCenter: parent.verticalCenter }
        height: Theme.size.touch
        width: Math.max(200, money.width + 2 * Theme.space.m + 8)
        radius: height / 2
        color: Theme.color.panelSunken
        border.width: 1
        border.color: Theme.color.accentDeep
        Row {
            id: money
            anchors.centerIn: parent
            spacing: Theme.space.m
            GameImage {
                objectName: "moneyim"
                width: 44
                height: 44
                anchors.verticalCenter: parent.verticalCenter
                Coin { anchors.fill: parent }
            }
            Item {
                objectName: "moneytext"
                width: moneyText.width
                height: 44
                anchors.verticalCenter: parent.verticalCenter
                GameText {
                    id: moneyText
                    objectName: "moneytxt"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "0"
                    font.pixelSize: Theme.font.heading
                    font.bold: true
                    color: Theme.color.accentBright
                }
            }
        }
    }
}
