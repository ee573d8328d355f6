import QtQuick
import "../controls"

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

    // A light face, so every caption colour the filters write reads on it.
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 200; height: 56
        radius: Theme.size.radiusSmall
        color: "#dfe3ee"
        GameText {
            objectName: filter.captionName
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: "Show All"
            color: "black"
            style: Text.Outline
            styleColor: "#40000000"
            font.pixelSize: Theme.font.small
            font.bold: true
        }
    }
    Chip { objectName: filter.showAllName; text: "Show All"; chipColor: Theme.quality.simple; onClicked: filter.all() }
    Chip { text: "●"; chipColor: Theme.quality.aqua; onClicked: filter.aqua() }
    Chip { text: "●"; chipColor: Theme.quality.blue; onClicked: filter.blue() }
    Chip { text: "●"; chipColor: Theme.quality.purple; onClicked: filter.purple() }
    Chip { text: "●"; chipColor: Theme.quality.pink; onClicked: filter.pink() }
    Chip { text: "●"; chipColor: Theme.quality.red; onClicked: filter.red() }

    component Chip: Rectangle {
        property alias text: chipText.text
        property color chipColor
        signal clicked()
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(Theme.size.touch, chipText.implicitWidth + 28); height: 56
        radius: Theme.size.radiusSmall
        color: chipArea.pressed ? Qt.darker(chipColor, 1.3) : Theme.color.panelRaised
        border.color: chipColor
        border.width: 2
        GameText {
            id: chipText
            anchors.centerIn: parent
            color: parent.chipColor
            font.pixelSize: Theme.font.caption
            font.bold: true
        }
        MouseArea { id: chipArea; anchors.fill: parent; onClicked: parent.clicked() }
    }
}
