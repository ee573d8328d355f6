import QtQuick
import Casesim

// The achievements of the game services: every rank achievement, the unlocked ones bright with their
// date. Rows are copies of templates/AchievementRow.qml under "achivlist".
ServicePanelFrame {
    objectName: "achivpan"
    icon: "medal"
    titleName: "achivtitle"
    noteName: "achivcount"
    stateName: "achivstate"

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: list.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Grid {
            id: list
            objectName: "achivlist"
            width: parent.width
            columns: 2
            spacing: Theme.space.m
        }
    }
}
