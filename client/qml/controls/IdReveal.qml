import QtQuick
import Casesim.Controllers
import Casesim

// The player's id on demand: a button that reveals it, and the place that shows it in a field the
// player can select and copy. `suffix` tells the four of them apart ("", "2", "3", "4").
Item {
    id: root
    property string suffix: ""
    // Whether the id is on show, and how wide the button alone is.
    readonly property bool revealed: place.visible
    readonly property real buttonWidth: button.implicitWidth
    implicitWidth: 440
    implicitHeight: Theme.size.touch

    GameButton {
        id: button
        objectName: "myidbut" + root.suffix
        height: parent.height
        icon: "id"
        text: "ID"
        onClicked: MainMenu.Copy()
    }
    Item {
        id: place
        objectName: "myid" + root.suffix
        anchors.fill: parent
        visible: false
        GameField {
            objectName: "myidinput" + root.suffix
            anchors.fill: parent
            icon: "id"
            readOnly: true
            font.pixelSize: Theme.font.small
        }
    }
}
