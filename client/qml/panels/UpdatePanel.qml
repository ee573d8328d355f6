import QtQuick
import Casesim.Controllers
import Casesim

// Shown when this build is older than the current one.
ModalPanel {
    id: root
    objectName: "noverspan"
    visible: false
    cardWidth: 860

    Icon {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 88
        height: 88
        name: "update"
        color: Theme.color.accent
    }
    GameText {
        objectName: "updatevers"
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: "Your version of the game is outdated! Click the button below to install the current version."
    }
    GameButton {
        objectName: "updatebut"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 400
        style: "primary"
        text: "Update"
        fontSize: Theme.font.heading
        onClicked: MainMenu.updatever()
    }
}
