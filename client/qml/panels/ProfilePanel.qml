import QtQuick
import Casesim.Controllers
import Casesim

// The profile tab: the player's name and rank, the counters, the promo code, the player card with the
// id, the leaderboard and achievements, and the links out of the game.
Item {
    id: root
    objectName: "profilepanel"

    readonly property int pad: Theme.space.l
    readonly property int gap: Theme.space.m + 4
    readonly property int leftWidth: 840
    readonly property int rightX: pad + leftWidth + gap
    readonly property int rightWidth: width - rightX - pad

    // ---- name, rank and the name field ----
    Card {
        id: header
        x: root.pad
        y: root.pad
        width: root.leftWidth
        height: 268

        // Today's reward, while it waits to be claimed.
        GameButton {
            objectName: "dailybut"
            visible: false
            z: 1
            anchors { right: parent.right; top: parent.top; margins: Theme.space.s }
            width: Theme.size.touch; height: Theme.size.touch
            style: "primary"
            icon: "star"
            onClicked: DailyReward.Show()
        }

        Rectangle {
            id: avatar
            x: Theme.space.l
            anchors.verticalCenter: parent.verticalCenter
            width: 164
            height: 164
            radius: width / 2
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.color.accentBright }
                GradientStop { position: 1; color: Theme.color.accentDeep }
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 6
                radius: width / 2
                color: Theme.color.panelSunken
                Icon {
                    anchors.centerIn: parent
                    width: 96
                    height: 96
                    name: "profile"
                    color: Theme.color.textMuted
                }
            }
        }

        Column {
            anchors { left: avatar.right; leftMargin: Theme.space.l + 4; right: parent.right; rightMargin: Theme.space.l }
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space.s + 2

            GameText {
                objectName: "playername"
                width: parent.width
                text: "Player"
                font.pixelSize: Theme.font.title
                font.bold: true
                elide: Text.ElideRight
            }
            Item {
                width: parent.width
                height: 36
                GameText {
                    objectName: "rank"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Level 1"
                    font.pixelSize: Theme.font.heading - 2
                    font.bold: true
                    color: Theme.color.accent
                }
                GameText {
                    objectName: "process"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "0%"
                    font.pixelSize: Theme.font.small
                    color: Theme.color.textMuted
                }
            }
            BarImage {
                objectName: "progressim"
                width: parent.width
                height: 16
            }
            Row {
                spacing: Theme.space.s + 4
                GameField {
                    objectName: "IF"
                    width: 500
                    icon: "edit"
                    // The backend holds names of up to 32 characters.
                    maximumLength: 32
                    onTextEdited: MainMenu.NameEdited()
                }
                GameButton {
                    objectName: "namebut"
                    width: Theme.size.touch
                    height: Theme.size.touch
                    style: "primary"
                    icon: "check"
                    onClicked: MainMenu.ChangeName()
                }
            }
            // What the backend says of the name in the field: free, taken, or why it cannot be had. The
            // line keeps its room when empty, so the card does not move as it comes and goes.
            Item {
                width: parent.width
                height: 26
                GameText {
                    objectName: "namestate"
                    // "good", "bad", or "" for a plain remark.
                    property string tone: ""
                    anchors.fill: parent
                    font.pixelSize: Theme.font.caption
                    color: tone === "good" ? Theme.color.success
                                           : tone === "bad" ? Theme.color.danger : Theme.color.textMuted
                    visible: false
                }
            }
        }
    }

    // ---- counters ----
    Row {
        id: stats
        x: root.pad
        y: header.y + header.height + root.gap
        spacing: root.gap
        readonly property int tileWidth: (root.leftWidth - 2 * spacing) / 3
        StatTile {
            width: stats.tileWidth
            height: 150
            icon: "coin"
            accent: Theme.color.accent
            labelName: "mymoney"
            label: "Money: "
            valueName: "MoneyCount"
        }
        StatTile {
            width: stats.tileWidth
            height: 150
            icon: "cases"
            labelName: "numberofcase"
            label: "Total cases open: "
            valueName: "CaseCount"
        }
        StatTile {
            width: stats.tileWidth
            height: 150
            icon: "inventory"
            accent: Theme.quality.purple
            labelName: "weapininv"
            label: "Weapons in inventory: "
            valueName: "WeapCount"
        }
    }

    // ---- promo code ----
    // Idle: the button that opens the entry. Entering: the button, the field and the send button, the
    // field taking the room left (the ticket gives way to it). Checking: the field and the spinner.
    Card {
        id: promoCard
        x: root.pad
        y: stats.y + 150 + root.gap
        width: root.leftWidth
        height: 112
        Icon {
            id: ticket
            x: Theme.space.l
            anchors.verticalCenter: parent.verticalCenter
            visible: !promoEntry.visible
            width: 52
            height: 52
            name: "ticket"
            color: Theme.color.accent
        }
        // The opening history and the statistics, at the card's end while no code is being entered.
        Row {
            anchors { right: parent.right; rightMargin: Theme.space.m; verticalCenter: parent.verticalCenter }
            visible: !promoEntry.visible
            spacing: Theme.space.s
            GameButton {
                objectName: "histbut"
                width: 176
                height: 96
                stacked: true
                icon: "cases"
                text: PanelTexts.texts.history || ""
                fontSize: Theme.font.caption
                onClicked: PlayerHistory.OpenHistory()
            }
            GameButton {
                objectName: "statsbut"
                width: 176
                height: 96
                stacked: true
                icon: "trophy"
                text: PanelTexts.texts.stats || ""
                fontSize: Theme.font.caption
                onClicked: PlayerHistory.OpenStats()
            }
        }
        Row {
            id: promoRow
            x: ticket.visible ? ticket.x + ticket.width + Theme.space.l : Theme.space.l
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space.m
            GameButton {
                id: promoOpen
                objectName: "vvestpromo"
                labelName: "vvodbut"
                text: "Enter promotional code"
                width: Math.min(implicitWidth, promoEntry.visible ? 320 : 340)
                onClicked: MainMenu.ShowInput()
            }
            Item {
                id: promoEntry
                objectName: "inputpromooj"
                width: promoCard.width - promoRow.x - Theme.space.l
                       - (promoOpen.visible ? promoOpen.width + promoRow.spacing : 0)
                       - (promoSend.visible ? promoSend.width + promoRow.spacing : 0)
                       - (promoBusy.visible ? promoBusy.width + promoRow.spacing : 0)
                height: Theme.size.button
                GameField {
                    objectName: "inputpromo"
                    anchors.fill: parent
                    anchors.topMargin: 4
                    anchors.bottomMargin: 4
                }
            }
            GameButton {
                id: promoSend
                objectName: "sendpromo"
                labelName: "sendbut"
                text: "Send"
                style: "primary"
                icon: "send"
                width: Math.min(implicitWidth, 200)
                onClicked: MainMenu.SendPromoCode()
            }
            Spinner {
                id: promoBusy
                objectName: "progbar"
                width: 56
                height: 56
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    // ---- player card ----
    Card {
        id: playerCard
        x: root.rightX
        y: root.pad
        width: root.rightWidth
        height: header.height
        border.color: Theme.color.strokeBright

        AppLogo {
            id: logo
            x: Theme.space.l
            anchors.verticalCenter: parent.verticalCenter
            width: 136
            height: 136
        }
        Column {
            anchors { left: logo.right; leftMargin: Theme.space.l; right: parent.right; rightMargin: Theme.space.l }
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.space.s + 4
            GameText {
                objectName: "playername2"
                width: parent.width
                text: "Player"
                font.pixelSize: Theme.font.heading
                font.bold: true
                elide: Text.ElideRight
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.color.stroke
            }
            IdReveal {
                suffix: "2"
                width: parent.width
            }
            // The account to a new phone: a one-time code (AccountTransfer).
            GameButton {
                objectName: "movebut"
                labelName: "movetxt"
                width: parent.width
                height: Theme.size.touch
                icon: "transfer"
                text: "Move my account"
                fontSize: Theme.font.small
                onClicked: AccountTransfer.MakeCode()
            }
        }
    }

    // ---- leaderboard, achievements, links ----
    Card {
        x: root.rightX
        y: stats.y
        width: root.rightWidth
        height: promoCard.y + promoCard.height - stats.y
        Column {
            id: serviceButtons
            anchors.fill: parent
            anchors.margins: Theme.space.m
            spacing: Theme.space.m - 4
            readonly property int half: (width - spacing) / 2
            Row {
                spacing: parent.spacing
                GameButton {
                    objectName: "leader"
                    width: serviceButtons.half
                    height: 100
                    stacked: true
                    icon: "trophy"
                    text: "Leaderboard"
                    fontSize: Theme.font.small
                    onClicked: MainMenu.LeaderBut()
                }
                GameButton {
                    objectName: "achiv"
                    width: serviceButtons.half
                    height: 100
                    stacked: true
                    icon: "medal"
                    text: "Achievements"
                    fontSize: Theme.font.small
                    onClicked: RankManager.AchivBut()
                }
            }
            GameButton {
                objectName: "like"
                width: parent.width
                style: "primary"
                icon: "star"
                text: "Like"
                onClicked: MainMenu.Like()
            }
            Row {
                spacing: parent.spacing
                GameButton {
                    objectName: "anothergame"
                    labelName: "anothergametxt"
                    height: Theme.size.touch
                    width: parent.parent.width - Theme.size.button - parent.spacing
                    icon: "gamepad"
                    text: "Quillgate another games"
                    fontSize: Theme.font.small
                    onClicked: MainMenu.anothergame()
                }
                GameButton {
                    objectName: "social"
                    width: Theme.size.button
                    height: Theme.size.touch
                    icon: "community"
                    onClicked: MainMenu.VK()
                }
            }
        }
    }
}
