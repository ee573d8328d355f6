import QtQuick
import Casesim.Controllers

// A case in the case list: its art, name and price; free cases carry the
// free-opening button that appears while a video is on offer.
Rectangle {
    id: card
    property var info: ({})
    readonly property bool free: info.free === true

    width: 400
    height: 250
    radius: 16
    color: mouse.pressed ? "#262d44" : "#1d2233"
    border.color: free ? "#3fd37a" : "#333b55"
    border.width: 2

    Image {
        id: art
        anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 14 }
        width: 190
        height: 190
        source: card.info.art || ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        mipmap: true
    }
    Column {
        anchors { left: art.right; right: parent.right; top: parent.top; margins: 16; topMargin: 34 }
        spacing: 12
        Text {
            width: parent.width
            text: card.info.name || ""
            color: "#f2f4fa"
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            font.pixelSize: 26
            font.bold: true
            font.family: "Noto Sans CJK SC"
        }
        Row {
            spacing: 8
            visible: !card.free
            Image { width: 28; height: 28; source: resourcesUrl + "ui/coin.png"; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: card.info.price
                color: "#ffd34d"
                font.pixelSize: 28
                font.bold: true
                font.family: "Noto Sans CJK SC"
            }
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: Casechoose.opencase(card.info.number)
    }
    Loader {
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        active: card.free
        sourceComponent: FreeButton { visible: false; caseNumber: card.info.number }
    }
}
