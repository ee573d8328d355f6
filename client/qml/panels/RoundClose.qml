import QtQuick
import Casesim.Controllers
import Casesim

// A round close control (the house video, the achievements and leaderboard panels).
Rectangle {
    id: root
    signal clicked()
    width: Theme.size.touch + 8
    height: width
    radius: width / 2
    color: area.pressed ? Theme.color.panelRaised : Theme.color.backdrop
    border.color: Theme.color.strokeBright
    border.width: 2
    GameText {
        anchors.centerIn: parent
        text: "✕"
        font.pixelSize: Theme.font.title - 2
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: {
            ButtonsAudio.Sound()
            root.clicked()
        }
    }
}
