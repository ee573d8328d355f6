import QtQuick
import Casesim

// One line of the settings: an icon and a label on the left, the control on the right.
Item {
    id: root
    property string icon
    property string labelName
    property alias label: labelText.text
    property bool last: false
    default property alias control: controlHolder.data
    width: parent ? parent.width : 0
    height: 112

    Icon {
        id: glyph
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        name: root.icon
        color: Theme.color.highlight
    }
    GameText {
        id: labelText
        objectName: root.labelName
        anchors { left: glyph.right; leftMargin: Theme.space.l; right: controlHolder.left; rightMargin: Theme.space.l }
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: Theme.font.heading
        font.bold: true
        elide: Text.ElideRight
    }
    Item {
        id: controlHolder
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: childrenRect.width
        height: childrenRect.height
    }
    Rectangle {
        visible: !root.last
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.color.stroke
    }
}
