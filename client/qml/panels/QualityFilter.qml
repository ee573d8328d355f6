pragma ComponentBehavior: Bound
import QtQuick
import Casesim

// The quality filter of a card list: a caption showing the current choice and
// one chip per quality. The controller writes the caption's text and colour;
// the caption's face is light or dark, whichever that colour reads on best.
Row {
    id: filter
    property string captionName
    property string showAllName
    signal all()
    signal aqua()
    signal blue()
    signal purple()
    signal pink()
    signal red()
    spacing: Theme.space.s
    height: Theme.size.touch

    // The chip of the filter in force: the last one pressed, or the show-all
    // chip whenever the caption reads show-all (as when the tab is opened).
    property int chosen: 0
    readonly property int active: captionText.text === showAllChip.text ? 0 : chosen

    // WCAG's relative luminance and contrast ratio.
    function luminance(c) {
        function channel(v) { return v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
    }
    function contrast(a, b) {
        const la = luminance(a), lb = luminance(b)
        return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
    }
    readonly property color lightFace: Theme.color.lightFace
    readonly property color darkFace: Theme.color.panelSunken

    Rectangle {
        objectName: filter.captionName + "face"
        anchors.verticalCenter: parent.verticalCenter
        width: 200; height: 56
        radius: Theme.size.radiusSmall
        color: filter.contrast(captionText.color, filter.lightFace) >= filter.contrast(captionText.color, filter.darkFace)
               ? filter.lightFace : filter.darkFace
        border.width: 2
        border.color: captionText.color
        GameText {
            id: captionText
            objectName: filter.captionName
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 14
            elide: Text.ElideRight
            text: "Show All"
            color: Theme.color.textOnLight
            font.pixelSize: Theme.font.small
            font.bold: true
        }
    }
    // The caption tells what is shown; the chips after the bar choose it.
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 2; height: 40
        radius: 1
        color: Theme.color.stroke
    }
    // The show-all chip carries the show-all text (the caption copies it) but shows a grid of four, so
    // the words are not on screen twice.
    Chip { id: showAllChip; objectName: filter.showAllName; index: 0; text: "Show All"; glyph: "all"; chipColor: Theme.quality.simple; onClicked: filter.all() }
    Chip { index: 1; text: "●"; chipColor: Theme.quality.aqua; onClicked: filter.aqua() }
    Chip { index: 2; text: "●"; chipColor: Theme.quality.blue; onClicked: filter.blue() }
    Chip { index: 3; text: "●"; chipColor: Theme.quality.purple; onClicked: filter.purple() }
    Chip { index: 4; text: "●"; chipColor: Theme.quality.pink; onClicked: filter.pink() }
    Chip { index: 5; text: "●"; chipColor: Theme.quality.red; onClicked: filter.red() }

    component Chip: Rectangle {
        property alias text: chipText.text
        property string glyph: ""
        property color chipColor
        property int index
        readonly property bool active: filter.active === index
        signal clicked()
        anchors.verticalCenter: parent.verticalCenter
        width: glyph !== "" ? Theme.size.touch : Math.max(Theme.size.touch, chipText.implicitWidth + 28); height: 56
        radius: Theme.size.radiusSmall
        color: chipArea.pressed ? Qt.darker(chipColor, 1.3)
                                : active ? Qt.rgba(chipColor.r, chipColor.g, chipColor.b, 0.28) : Theme.color.panelRaised
        border.color: chipColor
        border.width: active ? 3 : 2
        Accessible.name: text
        GameText {
            id: chipText
            anchors.centerIn: parent
            visible: parent.glyph === ""
            color: parent.chipColor
            font.pixelSize: Theme.font.caption
            font.bold: true
        }
        Icon {
            anchors.centerIn: parent
            visible: parent.glyph !== ""
            width: 30; height: 30
            name: parent.glyph
            color: parent.chipColor
        }
        MouseArea {
            id: chipArea
            anchors.fill: parent
            onClicked: { filter.chosen = parent.index; parent.clicked() }
        }
    }
}
