import QtQuick
import Casesim

// One achievement of the achievements panel: the rank it takes, its name, what it asks for, and when it
// was unlocked (or that it is still locked).
Rectangle {
    id: row
    property string title
    property string detail
    property string when
    property bool unlocked: false
    property int rank: 0

    // Two to a row of the panel's grid.
    width: parent ? (parent.width - (parent as Grid).spacing) / 2 : 500
    height: 104
    radius: Theme.size.radius
    color: unlocked ? Theme.color.panelRaised : Theme.color.panelSunken
    border.width: unlocked ? 2 : 1
    border.color: unlocked ? Theme.color.accent : Theme.color.stroke

    Rectangle {
        id: medal
        x: Theme.space.m
        anchors.verticalCenter: parent.verticalCenter
        width: 72
        height: 72
        radius: 36
        gradient: Gradient {
            GradientStop { position: 0; color: row.unlocked ? Theme.color.accentBright : Theme.color.medalLocked }
            GradientStop { position: 1; color: row.unlocked ? Theme.color.accentDeep : Theme.color.medalLockedDeep }
        }
        Icon {
            anchors.centerIn: parent
            width: 40
            height: 40
            visible: row.rank === 0
            name: "medal"
            color: row.unlocked ? Theme.color.textOnAccent : Theme.color.textDim
        }
        GameText {
            anchors.centerIn: parent
            visible: row.rank > 0
            text: row.rank
            font.pixelSize: Theme.font.heading - 2
            font.bold: true
            color: row.unlocked ? Theme.color.textOnAccent : Theme.color.textDim
        }
    }
    Column {
        anchors { left: medal.right; leftMargin: Theme.space.m; right: parent.right; rightMargin: Theme.space.m }
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        GameText {
            width: parent.width
            text: row.title
            font.pixelSize: Theme.font.body
            font.bold: true
            color: row.unlocked ? Theme.color.text : Theme.color.textMuted
            elide: Text.ElideRight
        }
        GameText {
            width: parent.width
            visible: row.detail !== ""
            text: row.detail
            font.pixelSize: Theme.font.caption
            color: Theme.color.textMuted
            elide: Text.ElideRight
        }
        Row {
            spacing: Theme.space.xs + 2
            visible: row.when !== "" || row.unlocked
            Icon {
                width: 20
                height: 20
                anchors.verticalCenter: parent.verticalCenter
                name: row.unlocked ? "check" : "warning"
                visible: row.unlocked
                color: Theme.color.success
            }
            GameText {
                text: row.when
                font.pixelSize: Theme.font.caption
                color: row.unlocked ? Theme.color.success : Theme.color.textDim
            }
        }
    }
}
