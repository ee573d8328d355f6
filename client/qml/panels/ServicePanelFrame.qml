import QtQuick
import Casesim.Controllers
import Casesim

// The frame of the achievements and leaderboard panels: the game dimmed behind a card with an icon, a
// title, a note on the right and the close control; the panel's content goes under the header. The
// message (loading, failed, empty) shows over the content.
Item {
    id: root
    property string icon: "trophy"
    property string titleName
    property string noteName
    property string stateName
    property int cardWidth: 1120
    // From under the bar on top (where the notices show) to the bottom of the screen.
    property int cardHeight: height - Theme.size.topBar - Theme.space.s - Theme.space.m
    default property alias content: body.data
    anchors.fill: parent
    visible: false

    Rectangle { anchors.fill: parent; color: Theme.color.shade }
    MouseArea { anchors.fill: parent; onWheel: (wheel) => wheel.accepted = true }

    // Over the content area, under the bar on top, so that a notice and the panel can both be read.
    Card {
        id: card
        x: Theme.size.tabBar + (parent.width - Theme.size.tabBar - width) / 2
        y: parent.height - height - Theme.space.m
        width: root.cardWidth
        height: root.cardHeight
        border.color: Theme.color.strokeBright

        Item {
            id: header
            x: Theme.space.xl
            y: Theme.space.l
            width: parent.width - 2 * Theme.space.xl
            height: Theme.size.button
            Icon {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                name: root.icon
                color: Theme.color.accent
            }
            GameText {
                objectName: root.titleName
                anchors { left: glyph.right; leftMargin: Theme.space.m; verticalCenter: parent.verticalCenter }
                font.pixelSize: Theme.font.title
                font.bold: true
            }
            GameText {
                objectName: root.noteName
                anchors { right: close.left; rightMargin: Theme.space.l; verticalCenter: parent.verticalCenter }
                font.pixelSize: Theme.font.small
                color: Theme.color.textMuted
            }
            RoundClose {
                id: close
                objectName: root.objectName + "close"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                onClicked: ServicesPanels.Close()
            }
        }
        Rectangle {
            id: rule
            anchors { left: header.left; right: header.right; top: header.bottom; topMargin: Theme.space.m }
            height: 1
            color: Theme.color.stroke
        }
        Item {
            id: body
            anchors { left: header.left; right: header.right; top: rule.bottom; topMargin: Theme.space.m;
                      bottom: parent.bottom; bottomMargin: Theme.space.l }
        }
        Column {
            anchors.centerIn: body
            spacing: Theme.space.m
            Spinner {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64
                visible: ServicesPanels.waiting && message.visible
            }
            GameText {
                id: message
                objectName: root.stateName
                visible: false
                width: card.width - 4 * Theme.space.xl
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.color.textMuted
            }
        }
    }
}
