import QtQuick
import Casesim.Controllers
import "../controls"

// Shown when a save could not reach the server: reconnect, or keep the id for support.
ModalPanel {
    id: root
    objectName: "errorpan"
    visible: false
    cardWidth: 920

    Row {
        width: parent.width
        spacing: Theme.space.l
        Icon {
            id: glyph
            width: 72
            height: 72
            name: "warning"
            color: Theme.color.danger
        }
        GameText {
            objectName: "errorinfo"
            width: parent.width - glyph.width - parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            wrapMode: Text.Wrap
            text: "Check your internet connection. Without it, your data will be lost. Connect to the Internet and click the button below."
        }
    }
    // What the server said, when it said more than nothing (a key it refuses).
    NoteBox {
        objectName: "errornote"
        width: parent.width
        visible: false
        icon: "warning"
        tone: Theme.color.danger
    }
    Busy {
        objectName: "progressbar"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: false
    }
    Item {
        width: parent.width
        height: Theme.size.button + 8
        IdReveal {
            suffix: "4"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: 380
        }
        GameButton {
            objectName: "reconnectbut"
            labelName: "errorbut"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 400
            style: "primary"
            icon: "refresh"
            text: "Reconnect"
            onClicked: DBManager.Reconnect()
        }
    }
}
