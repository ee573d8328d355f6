pragma ComponentBehavior: Bound
import QtQuick
import Casesim.Controllers
import Casesim

// The player's statistics: cases opened (per case too), coins spent and won (from sales, coin chests and
// the value of what was kept), the best drop, knives, contracts, the favourite case, and the luck: what
// dropped against what the odds expected for the same openings, as a figure and a chart over time.
OverlayFrame {
    id: root
    objectName: "statspan"
    readonly property var texts: PanelTexts.texts
    // Read while the panel is shown: the history changes at every opening, behind the case screen.
    readonly property var stats: visible ? PlayerHistory.stats : ({})
    icon: "trophy"
    title: texts.stats || ""
    onClosed: PlayerHistory.Close()

    // Four tiles a row across the card's content.
    readonly property int tileWidth: (cardWidth - 2 * Theme.space.xl - 3 * Theme.space.m) / 4

    Grid {
        id: tiles
        columns: 4
        spacing: Theme.space.m
        Tile { objectName: "statopened"; label: root.texts.statsOpened || ""; value: root.stats.openings }
        Tile { objectName: "statspent"; label: root.texts.statsSpent || ""; value: root.stats.spent; coins: true }
        Tile {
            objectName: "statwon"
            label: root.texts.statsWon || ""
            value: root.stats.won
            coins: true
            detail: (root.texts.statsSales || "") + " " + root.stats.sales + " · " + (root.texts.statsCoinCases || "") + " "
                    + root.stats.coinCases + " · " + (root.texts.statsKeptValue || "") + " " + root.stats.keptValue
        }
        Tile { objectName: "statknives"; label: root.texts.statsKnives || ""; value: root.stats.knives }
        Tile { objectName: "statcontracts"; label: root.texts.statsContracts || ""; value: root.stats.contracts }
        Tile {
            objectName: "statfavourite"
            label: root.texts.statsFavourite || ""
            value: root.stats.favourite || (root.texts.statsNone || "")
            detail: root.stats.favouriteCount > 0 ? "× " + root.stats.favouriteCount : ""
        }
        Tile {
            objectName: "statbest"
            label: root.texts.statsBest || ""
            value: root.stats.best && root.stats.best.name ? root.stats.best.name : (root.texts.statsNone || "")
            detail: root.stats.bestValue > 0 ? "" + root.stats.bestValue : ""
            picture: root.stats.best ? (root.stats.best.picture || "") : ""
            quality: root.stats.best ? (root.stats.best.type || "simple") : "simple"
        }
        Tile {
            objectName: "statluck"
            label: root.texts.statsLuck || ""
            value: root.stats.hasLuck ? root.stats.luck : (root.texts.statsNone || "")
            detail: root.stats.hasLuck ? (root.texts.statsLuckLine || "").arg(root.stats.received).arg(root.stats.expected) : ""
            valueColor: Theme.color.success
        }
    }

    // The luck over time, and the openings per case beside it.
    Card {
        id: chartCard
        anchors { left: parent.left; top: tiles.bottom; topMargin: Theme.space.m; bottom: parent.bottom }
        width: 2 * root.tileWidth + Theme.space.m
        GameText {
            id: chartTitle
            x: Theme.space.m; y: Theme.space.s
            width: parent.width - 2 * Theme.space.m
            text: root.texts.statsLuckChart || ""
            elide: Text.ElideRight
            color: Theme.color.textMuted
            font.pixelSize: Theme.font.small
        }
        Canvas {
            id: chart
            objectName: "luckchart"
            anchors { left: parent.left; right: parent.right; top: chartTitle.bottom; bottom: parent.bottom; margins: Theme.space.m }
            readonly property var points: root.visible ? PlayerHistory.luck : []
            // From 0 to twice what the odds expect (or more, when luck went further), 100 % in between.
            readonly property real ceiling: Math.max(2, Math.max(...points) * 1.1)
            onPointsChanged: requestPaint()
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onPaint: {
                const c = getContext("2d")
                c.reset()
                const p = points
                const y = v => height - v / chart.ceiling * height
                c.strokeStyle = Theme.color.strokeBright
                c.lineWidth = 1
                c.beginPath(); c.moveTo(0, y(1)); c.lineTo(width, y(1)); c.stroke()
                if (p.length < 2)
                    return
                c.strokeStyle = Theme.color.success
                c.lineWidth = 3
                c.beginPath()
                for (let i = 0; i < p.length; ++i) {
                    const x = i / (p.length - 1) * width
                    if (i === 0) c.moveTo(x, y(p[i])); else c.lineTo(x, y(p[i]))
                }
                c.stroke()
            }
        }
        // The line of luck exactly as the odds say.
        GameText {
            anchors.right: chart.right
            y: chart.y + chart.height * (1 - 1 / chart.ceiling) - height
            text: "100%"
            color: Theme.color.textDim
            font.pixelSize: 15
        }
    }
    Card {
        anchors { left: chartCard.right; leftMargin: Theme.space.m; right: parent.right; top: chartCard.top; bottom: parent.bottom }
        ListView {
            objectName: "statpercase"
            anchors { fill: parent; margins: Theme.space.m }
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.stats.perCase || []
            delegate: Item {
                id: perCase
                required property var modelData
                width: ListView.view.width
                height: 34
                GameText {
                    anchors { left: parent.left; right: count.left; rightMargin: Theme.space.s; verticalCenter: parent.verticalCenter }
                    text: perCase.modelData.name
                    elide: Text.ElideRight
                    font.pixelSize: Theme.font.caption
                }
                GameText {
                    id: count
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    text: perCase.modelData.count
                    font.pixelSize: Theme.font.caption
                    font.bold: true
                }
            }
        }
    }

    component Tile: Card {
        id: tile
        property string label
        property var value
        property string detail
        property bool coins: false
        property string picture
        property string quality: "simple"
        property color valueColor: Theme.color.text
        width: root.tileWidth
        height: 132
        border.color: picture !== "" ? Theme.qualityColor(quality) : Theme.color.stroke
        GameText {
            x: Theme.space.m; y: Theme.space.s
            width: parent.width - 2 * Theme.space.m
            text: tile.label
            elide: Text.ElideRight
            color: Theme.color.textMuted
            font.pixelSize: Theme.font.caption
        }
        Image {
            anchors { right: parent.right; top: parent.top; margins: Theme.space.s }
            visible: tile.picture !== ""
            width: 96; height: 56
            source: tile.picture
            sourceSize.width: 200
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
        Row {
            x: Theme.space.m; y: 44
            width: parent.width - 2 * Theme.space.m
            spacing: Theme.space.s
            Coin { visible: tile.coins; width: 28; height: 28; anchors.verticalCenter: parent.verticalCenter }
            GameText {
                objectName: "value"
                width: parent.width - (tile.coins ? 36 : 0)
                text: "" + tile.value
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 18
                color: tile.coins ? Theme.color.accent : tile.valueColor
                font.pixelSize: Theme.font.heading
                font.bold: true
            }
        }
        GameText {
            x: Theme.space.m
            anchors { bottom: parent.bottom; bottomMargin: Theme.space.s }
            width: parent.width - 2 * Theme.space.m
            text: tile.detail
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.color.textMuted
            font.pixelSize: 15
        }
    }
}
