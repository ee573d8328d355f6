import QtQuick
import Casesim

// A timed notice: an icon and a message, sliding in whenever it is shown (the game hides it again).
Item {
    id: root
    property string icon: "info"
    property color accent: Theme.color.highlight
    default property alias texts: textColumn.data
    width: 880
    height: Math.max(Theme.size.button + 8, textColumn.height + 2 * Theme.space.m + 8)

    onVisibleChanged: if (visible) enter.restart()

    Item {
        id: face
        anchors.fill: parent
        transform: Translate { id: slide }
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 6
            radius: Theme.size.radius
            color: Theme.color.shadow
        }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: 6
            radius: Theme.size.radius
            color: Theme.color.panelRaised
            border.width: 2
            border.color: root.accent
            Rectangle {
                width: 8
                radius: 4
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom; margins: 10 }
                color: root.accent
            }
            Icon {
                id: glyph
                name: root.icon
                width: 44
                height: 44
                anchors { left: parent.left; leftMargin: 36; verticalCenter: parent.verticalCenter }
                color: root.accent
            }
            Column {
                id: textColumn
                anchors { left: glyph.right; leftMargin: Theme.space.l; right: parent.right; rightMargin: Theme.space.l }
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.space.xs
            }
        }
    }

    ParallelAnimation {
        id: enter
        NumberAnimation { target: face; property: "opacity"; from: 0; to: 1; duration: 180 }
        NumberAnimation { target: slide; property: "y"; from: -24; to: 0; duration: 220; easing.type: Easing.OutBack }
    }
}
