import QtQuick
import Casesim.Controllers
import "../controls"

// The chat tab: the channel's history, the player's id (for private messages) and the input line.
Item {
    id: root
    objectName: "chatpan"

    Card {
        anchors.fill: parent
        anchors.margins: Theme.space.l

        // ---- header ----
        Item {
            id: header
            x: Theme.space.l
            width: parent.width - 2 * Theme.space.l
            height: 96
            Icon {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                name: "chat"
                color: Theme.color.highlight
            }
            GameText {
                anchors { left: glyph.right; leftMargin: Theme.space.m; verticalCenter: parent.verticalCenter }
                text: "# general"
                font.pixelSize: Theme.font.heading
                font.bold: true
            }
            IdReveal {
                suffix: ""
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 440
            }
        }
        Rectangle {
            id: rule
            anchors { left: parent.left; right: parent.right; top: header.bottom }
            height: 1
            color: Theme.color.stroke
        }

        // ---- history ----
        Flickable {
            id: history
            anchors { left: parent.left; right: parent.right; top: rule.bottom; bottom: inputRow.top }
            anchors.margins: Theme.space.l
            clip: true
            contentHeight: chatText.height
            boundsBehavior: Flickable.StopAtBounds
            GameText {
                id: chatText
                objectName: "_chatText"
                width: history.width
                wrapMode: Text.Wrap
                verticalAlignment: Text.AlignTop
                font.pixelSize: Theme.font.body
                lineHeight: 1.15
                // New lines come in at the bottom: keep them in view.
                onTextChanged: history.contentY = Math.max(0, chatText.height - history.height)
            }
        }

        // ---- input ----
        Row {
            id: inputRow
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.space.l }
            spacing: Theme.space.m
            GameField {
                id: input
                objectName: "_input"
                width: parent.width - send.width - parent.spacing
                height: Theme.size.button
                maximumLength: 300
                Keys.onReturnPressed: ChatManager.SendMessage2()
                Keys.onEnterPressed: ChatManager.SendMessage2()
            }
            GameButton {
                id: send
                objectName: "chatsend"
                width: Theme.size.button
                style: "primary"
                icon: "send"
                onClicked: ChatManager.SendMessage2()
            }
        }
    }
}
