import QtQuick
import Casesim.Controllers
import Casesim

// The chat tab: the channel's history (one text of "sender: text" lines, newest at the bottom), the
// player's id on demand, and the input line with its send button.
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
            Rectangle {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                height: 60
                radius: Theme.size.radiusSmall
                color: Theme.color.panelSunken
                border.width: 1
                border.color: Theme.color.stroke
                Icon {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    name: "chat"
                    color: Theme.color.highlight
                }
            }
            GameText {
                anchors { left: badge.right; leftMargin: Theme.space.m; verticalCenter: parent.verticalCenter }
                text: "# general"
                font.pixelSize: Theme.font.heading
                font.bold: true
            }
            IdReveal {
                suffix: ""
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                // As wide as its button, so it sits at the right edge, until the id itself shows.
                width: revealed ? 440 : buttonWidth
            }
        }

        // ---- history ----
        Rectangle {
            id: well
            anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: inputRow.top }
            anchors.leftMargin: Theme.space.l
            anchors.rightMargin: Theme.space.l
            anchors.bottomMargin: Theme.space.m
            radius: Theme.size.radiusSmall
            color: Theme.color.panelSunken
            border.width: 1
            border.color: Theme.color.stroke

            Flickable {
                id: history
                anchors.fill: parent
                anchors.margins: Theme.space.m
                anchors.rightMargin: Theme.space.l
                clip: true
                contentWidth: width
                // Every line ends in a line break, which leaves an empty line under the last one: it
                // does not count, so the newest line sits at the bottom.
                contentHeight: chatText.lineCount > 1 && chatText.text.endsWith("\n")
                               ? chatText.height * (chatText.lineCount - 1) / chatText.lineCount
                               : chatText.height
                boundsBehavior: Flickable.StopAtBounds
                // New lines come in at the bottom: keep them in view, unless the player has scrolled
                // up to read; scrolling back down to the end follows them again.
                property bool follow: true
                function toEnd() {
                    contentY = Math.max(0, contentHeight - height)
                }
                onContentHeightChanged: if (follow) toEnd()
                onHeightChanged: if (follow) toEnd()
                onMovementEnded: follow = atYEnd
                onFlickEnded: follow = atYEnd

                GameText {
                    id: chatText
                    objectName: "_chatText"
                    width: history.width
                    wrapMode: Text.Wrap
                    verticalAlignment: Text.AlignTop
                    font.pixelSize: Theme.font.body
                    lineHeight: 1.2
                }
            }

            // Older lines fade out under the top edge.
            Rectangle {
                visible: history.contentY > 0
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
                height: Theme.space.m + Theme.font.body * 1.6
                radius: Theme.size.radiusSmall
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.color.panelSunken }
                    GradientStop {
                        position: 1
                        color: Qt.rgba(Theme.color.panelSunken.r, Theme.color.panelSunken.g, Theme.color.panelSunken.b, 0)
                    }
                }
            }

            // Where the history stands, while there is more than fits.
            Rectangle {
                visible: history.contentHeight > history.height
                x: parent.width - width - 6
                y: history.y + history.visibleArea.yPosition * history.height
                width: 6
                height: Math.max(36, history.visibleArea.heightRatio * history.height)
                radius: 3
                color: Theme.color.strokeBright
            }

            // Back to the newest line after scrolling up.
            GameButton {
                objectName: "chatnewest"
                visible: !history.follow && !history.atYEnd
                anchors { right: parent.right; bottom: parent.bottom; margins: Theme.space.m }
                width: Theme.size.touch
                height: Theme.size.touch
                style: "secondary"
                icon: "chevron"
                onClicked: {
                    history.follow = true
                    history.toEnd()
                }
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
                icon: "edit"
                maximumLength: 500  // what the chat service takes in one message
                Keys.onReturnPressed: root.sendLine()
                Keys.onEnterPressed: root.sendLine()
            }
            GameButton {
                id: send
                objectName: "chatsend"
                width: 112
                height: Theme.size.button
                style: "primary"
                icon: "send"
                onClicked: root.sendLine()
            }
        }
    }

    // Sending shows the newest lines again, where the player's own line will come in.
    function sendLine() {
        history.follow = true
        ChatManager.SendMessage2()
        history.toEnd()
    }
}
