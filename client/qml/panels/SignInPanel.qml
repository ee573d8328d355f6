import QtQuick
import Casesim.Controllers
import "../controls"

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
    // The old notice about linking by e-mail gives way to a message of the sign-in: the message is
    // what the player needs then, and the panel keeps to the screen.
    GameText {
        objectName: "yourgmail"
        visible: !note.visible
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
    // The e-mail field, or (once opened) the entry of a transfer code from another device.
    Item {
        width: parent.width
        height: Theme.size.touch
        GameField {
            objectName: "mail"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 640
            icon: "mail"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            maximumLength: 254
            visible: !codeEntry.visible
        }
        Item {
            id: codeEntry
            objectName: "codeentry"
            anchors.fill: parent
            visible: false
            Row {
                anchors.centerIn: parent
                spacing: Theme.space.m
                GameField {
                    objectName: "codefield"
                    width: 460
                    icon: "transfer"
                    placeholderText: "XXXX-XXXX-XXXX"
                    font.letterSpacing: 2
                    inputMethodHints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                    maximumLength: 24
                    onAccepted: AccountTransfer.Claim()
                }
                Item {
                    width: 360
                    height: Theme.size.touch
                    GameButton {
                        objectName: "codesend"
                        labelName: "codesendtxt"
                        anchors.fill: parent
                        style: "primary"
                        icon: "send"
                        text: "Move it here"
                        fontSize: Theme.font.small
                        onClicked: AccountTransfer.Claim()
                    }
                    Spinner {
                        objectName: "codebusy"
                        anchors.centerIn: parent
                        width: 56
                        height: 56
                        visible: false
                    }
                }
            }
        }
    }
    // Why the last sign-in did not get through, or what became of the account.
    NoteBox {
        id: note
        objectName: "signinnote"
        width: parent.width
        visible: false
    }
    Item {
        id: controls
        width: parent.width
        height: Theme.size.button + 8
        // With the choice of a new game on show, three controls share the row.
        readonly property bool three: newGame.visible
        Row {
            anchors.centerIn: parent
            spacing: Theme.space.m
            Item {
                width: controls.three ? 240 : 420
                height: Theme.size.button
                GameButton {
                    objectName: "podklbut"
                    labelName: "butgo1"
                    anchors.fill: parent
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
            GameButton {
                objectName: "codeopen"
                labelName: "codeopentxt"
                width: controls.three ? 330 : 420
                icon: "transfer"
                text: "I have a transfer code"
                fontSize: Theme.font.small
                enabled: !codeEntry.visible
                onClicked: AccountTransfer.OpenClaim()
            }
            GameButton {
                id: newGame
                objectName: "newgamebut"
                labelName: "newgametxt"
                width: 370
                visible: false
                text: "Start a new game on this device"
                fontSize: Theme.font.small
                onClicked: DBManager.StartAfresh()
            }
        }
    }
}
