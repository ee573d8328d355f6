import QtQuick
import Casesim.Controllers
import Casesim

// The sign-in, over the whole game until the player's save has been fetched.
ModalPanel {
    id: root
    objectName: "autpan"
    visible: false
    cardWidth: 1040

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.space.m
        AppLogo {
            width: 80
            height: 80
        }
        Wordmark {
            anchors.verticalCenter: parent.verticalCenter
            size: 40
        }
    }
    GameText {
        objectName: "yourgmail"
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Theme.font.caption + 1
        lineHeight: 1.1
        color: Theme.color.textMuted
        text: "Attention! If you have previously played Tumblefort Case Simulator, opened cases and have something on your account, then you NEED to enter your mail in the line below, and then click. Otherwise-you will start the game again with ZEROING. If you are logged in for the first time-click «Connect» and enjoy the game!"
    }
    GameText {
        objectName: "textgoogle"
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: Theme.font.body - 2
        text: "Authorization using Google Play Services. You must have an Internet connection."
    }
    GameField {
        objectName: "mail"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 640
        icon: "mail"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        maximumLength: 254
    }
    Item {
        width: parent.width
        height: Theme.size.button + 8
        GameButton {
            objectName: "podklbut"
            labelName: "butgo1"
            anchors.centerIn: parent
            width: 440
            style: "primary"
            text: "Connect"
            fontSize: Theme.font.heading
            onClicked: RankManager.Aut()
        }
        Busy {
            objectName: "progressbar"
            anchors.centerIn: parent
            visible: false
        }
    }
}
