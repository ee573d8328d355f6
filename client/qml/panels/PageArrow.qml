import QtQuick
import Casesim

// A page arrow of a paged list (the case list, the inventory, the shop).
GameButton {
    property bool pointsLeft: false
    width: Theme.size.touch
    height: 120
    text: pointsLeft ? "‹" : "›"
    fontSize: 60
    sound: "tab"
}
