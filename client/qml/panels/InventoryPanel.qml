import QtQuick

// The inventory tab's panels: the inventory list and the knife shop. Being
// built with the case opening and the shop.
Item {
    id: root
    objectName: "inventorypanel"

    Item { objectName: "inventorypan"; anchors.fill: parent
        Item { objectName: "Content2" }
        Item { objectName: "leftb"; signal clicked() }
        Item { objectName: "rightb"; signal clicked() }
    }
    Item { objectName: "Shop"; anchors.fill: parent; visible: false
        Item { objectName: "content1"
            Item { objectName: "Content" }
        }
        Item { objectName: "leftb"; signal clicked() }
        Item { objectName: "rightb"; signal clicked() }
    }
    Item { objectName: "shoppanel"; visible: false }
}
