import QtQuick
import Casesim.Controllers
import Casesim

// The game's button: a label, an icon or both (side by side, or stacked), at least touch height.
// `style` picks the look: "primary" (gold, the main action), "secondary", "ghost" (no face until
// pressed). A press plays the click (`sound`: "click", "tab", or "" for buttons whose handler plays its
// own). `labelName` names the label when the layout addresses it on its own (a label the language
// routines write).
Item {
    id: root
    signal clicked()
    property alias text: label.text
    property string labelName: ""
    property string icon: ""
    property string style: "secondary"
    property string sound: "click"
    property int fontSize: Theme.font.body
    property bool stacked: false  // the icon above the label
    property int iconSize: stacked ? 40 : Math.round(height * 0.5)
    property color tint: style === "primary" ? Theme.color.textOnAccent : Theme.color.text
    readonly property bool hasIcon: icon !== ""
    readonly property bool hasLabel: label.text !== ""
    readonly property int padding: hasLabel ? Theme.space.l : 0

    implicitHeight: Theme.size.button
    implicitWidth: Math.max(implicitHeight, 2 * padding + (hasIcon ? iconSize : 0)
                            + (hasIcon && hasLabel ? Theme.space.s + 4 : 0) + (hasLabel ? label.implicitWidth : 0))
    opacity: enabled ? 1 : 0.45
    scale: mouse.pressed ? 0.96 : 1
    Behavior on scale { NumberAnimation { duration: 80 } }

    Rectangle {
        anchors.fill: parent
        radius: Theme.size.radiusSmall
        visible: root.style !== "ghost" || mouse.pressed
        border.width: root.style === "primary" ? 0 : 1
        border.color: mouse.containsMouse ? Theme.color.strokeBright : Theme.color.stroke
        gradient: Gradient {
            GradientStop {
                position: 0
                color: root.style === "primary" ? Theme.color.accentBright : Theme.color.panelRaised
            }
            GradientStop {
                position: 1
                color: root.style === "primary" ? Theme.color.accentDeep : Qt.darker(Theme.color.panelRaised, 1.25)
            }
        }
        // A thin light edge on top, as on a raised key.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }
            height: 2
            radius: 1
            color: root.style === "primary" ? Theme.color.keyEdgePrimary : Theme.color.keyEdge
            opacity: 0.8
        }
    }

    Grid {
        anchors.centerIn: parent
        columns: root.stacked ? 1 : 2
        columnSpacing: Theme.space.s + 4
        rowSpacing: Theme.space.xs + 2
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter
        Icon {
            visible: root.hasIcon
            name: root.icon
            width: root.iconSize
            height: root.iconSize
            color: root.tint
        }
        GameText {
            id: label
            objectName: root.labelName
            visible: root.hasLabel
            width: root.stacked ? root.width - 2 * Theme.space.m
                                : Math.min(implicitWidth, root.width - 2 * root.padding
                                           - (root.hasIcon ? root.iconSize + Theme.space.s + 4 : 0))
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: root.fontSize
            font.bold: true
            color: root.tint
            // Stacked under its icon a label takes two lines; in a row a longer translation shrinks to
            // fit rather than running out of the button.
            wrapMode: root.stacked ? Text.Wrap : Text.NoWrap
            maximumLineCount: 2
            fontSizeMode: root.stacked ? Text.FixedSize : Text.HorizontalFit
            minimumPixelSize: 14
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            if (root.sound === "click")
                ButtonsAudio.Sound()
            else if (root.sound === "tab")
                ButtonsAudio.SoundLeft()
            root.clicked()
        }
    }
}
