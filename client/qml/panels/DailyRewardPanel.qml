pragma ComponentBehavior: Bound
import QtQuick
import Casesim.Controllers
import Casesim

// The daily reward: the seven days of the streak with their coins, today's marked, and the claim.
OverlayFrame {
    id: root
    objectName: "dailypan"
    readonly property var texts: PanelTexts.texts
    icon: "star"
    title: texts.daily || ""
    cardWidth: 1120
    cardHeight: 500
    onClosed: DailyReward.Later()

    GameText {
        id: info
        width: parent.width
        text: root.texts.dailyInfo || ""
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: Theme.color.textMuted
        font.pixelSize: Theme.font.small
    }
    Row {
        id: days
        anchors { top: info.bottom; topMargin: Theme.space.m; horizontalCenter: parent.horizontalCenter }
        spacing: Theme.space.s
        Repeater {
            model: DailyReward.days
            delegate: Rectangle {
                id: day
                required property var modelData
                readonly property bool today: modelData.state === "today"
                readonly property bool claimed: modelData.state === "claimed"
                objectName: "dailyday" + modelData.day
                width: (root.cardWidth - 2 * Theme.space.xl - 6 * Theme.space.s) / 7
                height: 170
                radius: Theme.size.radius
                color: today ? Theme.color.tabOpen : Theme.color.panelSunken
                border.color: today ? Theme.color.accent : claimed ? Theme.color.success : Theme.color.stroke
                border.width: today ? 3 : 1
                GameText {
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.space.s }
                    width: parent.width - Theme.space.s
                    horizontalAlignment: Text.AlignHCenter
                    text: (root.texts.dailyDay || "").arg(day.modelData.day)
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 14
                    color: day.today ? Theme.color.accent : Theme.color.textMuted
                    font.pixelSize: Theme.font.small
                    font.bold: day.today
                }
                Coin {
                    anchors.centerIn: parent
                    width: 44 + day.modelData.day * 3
                    height: width
                    opacity: day.claimed ? 0.5 : 1
                }
                Icon {
                    visible: day.claimed
                    anchors.centerIn: parent
                    width: 40; height: 40
                    name: "check"
                    color: Theme.color.success
                }
                GameText {
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.space.s }
                    text: day.modelData.coins
                    color: Theme.color.accent
                    font.pixelSize: Theme.font.body
                    font.bold: true
                }
            }
        }
    }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        spacing: Theme.space.xl
        GameButton {
            objectName: "dailyclaim"
            style: "primary"
            icon: "coin"
            width: 360
            sound: ""
            text: (root.texts.dailyClaim || "") + "  +" + DailyReward.coins
            onClicked: DailyReward.Claim()
        }
        GameButton {
            objectName: "dailylater"
            width: 260
            text: root.texts.dailyLater || ""
            onClicked: DailyReward.Later()
        }
    }
}
