pragma ComponentBehavior: Bound
import QtQuick
import Casesim.Controllers
import Casesim

// The player's openings, newest first, in the inventory's card look: when, which case, free or paid,
// what dropped, its value and whether it was kept, sold or paid out. Only the cards on screen are made.
OverlayFrame {
    id: root
    objectName: "histpan"
    readonly property var texts: PanelTexts.texts
    // Read while the panel is shown: the history changes at every opening, behind the case screen.
    readonly property var stats: visible ? PlayerHistory.stats : ({})
    icon: "cases"
    title: texts.historyTitle || ""
    note: stats.openings > 0 ? (texts.historyCount || "").arg(stats.listed).arg(stats.openings) : ""
    onClosed: PlayerHistory.Close()

    GameText {
        objectName: "histempty"
        anchors.centerIn: parent
        visible: list.count === 0
        text: root.texts.historyEmpty || ""
        color: Theme.color.textMuted
    }
    GridView {
        id: list
        objectName: "histlist"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        cellWidth: width / 4
        cellHeight: Theme.size.cardHeight + 54 + Theme.size.cardSpacing
        // The cards are made when the panel is shown: every opening changes the history, and a hidden
        // list made again each time would cost the start of every opening.
        model: root.visible ? PlayerHistory.rows : []
        delegate: Item {
            id: entry
            required property var modelData
            width: list.cellWidth
            height: list.cellHeight
            readonly property color qualityColor: Theme.qualityColor(modelData.type)
            // The card of the drop, as the inventory shows an item.
            Rectangle {
                id: card
                anchors { left: parent.left; right: parent.right; top: parent.top; rightMargin: Theme.size.cardSpacing }
                height: Theme.size.cardHeight
                radius: Theme.size.radius
                color: Qt.darker(entry.qualityColor, 3.2)
                border.color: Qt.darker(entry.qualityColor, 1.3)
                border.width: 2
                Image {
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.space.s + 2 }
                    height: 96
                    source: entry.modelData.picture
                    sourceSize.width: 400
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                GameText {
                    anchors { left: parent.left; right: parent.right; bottom: valueRow.top; leftMargin: 12; rightMargin: 12 }
                    text: entry.modelData.coinCase ? (root.texts.oddsCoins || "").arg(entry.modelData.value)
                                                   : entry.modelData.name
                    elide: Text.ElideRight
                    font.pixelSize: 17
                }
                Row {
                    id: valueRow
                    anchors { left: parent.left; bottom: parent.bottom; margins: Theme.space.s + 2 }
                    spacing: 6
                    Coin { width: 22; height: 22; anchors.verticalCenter: parent.verticalCenter }
                    GameText {
                        text: entry.modelData.value
                        color: Theme.color.accent
                        font.pixelSize: 20
                        font.bold: true
                    }
                }
                StatTrackBadge {
                    anchors { right: parent.right; top: parent.top; margins: Theme.space.s }
                    visible: entry.modelData.stattrack
                    text: "FireStat"
                    fontSize: 13
                }
                // What became of it.
                Rectangle {
                    anchors { right: parent.right; bottom: parent.bottom; margins: Theme.space.s }
                    visible: outcome.text !== ""
                    width: outcome.implicitWidth + 2 * Theme.space.s
                    height: 28
                    radius: 8
                    color: Theme.color.backdrop
                    GameText {
                        id: outcome
                        anchors.centerIn: parent
                        readonly property string key: entry.modelData.outcome
                        text: key === "kept" ? (root.texts.kept || "")
                              : key === "sold" ? (root.texts.sold || "") + " " + entry.modelData.coins
                              : key === "coins" ? "+" + entry.modelData.coins
                              : key === "left" ? (root.texts.leftBehind || "") : ""
                        color: key === "left" ? Theme.color.textMuted : Theme.color.success
                        font.pixelSize: Theme.font.caption
                        font.bold: true
                    }
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 3 }
                    height: 5
                    radius: 2
                    color: entry.qualityColor
                }
            }
            // When, which case, and what it cost.
            Column {
                anchors { left: card.left; right: card.right; top: card.bottom; topMargin: 4; leftMargin: 4 }
                GameText {
                    width: parent.width
                    text: entry.modelData.caseName + " · " + (entry.modelData.free ? (root.texts.free || "") : entry.modelData.paid)
                    elide: Text.ElideRight
                    font.pixelSize: Theme.font.caption
                }
                GameText {
                    width: parent.width
                    text: entry.modelData.when
                    color: Theme.color.textMuted
                    font.pixelSize: 16
                }
            }
        }
    }
}
