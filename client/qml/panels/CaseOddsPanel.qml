pragma ComponentBehavior: Bound
import QtQuick
import Casesim.Controllers
import Casesim

// The odds of a case, before it is opened: the chance of each quality, of FireStat and of a knife, the
// expected sale value against the price, and every item it can give with its picture, name, sale value
// and chance (the coin case's payouts, the knife case's knives). The figures are the case controller's
// own odds (OddsPanel.sheet); each list's percentages add up to 100.
OverlayFrame {
    id: root
    objectName: "oddspan"
    readonly property var sheet: OddsPanel.sheet
    readonly property var texts: PanelTexts.texts
    icon: "info"
    title: (texts.oddsTitle || "").arg(sheet.name || "")
    note: texts.oddsRounding || ""
    onClosed: OddsPanel.Close()

    // ---- on the left: qualities, FireStat, knife, the expected value ----
    Column {
        id: summary
        width: 400
        spacing: Theme.space.xs
        GameText {
            text: root.texts.oddsQuality || ""
            width: parent.width
            elide: Text.ElideRight
            color: Theme.color.textMuted
            font.pixelSize: Theme.font.small
        }
        Repeater {
            model: root.sheet.tiers || []
            delegate: Rectangle {
                required property var modelData
                objectName: "oddstier" + modelData.tier
                width: summary.width
                height: 36
                radius: Theme.size.radiusSmall
                color: Theme.color.panelSunken
                Rectangle {
                    width: 8
                    height: parent.height
                    radius: 4
                    color: Theme.qualityColor(parent.modelData.type)
                }
                GameText {
                    anchors { left: parent.left; leftMargin: Theme.space.m + 8; right: tierPercent.left; rightMargin: Theme.space.s
                              verticalCenter: parent.verticalCenter }
                    text: PanelTexts.tiers[parent.modelData.tier] || ""
                    elide: Text.ElideRight
                    font.pixelSize: Theme.font.small
                }
                GameText {
                    id: tierPercent
                    objectName: "percent"
                    anchors { right: parent.right; rightMargin: Theme.space.m; verticalCenter: parent.verticalCenter }
                    text: parent.modelData.percent
                    font.pixelSize: Theme.font.small
                    font.bold: true
                }
            }
        }
        Item { width: 1; height: Theme.space.xs }
        Row {
            spacing: Theme.space.s
            visible: !root.sheet.coins && !root.sheet.empty
            ChanceChip {
                objectName: "oddsstat"
                width: (summary.width - Theme.space.s) / 2
                label: root.texts.oddsStat || ""
                value: root.sheet.stattrack || ""
                accent: Theme.color.statTrack
            }
            ChanceChip {
                objectName: "oddsknife"
                width: (summary.width - Theme.space.s) / 2
                label: root.texts.oddsKnife || ""
                value: root.sheet.knife || ""
                accent: Theme.quality.red
            }
        }
        Item { width: 1; height: Theme.space.xs }
        Card {
            width: summary.width
            height: 100
            visible: !root.sheet.empty
            Column {
                anchors { fill: parent; leftMargin: Theme.space.m; rightMargin: Theme.space.m; topMargin: Theme.space.s }
                spacing: 0
                GameText {
                    width: parent.width
                    text: root.texts.oddsExpected || ""
                    elide: Text.ElideRight
                    color: Theme.color.textMuted
                    font.pixelSize: Theme.font.small
                }
                CoinAmount {
                    textName: "oddsexpected"
                    coinSize: 30
                    text: root.sheet.expected || ""
                    fontSize: Theme.font.heading
                }
                GameText {
                    objectName: "oddsofprice"
                    width: parent.width
                    visible: text !== ""
                    text: root.sheet.ofPrice ? (root.texts.oddsOfPrice || "").arg(root.sheet.ofPrice) : ""
                    elide: Text.ElideRight
                    color: Theme.color.accent
                    font.pixelSize: Theme.font.small
                }
            }
        }
    }

    // ---- on the right: what it can give ----
    Item {
        anchors { left: summary.right; leftMargin: Theme.space.l; right: parent.right; top: parent.top; bottom: parent.bottom }
        GameText {
            id: listTitle
            width: parent.width
            text: root.sheet.coins ? (root.texts.oddsPayouts || "") : root.sheet.knifeCase ? (root.texts.oddsKnives || "")
                                                                                       : (root.texts.oddsItems || "")
            elide: Text.ElideRight
            color: Theme.color.textMuted
            font.pixelSize: Theme.font.small
        }
        GameText {
            anchors.centerIn: parent
            visible: root.sheet.empty === true
            text: root.texts.oddsNothing || ""
            color: Theme.color.textMuted
        }
        GridView {
            id: grid
            objectName: "oddsrows"
            anchors { left: parent.left; right: parent.right; top: listTitle.bottom; topMargin: Theme.space.s; bottom: parent.bottom }
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            cellWidth: width / 2
            cellHeight: 92
            model: root.sheet.rows || []
            delegate: Item {
                id: row
                required property var modelData
                width: grid.cellWidth
                height: grid.cellHeight
                readonly property color qualityColor: Theme.qualityColor(modelData.type)
                Rectangle {
                    anchors { fill: parent; rightMargin: Theme.space.s; bottomMargin: Theme.space.s }
                    radius: Theme.size.radiusSmall
                    color: Qt.darker(row.qualityColor, 3.2)
                    border.color: Qt.darker(row.qualityColor, 1.3)
                    border.width: 2
                    Image {
                        id: pic
                        x: Theme.space.s
                        anchors.verticalCenter: parent.verticalCenter
                        width: 92
                        height: parent.height - 12
                        source: row.modelData.picture
                        sourceSize.width: 200
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    // The name on its own line; the value, the FireStat mark and the chance under it.
                    GameText {
                        anchors { left: pic.right; leftMargin: Theme.space.s; right: parent.right; rightMargin: Theme.space.m
                                  top: parent.top; topMargin: Theme.space.s }
                        text: root.sheet.coins ? (root.texts.oddsCoins || "").arg(row.modelData.value)
                              : row.modelData.anyKnife ? (root.texts.oddsAnyKnife || "").arg(row.modelData.knives)
                              : row.modelData.name
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        font.bold: true
                    }
                    Row {
                        anchors { left: pic.right; leftMargin: Theme.space.s; bottom: parent.bottom; bottomMargin: Theme.space.s + 2 }
                        spacing: 6
                        visible: !root.sheet.coins
                        Coin { width: 20; height: 20; anchors.verticalCenter: parent.verticalCenter }
                        GameText {
                            text: (row.modelData.anyKnife ? "≈ " : "") + row.modelData.value
                            color: Theme.color.accent
                            font.pixelSize: 18
                            font.bold: true
                        }
                        StatTrackBadge {
                            visible: row.modelData.stattrack
                            anchors.verticalCenter: parent.verticalCenter
                            text: "FireStat"
                            fontSize: 12
                        }
                    }
                    GameText {
                        id: chance
                        objectName: "percent"
                        anchors { right: parent.right; rightMargin: Theme.space.m; bottom: parent.bottom; bottomMargin: Theme.space.s }
                        text: row.modelData.percent
                        font.pixelSize: Theme.font.small
                        font.bold: true
                    }
                }
            }
        }
    }

    component ChanceChip: Rectangle {
        id: chip
        property alias label: chipLabel.text
        property alias value: chipValue.text
        property color accent: Theme.color.accent
        height: 58
        radius: Theme.size.radiusSmall
        color: Theme.color.panelSunken
        border.color: chip.accent
        border.width: 1
        GameText {
            id: chipLabel
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.space.xs }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            color: chip.accent
            font.pixelSize: Theme.font.caption
            font.bold: true
        }
        GameText {
            id: chipValue
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.space.xs }
            font.pixelSize: Theme.font.small
            font.bold: true
        }
    }
}
