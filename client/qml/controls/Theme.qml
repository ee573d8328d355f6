pragma Singleton
import QtQuick

// The game's look: colours (by item quality too), type sizes, spacing and control sizes. Every panel
// takes its values from here: import "../controls" and use Theme.quality.pink, Theme.font.title, ...
QtObject {
    id: theme

    // Item qualities, lowest to highest, by their tag.
    readonly property QtObject quality: QtObject {
        readonly property color simple: "#b0b7c6"
        readonly property color aqua: "#5ec8f2"
        readonly property color blue: "#4b6bff"
        readonly property color purple: "#8d4bff"
        readonly property color pink: "#d934ea"
        readonly property color red: "#ee4b4b"
    }
    function qualityColor(tag) {
        const c = quality[tag]
        return c !== undefined ? c : quality.simple
    }

    readonly property QtObject color: QtObject {
        readonly property color backgroundTop: "#151b2d"
        readonly property color backgroundBottom: "#07090f"
        readonly property color bar: "#0c1020"          // tab bar and top bar
        readonly property color panel: "#161d31"        // cards
        readonly property color panelRaised: "#1f2842"
        readonly property color panelSunken: "#0e1322"  // fields, tracks
        readonly property color stroke: "#2a3454"
        readonly property color strokeBright: "#3e4c7a"
        readonly property color text: "#eef1f8"
        readonly property color textMuted: "#9099b8"
        readonly property color textDim: "#5f6887"
        readonly property color accent: "#f6b73c"       // coins, the main actions
        readonly property color accentBright: "#ffd774"
        readonly property color accentDeep: "#c47c10"
        readonly property color textOnAccent: "#231603"
        readonly property color highlight: "#43c6ff"    // the open tab
        readonly property color success: "#46d486"
        readonly property color danger: "#ff5b5b"
        readonly property color shade: "#cc05070d"      // behind modal panels
    }

    readonly property QtObject font: QtObject {
        // Noto Sans CJK covers Latin, Cyrillic, Chinese, Japanese and Korean in one family.
        readonly property string family: "Noto Sans CJK SC"
        readonly property int display: 44
        readonly property int title: 36
        readonly property int heading: 30
        readonly property int body: 26
        readonly property int small: 22
        readonly property int caption: 19
    }

    readonly property QtObject space: QtObject {
        readonly property int xs: 4
        readonly property int s: 8
        readonly property int m: 16
        readonly property int l: 24
        readonly property int xl: 32
    }

    readonly property QtObject size: QtObject {
        readonly property int touch: 64       // the smallest control height
        readonly property int button: 72
        readonly property int radius: 14
        readonly property int radiusSmall: 10
        readonly property int tabBar: 132     // width of the tab row on the left
        readonly property int topBar: 96      // height of the bar on top
        // An item card of the inventory, the shop and the contract: three rows of five fit under the
        // list's tools, whole, with their quality stripe.
        readonly property int cardWidth: 244
        readonly property int cardHeight: 168
        readonly property int cardSpacing: 10
    }
}
