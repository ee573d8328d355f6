import QtQuick
import Casesim

// One player on the leaderboard: place, name and rank. The player's own row stands out; a row that does
// not follow the one before it (the player's own, after the best) has a gap above it.
Item {
    id: row
    property int position: 0
    property string name
    property int rank: 0
    property bool self: false
    property string you
    property bool gap: false

    width: parent ? parent.width : 980
    height: face.height + (gap ? 30 : 0)

    GameText {
        visible: row.gap
        anchors.horizontalCenter: parent.horizontalCenter
        height: 30
        text: "• • •"
        font.pixelSize: Theme.font.small
        color: Theme.color.textDim
    }
    Rectangle {
        id: face
        y: row.gap ? 30 : 0
        width: parent.width
        height: 52
        radius: Theme.size.radiusSmall
        color: row.self ? Theme.color.leaderSelf : (row.position % 2 ? Theme.color.panelRaised : Theme.color.panel)
        border.width: row.self ? 2 : 0
        border.color: Theme.color.accent

        Rectangle {
            id: place
            x: Theme.space.m
            anchors.verticalCenter: parent.verticalCenter
            width: 64
            height: 40
            radius: 20
            color: row.position === 1 ? Theme.color.accent : row.position === 2 ? Theme.color.silver : row.position === 3 ? Theme.color.bronze
                                                                                                : Theme.color.clear
            GameText {
                anchors.centerIn: parent
                text: row.position
                font.pixelSize: Theme.font.small
                font.bold: true
                color: row.position <= 3 ? Theme.color.textOnAccent : Theme.color.textMuted
            }
        }
        GameText {
            anchors { left: place.right; leftMargin: Theme.space.l; right: youTag.left; rightMargin: Theme.space.m }
            anchors.verticalCenter: parent.verticalCenter
            text: row.name
            font.pixelSize: Theme.font.body
            font.bold: row.self
            elide: Text.ElideRight
        }
        Rectangle {
            id: youTag
            anchors { right: rankText.left; rightMargin: Theme.space.l; verticalCenter: parent.verticalCenter }
            visible: row.self
            width: visible ? youLabel.implicitWidth + 2 * Theme.space.m : 0
            height: 34
            radius: 17
            color: Theme.color.accent
            GameText {
                id: youLabel
                anchors.centerIn: parent
                text: row.you
                font.pixelSize: Theme.font.caption
                font.bold: true
                color: Theme.color.textOnAccent
            }
        }
        GameText {
            id: rankText
            anchors { right: parent.right; rightMargin: Theme.space.l; verticalCenter: parent.verticalCenter }
            width: 140
            horizontalAlignment: Text.AlignRight
            text: row.rank
            font.pixelSize: Theme.font.body
            font.bold: true
            color: Theme.color.accent
        }
    }
}
