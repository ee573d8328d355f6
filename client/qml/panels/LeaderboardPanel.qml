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
        // The player's own row in the list, and whether it lies whole in sight above the place the pinned
        // copy takes at the bottom.
        readonly property Item ownRow: {
            const rows = list.children
            for (let i = 0; i < rows.length; ++i) {
                if (rows[i].self)
                    return rows[i]
            }
            return null
        }
        readonly property real pinnedRoom: own.height + Theme.space.s
        readonly property bool ownRowInSight: ownRow !== null && ownRow.y >= contentY - 1
                                              && ownRow.y + ownRow.height <= contentY + height - pinnedRoom + 1
        anchors { left: parent.left; right: parent.right; top: columns.bottom; topMargin: Theme.space.s
                  bottom: parent.bottom }
        contentWidth: width
        contentHeight: list.height
        // The last row can always be scrolled clear of the pinned copy's place.
        bottomMargin: pinnedRoom
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: list
            objectName: "leaderlist"
            width: parent.width
            spacing: Theme.space.xs
        }
    }
    // The player's own row, kept in sight over the bottom of the list while the player is on the board
    // but scrolled out of sight (or listed after the best, further down); never twice on screen.
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: flick.pinnedRoom + Theme.space.m
        visible: own.visible
        // The rows under it fade out above the pinned row.
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: Theme.space.xs / (flick.pinnedRoom + Theme.space.m); color: Theme.color.panel }
            GradientStop { position: 1; color: Theme.color.panel }
        }
    }
    LeaderRow {
        id: own
        objectName: "leaderself"
        property bool onBoard: false
        anchors.bottom: parent.bottom
        width: parent.width
        visible: onBoard && !flick.ownRowInSight
    }
}
