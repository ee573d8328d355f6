import QtQuick
import Casesim

// The window: the design-size canvas scaled to fit, keeping its aspect.
Item {
    id: window
    Rectangle { anchors.fill: parent; color: Theme.color.letterbox }

    Item {
        id: canvas
        objectName: "Canvas"
        width: 1560
        height: 720
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)
        clip: true

        // Where the open tab's panel goes: right of the tab row, under the top bar.
        readonly property int contentX: Theme.size.tabBar
        readonly property int contentY: Theme.size.topBar
        readonly property int contentWidth: width - contentX
        readonly property int contentHeight: height - contentY

        // Drawing order matters here: while a drop is on view the case screen moves `blockimage` to
        // child 10 of the Canvas, right under the case panel. Keep ten children before it.

        // 0: the background
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.color.backgroundTop }
                GradientStop { position: 1; color: Theme.color.backgroundBottom }
            }
        }
        // 1: the stage behind the panels: a faint grid and a glow from the top
        Item {
            x: canvas.contentX
            y: canvas.contentY
            width: canvas.contentWidth
            height: canvas.contentHeight
            clip: true
            Repeater {
                model: 16
                Rectangle {
                    required property int index
                    x: index * 96
                    width: 1
                    height: parent.height
                    color: Theme.color.gridLine
                }
            }
            Repeater {
                model: 7
                Rectangle {
                    required property int index
                    y: index * 96
                    height: 1
                    width: parent.width
                    color: Theme.color.gridLine
                }
            }
            Rectangle {
                width: parent.width
                height: 260
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.color.backgroundGlow }
                    GradientStop { position: 1; color: Theme.color.backgroundGlowEnd }
                }
            }
        }
        // 2-6: the panels of the tabs
        ProfilePanel {
            x: canvas.contentX
            y: canvas.contentY
            width: canvas.contentWidth
            height: canvas.contentHeight
        }
        // the settings, made the first time they show
        Deferred {
            objectName: "settingspan"
            anchors.fill: undefined
            x: canvas.contentX
            y: canvas.contentY
            width: canvas.contentWidth
            height: canvas.contentHeight
            names: ["settingspan", "sound", "soundonobj", "On", "Off", "soundoffobj", "On2", "Off2", "language", "langdrop",
                "dropcur", "myidbut3", "myid3", "myidinput3", "versionline", "quitbut"]
            panel: Component { SettingsPanel { visible: true } }
        }
        // the chat, made the first time it shows
        Deferred {
            objectName: "chatpan"
            anchors.fill: undefined
            x: canvas.contentX
            y: canvas.contentY
            width: canvas.contentWidth
            height: canvas.contentHeight
            names: ["chatpan", "_chatText", "chatnewest", "_input", "chatsend", "myidbut", "myid", "myidinput"]
            panel: Component { ChatPanel { visible: true } }
        }
        InventoryPanel {
            x: canvas.contentX
            y: canvas.contentY
            width: canvas.contentWidth
            height: canvas.contentHeight
        }
        ContractPanel {
            x: canvas.contentX
            y: canvas.contentY
            width: canvas.contentWidth
            height: canvas.contentHeight
            visible: false
        }
        // 7, 8: the tab row and the top bar
        TabBar {
            height: canvas.height
        }
        TopBar {
            x: canvas.contentX
            width: canvas.contentWidth
        }
        // 9: the main menu and its blockers over the tab row and the top bar (while an item view is open)
        Item {
            objectName: "MainMenu"
            anchors.fill: parent
            Shield {
                objectName: "leftblock"
                width: Theme.size.tabBar
                height: canvas.height
            }
            Shield {
                objectName: "upblock"
                x: canvas.contentX
                width: canvas.contentWidth
                height: Theme.size.topBar
            }
        }
        // 10: the blocker over the panels (while the chat connects, behind a drop)
        Shield {
            objectName: "blockimage"
            x: canvas.contentX
            y: canvas.contentY
            width: canvas.contentWidth
            height: canvas.contentHeight
            shade: Theme.color.shade
        }
        // 11: the cases tab, over that blocker; an opened case takes the whole screen
        CasesPanel {
            id: casesPanel
            anchors.fill: parent
            listLeft: canvas.contentX
            listTop: canvas.contentY
            visible: false
        }
        // 12: the chat's loading spinner
        Column {
            objectName: "loadcirclechat"
            visible: false
            x: canvas.contentX + (canvas.contentWidth - width) / 2
            y: canvas.contentY + (canvas.contentHeight - height) / 2
            spacing: Theme.space.l
            Spinner {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 96
                height: 96
            }
            GameText {
                objectName: "connecttxt"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Connecting..."
                font.pixelSize: Theme.font.heading
                color: Theme.color.textMuted
            }
        }
        // 13, 14: the achievements and the leaderboard of the game services, under the notices, each
        // made the first time it shows
        Deferred {
            objectName: "achivpan"
            names: ["achivpan", "achivpanclose", "achivtitle", "achivcount", "achivstate", "achivlist"]
            panel: Component { AchievementsPanel { visible: true } }
        }
        Deferred {
            objectName: "leaderpan"
            names: ["leaderpan", "leaderpanclose", "leadertitle", "leaderstate", "leaderplayer", "leaderrank",
                "leaderlist", "leaderself"]
            panel: Component { LeaderboardPanel { visible: true } }
        }
        // 15: the notices, in the top bar from the tab row to the coin balance
        Notices {
            x: canvas.contentX + Theme.space.s
            width: canvas.contentWidth - Theme.space.s - 260
            topY: Theme.space.xs
            bottomY: canvas.height - Theme.space.xs
            atBottom: casesPanel.caseOnView
        }
        // 16: the question before quitting, made the first time it is asked
        Deferred {
            objectName: "quitpan"
            names: ["quitpan", "quitquestion", "quitstay", "quitno", "quitgo", "quityes"]
            panel: Component { QuitPanel { visible: true } }
        }
        // 17-20: sign-in, sync error, outdated version (made the first time it shows) and the transfer code,
        // over everything
        SignInPanel {}
        SyncErrorPanel {}
        Deferred {
            objectName: "noverspan"
            names: ["noverspan", "updatevers", "updatebut"]
            panel: Component { UpdatePanel { visible: true } }
        }
        TransferPanel {}
        // 20: the model viewer of the inventory's large view and of the contract result, drawn over
        // whatever view shows the item (the large view moves under the Canvas when it opens).
        ModelViewer {
            objectName: "cam"
            holderName: "exampleobj"
            visible: false
            z: 1000
            x: 420
            y: 150
            width: 720
            height: 330
        }
        // 21: the house video of a free opening, over everything while it plays
        HouseVideoPanel {
            anchors.fill: parent
            z: 2000
        }
        // 22-24: the opening history, the statistics and the daily reward, over the tabs, each made the
        // first time it shows
        Deferred {
            objectName: "histpan"
            z: 500
            names: ["histpan", "histpanclose", "histempty", "histlist"]
            panel: Component { HistoryPanel { visible: true } }
        }
        Deferred {
            objectName: "statspan"
            z: 500
            names: ["statspan", "statspanclose", "statopened", "statspent", "statwon", "statknives", "statcontracts",
                "statfavourite", "statbest", "statluck", "luckchart", "statpercase", "value"]
            panel: Component { StatsPanel { visible: true } }
        }
        Deferred {
            objectName: "dailypan"
            z: 500
            names: ["dailypan", "dailypanclose", "dailyday1", "dailyday2", "dailyday3", "dailyday4", "dailyday5",
                "dailyday6", "dailyday7", "dailyclaim", "dailylater"]
            panel: Component { DailyRewardPanel { visible: true } }
        }
    }
}
