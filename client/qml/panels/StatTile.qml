import QtQuick
import Casesim

// One counter of the profile: its label (the text before the number) above its value.
Card {
    id: root
    property string labelName
    property string valueName
    property alias label: labelText.text
    property string icon
    property color accent: Theme.color.highlight

    Icon {
        id: glyph
        x: Theme.space.l
        y: Theme.space.l - 4
        width: 40
        height: 40
        name: root.icon
        color: root.accent
    }
    GameText {
        id: labelText
        objectName: root.labelName
        anchors { left: glyph.right; leftMargin: Theme.space.m; right: parent.right; rightMargin: Theme.space.m }
        anchors.verticalCenter: glyph.verticalCenter
        font.pixelSize: Theme.font.small
        color: Theme.color.textMuted
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        lineHeight: 0.95
    }
    GameText {
        objectName: root.valueName
        anchors { left: parent.left; leftMargin: Theme.space.l; right: parent.right; rightMargin: Theme.space.m }
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.space.m
        text: "0"
        font.pixelSize: Theme.font.display
        font.bold: true
        elide: Text.ElideRight
    }
}
