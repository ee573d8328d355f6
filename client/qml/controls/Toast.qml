import QtQuick
import Casesim

// A timed notice: an icon and a message, sliding in whenever it is shown (the game hides it again).
// It keeps the height of the bar on top of the screen; its text (filling `textArea`) shrinks to fit.
Item {
    id: root
    property string icon: "info"
    property color accent: Theme.color.highlight
    default property alias texts: textArea.data
    // What the notice takes besides its text: the stripe, the icon and the margins.
    readonly property int chrome: 30 + 36 + 2 * Theme.space.m
    width: 880
    height: Theme.size.topBar - 2 * Theme.space.xs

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
                width: 36
                height: 36
                anchors { left: parent.left; leftMargin: 30; verticalCenter: parent.verticalCenter }
                color: root.accent
            }
            Item {
                id: textArea
                anchors { left: glyph.right; leftMargin: Theme.space.m; right: parent.right; rightMargin: Theme.space.m
                          top: parent.top; bottom: parent.bottom; margins: Theme.space.s }
            }
        }
    }

    ParallelAnimation {
        id: enter
        NumberAnimation { target: face; property: "opacity"; from: 0; to: 1; duration: 180 }
        NumberAnimation { target: slide; property: "y"; from: -24; to: 0; duration: 220; easing.type: Easing.OutBack }
    }
}
