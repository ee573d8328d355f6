import QtQuick

// The cases tab: the paged case list, the opened case (its detail view, the
// strip and the drop) and the confirmation dialog. Being built with the case
// opening; the names are the ones the main menu and the case controllers use.
Item {
    id: root
    objectName: "casepan"

    Item { objectName: "caseslist"; anchors.fill: parent
        Item { objectName: "upline" }
        Item { objectName: "contentCase" }
        Item { objectName: "leftb"; signal clicked() }
        Item { objectName: "rightb"; signal clicked() }
    }
    Item { objectName: "caseop"; anchors.fill: parent; visible: false
        Item { objectName: "casesopen" }
        Item { objectName: "opencasepan" }
        Item { objectName: "cross" }
    }
    Item { objectName: "casedrop"; visible: false }
    Item { objectName: "casefinal"; visible: false }
}
