pragma Singleton
import QtQuick

// The game's look: colours (by item quality too), type sizes, spacing and control sizes. Every panel
// takes its values from here (no colour is written anywhere else): import Casesim and use
// Theme.quality.pink, Theme.color.accent, Theme.font.title, ...
QtObject {
    id: theme

    // Item qualities, lowest to highest, by their tag.
    readonly property Qualities quality: Qualities {}
    component Qualities: QtObject {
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

    readonly property Colours color: Colours {}
    component Colours: QtObject {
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
        readonly property color shadeLight: "#8c05070d" // behind what leaves the screen around it in view
        readonly property color dim: "#66000000"        // under an open dropdown list
        readonly property color backdrop: "#a0000000"   // a control's see-through face over pictures
        readonly property color shadow: "#80000000"     // under a notice
        readonly property color shadowSoft: "#40000000" // outlines of text on a light face, a stage's floor
        readonly property color clear: "transparent"    // nothing drawn
        readonly property color letterbox: "black"      // around the canvas
        readonly property color textBright: "white"     // on StatTrack's orange and the video's green
        readonly property color textOnLight: "black"
        readonly property color lightFace: "#dfe3ee"    // the quality filter's caption
        readonly property color previewFadeClear: "#000b0e18" // a scrolling case preview fades out
        readonly property color previewFade: "#ee0b0e18"      // under its last row
        // The background: its grid and the glow along its top.
        readonly property color gridLine: "#0dffffff"
        readonly property color backgroundGlow: "#1a3a6aa0"
        readonly property color backgroundGlowEnd: "#003a6aa0"
        readonly property color page: "#131724"         // the shop's and the contract's screens
        // The open tab and sub-tab.
        readonly property color tabOpen: "#261f12"
        readonly property color subTabOpen: "#241e12"
        readonly property color tabOpenBorder: "#5c4517"
        // The thin light edge on top of a button.
        readonly property color keyEdgePrimary: "#fff1c4"
        readonly property color keyEdge: "#2c3860"
        // The drawn coin.
        readonly property color coinEdge: "#8a5608"     // its rim and its letter
        readonly property color coinShine: "#fff0bd"
        // The case strip's band, and its ends fading into it.
        readonly property color stripBand: "#0b0e18"
        readonly property color stripFade: "#ee0b0e18"
        readonly property color stripFadeEnd: "#000b0e18"
        // The contract: its empty places and the top of the stage its result stands on.
        readonly property color slotEmpty: "#0a0e19"
        readonly property color stageTop: "#1d2440"
        readonly property color statTrack: "#e8772e"    // the StatTrack mark
        readonly property color statTrackText: "#ff8a3d"
        // The leaderboard: the player's own row, second and third place (first is the accent's gold).
        readonly property color leaderSelf: "#2d2a1c"
        readonly property color silver: "#c6cede"
        readonly property color bronze: "#d08a4e"
        // The medal of an achievement still locked.
        readonly property color medalLocked: "#2a3250"
        readonly property color medalLockedDeep: "#1a2036"
    }

    // The house video's clip: its sky, the light rays behind the case, the strip, the free label's
    // button, the countdown ring, the progress track and the bottom of its item cards.
    readonly property VideoColours video: VideoColours {}
    component VideoColours: QtObject {
        readonly property color skyTop: "#1b1236"
        readonly property color skyMiddle: "#0b0f1f"
        readonly property color skyBottom: "#05060c"
        readonly property color ray: "#55f6b73c"
        readonly property color rayEnd: "#00f6b73c"
        readonly property color stripBand: "#0d1019"
        readonly property color stripBorder: "#262d44"
        readonly property color freeTop: "#5fe69b"
        readonly property color freeBottom: "#1f9d57"
        readonly property color ring: "#33ffffff"
        readonly property color track: "#26ffffff"
        readonly property color cardBottom: "#171b27"
    }

    // The lights of the 3D model views.
    readonly property Lights light: Lights {}
    component Lights: QtObject {
        readonly property color ambient: "#2a2f3d"      // the key light's
        readonly property color fill: "#b9cdff"
        readonly property color rim: "#ffd9a0"
    }

    readonly property Fonts font: Fonts {}
    component Fonts: QtObject {
        // Noto Sans CJK covers Latin, Cyrillic, Chinese, Japanese and Korean in one family.
        readonly property string family: "Noto Sans CJK SC"
        readonly property int display: 44
        readonly property int title: 36
        readonly property int heading: 30
        readonly property int body: 26
        readonly property int small: 22
        readonly property int caption: 19
    }

    readonly property Spacing space: Spacing {}
    component Spacing: QtObject {
        readonly property int xs: 4
        readonly property int s: 8
        readonly property int m: 16
        readonly property int l: 24
        readonly property int xl: 32
    }

    readonly property Sizes size: Sizes {}
    component Sizes: QtObject {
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
