import QtQuick
import Casesim

// The leaderboard of the game services: the best players by rank, the player's own row marked. Rows are
// copies of templates/LeaderRow.qml under "leaderlist".
ServicePanelFrame {
    objectName: "leaderpan"
    icon: "trophy"
    titleName: "leadertitle"
    stateName: "leaderstate"

    Item {
        id: columns
        width: parent.width
        height: 36
        visible: list.children.length > 0
        GameText {
            x: Theme.space.m
            width: 64
            horizontalAlignment: Text.AlignHCenter
            text: "#"
            font.pixelSize: Theme.font.caption
            color: Theme.color.textDim
        }
        GameText {
            objectName: "leaderplayer"
            x: Theme.space.m + 64 + Theme.space.l
            font.pixelSize: Theme.font.caption
            color: Theme.color.textDim
        }
        GameText {
            objectName: "leaderrank"
            anchors { right: parent.right; rightMargin: Theme.space.l }
            font.pixelSize: Theme.font.caption
            color: Theme.color.textDim
        }
    }
    Flickable {
        id: flick
        anchors { left: parent.left; right: parent.right; top: columns.bottom; topMargin: Theme.space.s
                  bottom: own.visible ? own.top : parent.bottom; bottomMargin: own.visible ? Theme.space.s : 0 }
        contentWidth: width
        contentHeight: list.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: list
            objectName: "leaderlist"
            width: parent.width
            spacing: Theme.space.xs + 2
        }
    }
    // The player's own row, always in sight under the list while the player is on the board.
    LeaderRow {
        id: own
        objectName: "leaderself"
        anchors.bottom: parent.bottom
        width: parent.width
        visible: false
    }
}
