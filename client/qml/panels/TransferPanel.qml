import QtQuick
import Casesim.Controllers
import "../controls"

// Moving the account to another device: the one-time code from the server, large enough to read off
// across a table, with the time it stops working and what to do with it.
ModalPanel {
    id: root
    objectName: "movepan"
    visible: false
    cardWidth: 920

    Item {
        width: parent.width
        height: Theme.size.touch + 8
        Icon {
            id: glyph
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            name: "transfer"
            color: Theme.color.accent
        }
        GameText {
            objectName: "movetitle"
            anchors { left: glyph.right; leftMargin: Theme.space.m; right: close.left; rightMargin: Theme.space.m }
            anchors.verticalCenter: parent.verticalCenter
            text: "Move your account to another device"
            font.pixelSize: Theme.font.heading
            font.bold: true
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 18
        }
        RoundClose {
            id: close
            objectName: "moveclose"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            onClicked: AccountTransfer.CloseCode()
        }
    }
    Rectangle {
        width: parent.width
        height: 128
        radius: Theme.size.radius
        color: Theme.color.panelSunken
        border.width: 1
        border.color: Theme.color.strokeBright
        GameText {
            objectName: "movecode"
            anchors.centerIn: parent
            font.pixelSize: Theme.font.display + 12
            font.bold: true
            font.letterSpacing: 8
            color: Theme.color.accentBright
        }
        Spinner {
            objectName: "movebusy"
            anchors.centerIn: parent
            width: 72
            height: 72
            visible: false
        }
    }
    NoteBox {
        objectName: "moveinfo"
        width: parent.width
        visible: false
        icon: "info"
        fontSize: Theme.font.body - 2
    }
    GameText {
        objectName: "movehint"
        width: parent.width
        wrapMode: Text.Wrap
        font.pixelSize: Theme.font.caption + 1
        lineHeight: 1.08
        color: Theme.color.textMuted
        text: "On the new device, press «I have a transfer code» on the sign-in screen and enter this code. It works once. Whoever enters it gets your account: show it to nobody."
    }
}
