import QtQuick
import Casesim.Controllers
import Casesim

// The free-opening button of a case: shown while a rewarded video is on offer;
// pressing it plays the video, and watching it to the end opens the case.
GameButton {
    objectName: "rewardbut"
    property int caseNumber: 0
    labelName: "freebut"
    text: "FREE"
    icon: "play"
    style: "primary"
    width: 200
    height: Theme.size.button
    onClicked: MainMenu.RewardVideo(caseNumber)
}
