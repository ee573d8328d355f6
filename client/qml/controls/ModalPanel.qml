import QtQuick
import Casesim

// A panel over the whole screen: the game behind it is dimmed and takes no presses.
Item {
    id: root
    property int cardWidth: 980
    default property alias content: column.data
    anchors.fill: parent

    Rectangle { anchors.fill: parent; color: Theme.color.shade }
    MouseArea { anchors.fill: parent; onWheel: (wheel) => wheel.accepted = true }

    Card {
        anchors.centerIn: parent
        width: root.cardWidth
        height: column.height + 2 * Theme.space.xl
        border.color: Theme.color.strokeBright
        Column {
            id: column
            x: Theme.space.xl
            y: Theme.space.xl
            width: parent.width - 2 * Theme.space.xl
            spacing: Theme.space.m + 4
        }
    }
}
