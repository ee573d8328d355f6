import QtQuick

// A message that stays on a panel (a sign-in that did not get through, what to do about an account):
// an icon and the wrapped text on a sunken strip. The game writes `text` and shows or hides the box.
Rectangle {
    id: root
    property alias text: label.text
    property string icon: "info"
    property color tone: Theme.color.accent
    property int fontSize: Theme.font.caption + 1
    implicitHeight: Math.max(glyph.height, label.implicitHeight) + 2 * Theme.space.m
    radius: Theme.size.radiusSmall
    color: Theme.color.panelSunken
    border.width: 1
    border.color: Qt.darker(root.tone, 1.6)

    Icon {
        id: glyph
        x: Theme.space.m
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        name: root.icon
        color: root.tone
    }
    GameText {
        id: label
        anchors { left: glyph.right; leftMargin: Theme.space.m; right: parent.right; rightMargin: Theme.space.m }
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        font.pixelSize: root.fontSize
        lineHeight: 1.08
    }
}
