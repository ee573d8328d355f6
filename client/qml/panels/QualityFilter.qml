pragma ComponentBehavior: Bound
import QtQuick
import Casesim

// The quality filter of a card list: a caption showing the current choice and
// one chip per quality. The controller writes the caption's text and colour.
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

    // A light face, so every caption colour the filters write reads on it.
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 200; height: 56
        radius: Theme.size.radiusSmall
        color: Theme.color.lightFace
        GameText {
            id: captionText
            objectName: filter.captionName
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: "Show All"
            color: Theme.color.textOnLight
            style: Text.Outline
            styleColor: Theme.color.shadowSoft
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
    Chip { id: showAllChip; objectName: filter.showAllName; index: 0; text: "Show All"; chipColor: Theme.quality.simple; onClicked: filter.all() }
    Chip { index: 1; text: "●"; chipColor: Theme.quality.aqua; onClicked: filter.aqua() }
    Chip { index: 2; text: "●"; chipColor: Theme.quality.blue; onClicked: filter.blue() }
    Chip { index: 3; text: "●"; chipColor: Theme.quality.purple; onClicked: filter.purple() }
    Chip { index: 4; text: "●"; chipColor: Theme.quality.pink; onClicked: filter.pink() }
    Chip { index: 5; text: "●"; chipColor: Theme.quality.red; onClicked: filter.red() }

    component Chip: Rectangle {
        property alias text: chipText.text
        property color chipColor
        property int index
        readonly property bool active: filter.active === index
        signal clicked()
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(Theme.size.touch, chipText.implicitWidth + 28); height: 56
        radius: Theme.size.radiusSmall
        color: chipArea.pressed ? Qt.darker(chipColor, 1.3)
                                : active ? Qt.rgba(chipColor.r, chipColor.g, chipColor.b, 0.28) : Theme.color.panelRaised
        border.color: chipColor
        border.width: active ? 3 : 2
        GameText {
            id: chipText
            anchors.centerIn: parent
            color: parent.chipColor
            font.pixelSize: Theme.font.caption
            font.bold: true
        }
        MouseArea {
            id: chipArea
            anchors.fill: parent
            onClicked: { filter.chosen = parent.index; parent.clicked() }
        }
    }
}
