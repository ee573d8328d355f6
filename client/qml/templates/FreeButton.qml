import QtQuick
import Casesim.Controllers

// The free-opening button of a case: shown while a rewarded video is on offer;
// pressing it plays the video, and watching it to the end opens the case.
Rectangle {
    id: button
    objectName: "rewardbut"
    property int caseNumber: 0
    signal clicked()

    width: 190
    height: 66
    radius: 14
    color: area.pressed ? "#2aa15c" : "#34c26f"
    Text {
        objectName: "freebut"
        anchors.centerIn: parent
        text: "FREE"
        color: "white"
        font.pixelSize: 26
        font.bold: true
        font.family: "Noto Sans CJK SC"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: button.clicked()
    }
    onClicked: MainMenu.RewardVideo(caseNumber)
}
