import QtQuick

// The contract screen: candidates, the ten chosen cards, the exchange and its
// result. Being built with the contracts.
Item {
    id: root
    objectName: "contrpan"
}
