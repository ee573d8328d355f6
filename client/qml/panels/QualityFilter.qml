import QtQuick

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
    spacing: 8
    height: 64

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 200; height: 56
        radius: 12
        color: "#dfe3ee"
        Text {
            objectName: filter.captionName
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: "Show All"
            color: "black"
            style: Text.Outline
            styleColor: "#40000000"
            font.pixelSize: 22
            font.bold: true
            font.family: "Noto Sans CJK SC"
        }
    }
    Chip { objectName: filter.showAllName; label: "Show All"; chipColor: "#dfe3ee"; onClicked: filter.all() }
    Chip { label: "●"; chipColor: "#4fc3f7"; onClicked: filter.aqua() }
    Chip { label: "●"; chipColor: "#3d6df2"; onClicked: filter.blue() }
    Chip { label: "●"; chipColor: "#9b4dff"; onClicked: filter.purple() }
    Chip { label: "●"; chipColor: "#ff4fd8"; onClicked: filter.pink() }
    Chip { label: "●"; chipColor: "#ff3b3b"; onClicked: filter.red() }

    component Chip: Rectangle {
        property string label
        property color chipColor
        property alias text: chipText.text
        signal clicked()
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(64, chipText.implicitWidth + 28); height: 56
        radius: 12
        color: chipArea.pressed ? Qt.darker(chipColor, 1.3) : "#242a40"
        border.color: chipColor
        border.width: 2
        Text {
            id: chipText
            anchors.centerIn: parent
            text: parent.label
            color: parent.chipColor
            font.pixelSize: 20
            font.bold: true
            font.family: "Noto Sans CJK SC"
        }
        MouseArea { id: chipArea; anchors.fill: parent; onClicked: parent.clicked() }
    }
}
