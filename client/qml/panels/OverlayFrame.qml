import QtQuick
import Casesim

// The frame of the odds, history, statistics and daily-reward panels: the game dimmed behind a card
// with an icon, a title, a note on the right and the close control; the content goes under the header.
Item {
    id: root
    signal closed()
    property string icon: "info"
    property alias title: titleText.text
    property alias note: noteText.text
    property string closeName: objectName + "close"
    property int cardWidth: 1200
    property int cardHeight: height - Theme.size.topBar - Theme.space.s - Theme.space.m
    // The card's left edge; by default centred right of the tab row.
    property int cardX: Theme.size.tabBar + (width - Theme.size.tabBar - cardWidth) / 2
    default property alias content: body.data
    anchors.fill: parent
    visible: false

    Rectangle { anchors.fill: parent; color: Theme.color.shade }
    MouseArea { anchors.fill: parent; onWheel: (wheel) => wheel.accepted = true }

    Card {
        id: card
        x: root.cardX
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
                width: 44
                height: 44
                name: root.icon
                color: Theme.color.accent
            }
            GameText {
                id: titleText
                anchors { left: glyph.right; leftMargin: Theme.space.m; right: noteText.left; rightMargin: Theme.space.m
                          verticalCenter: parent.verticalCenter }
                font.pixelSize: Theme.font.title
                font.bold: true
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Theme.font.small
                elide: Text.ElideRight
            }
            GameText {
                id: noteText
                anchors { right: close.left; rightMargin: Theme.space.l; verticalCenter: parent.verticalCenter }
                width: Math.min(implicitWidth, header.width * 0.4)
                elide: Text.ElideRight
                font.pixelSize: Theme.font.small
                color: Theme.color.textMuted
            }
            RoundClose {
                id: close
                objectName: root.closeName
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                onClicked: root.closed()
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
            anchors { left: header.left; right: header.right; top: rule.bottom; topMargin: Theme.space.m
                      bottom: parent.bottom; bottomMargin: Theme.space.l }
        }
    }
}
