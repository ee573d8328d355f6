import QtQuick
import QtQuick.Controls.Basic
import Casesim

// A one-line input field in the game's look.
TextField {
    id: field
    property string icon: ""
    implicitHeight: Theme.size.touch
    implicitWidth: 360
    leftPadding: icon !== "" ? 60 : Theme.space.m
    rightPadding: Theme.space.m
    font.family: Theme.font.family
    font.pixelSize: Theme.font.body
    color: Theme.color.text
    placeholderTextColor: Theme.color.textDim
    selectionColor: Theme.color.highlight
    selectedTextColor: Theme.color.backgroundBottom
    selectByMouse: true
    verticalAlignment: TextInput.AlignVCenter
    background: Rectangle {
        radius: Theme.size.radiusSmall
        color: Theme.color.panelSunken
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.color.highlight : Theme.color.stroke
        Icon {
            visible: field.icon !== ""
            name: field.icon
            width: 30
            height: 30
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.color.textMuted
        }
    }
}
