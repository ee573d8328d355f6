import QtQuick
import QtQuick.Controls
import Casesim.Controllers

// The inventory tab's panels: the inventory list (15 cards a page, quality
// filter, search) and the knife shop.
Item {
    id: root
    objectName: "inventorypanel"

    Rectangle {
        objectName: "inventorypan"
        anchors.fill: parent
        color: "#131724"

        Row {
            id: tools
            anchors { left: parent.left; top: parent.top; leftMargin: 28; topMargin: 14 }
            spacing: 14
            height: 64
            Text {
                objectName: "showonly1"
                anchors.verticalCenter: parent.verticalCenter
                text: "Show: "
                color: "#c9d0e6"
                font.pixelSize: 22
                font.family: "Noto Sans CJK SC"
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
            Item { width: 24; height: 1 }
            Text {
                objectName: "search1"
                anchors.verticalCenter: parent.verticalCenter
                text: "Search:"
                color: "#c9d0e6"
                font.pixelSize: 22
                font.family: "Noto Sans CJK SC"
            }
            TextField {
                objectName: "IF"
                anchors.verticalCenter: parent.verticalCenter
                width: 320; height: 56
                font.pixelSize: 22
                font.family: "Noto Sans CJK SC"
                color: "#f2f4fa"
                placeholderTextColor: "#6b7390"
                background: Rectangle { radius: 12; color: "#1d2233"; border.color: "#394263" }
                onTextChanged: SaveWeapon.SearchWeap()
            }
        }

        Grid {
            objectName: "Content2"
            anchors { top: tools.bottom; topMargin: 14; horizontalCenter: parent.horizontalCenter }
            columns: 5
            spacing: 12
        }

        PageArrow { objectName: "leftb"; pointsLeft: true; anchors { left: parent.left; verticalCenter: parent.verticalCenter; verticalCenterOffset: 40 } onClicked: InventoryManager.GoLeft() }
        PageArrow { objectName: "rightb"; anchors { right: parent.right; verticalCenter: parent.verticalCenter; verticalCenterOffset: 40 } onClicked: InventoryManager.GoRight() }
    }

    ShopPanel { anchors.fill: parent; visible: false }
    Item { objectName: "shoppanel"; visible: false }

    component PageArrow: Rectangle {
        property bool pointsLeft: false
        signal clicked()
        width: 56; height: 120
        radius: 14
        color: pageArea.pressed ? "#3a4260" : "#242a40"
        Text { anchors.centerIn: parent; text: parent.pointsLeft ? "‹" : "›"; color: "#e6e9f2"; font.pixelSize: 60 }
        MouseArea { id: pageArea; anchors.fill: parent; onClicked: parent.clicked() }
    }
}
