import QtQuick
import Casesim.Controllers
import Casesim

// Asked before the game quits: quit, or keep playing. The main menu writes its texts when it opens.
ModalPanel {
    objectName: "quitpan"
    visible: false
    cardWidth: 760

    GameText {
        objectName: "quitquestion"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Quit the game?"
        font.pixelSize: Theme.font.title
        font.bold: true
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.space.xl
        GameButton {
            objectName: "quitstay"
            width: 300
            labelName: "quitno"
            text: "Keep playing"
            style: "primary"
            onClicked: MainMenu.StayIn()
        }
        GameButton {
            objectName: "quitgo"
            width: 300
            labelName: "quityes"
            text: "Quit"
            icon: "power"
            tint: Theme.color.danger
            onClicked: MainMenu.appquit()
        }
    }
}
