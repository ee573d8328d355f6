import QtQuick
import Casesim.Controllers
import Casesim

// A case in the case list: its art, name and price; free cases carry the
// free-opening button that appears while a video is on offer.
Rectangle {
    id: card
    property var info: ({})
    readonly property bool free: info.free === true

    width: 400
    height: 250
    radius: Theme.size.radius
    color: mouse.pressed ? Theme.color.panelRaised : Theme.color.panel
    border.color: free ? Theme.color.success : (mouse.containsMouse ? Theme.color.strokeBright : Theme.color.stroke)
    border.width: 2
    scale: mouse.pressed ? 0.98 : 1
    Behavior on scale { NumberAnimation { duration: 80 } }

    Image {
        id: art
        anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: Theme.space.m }
        width: 190
        height: 190
        // Hidden at start (the first screen is the profile), the list loads its art from the frame after the first.
        source: Casechoose.listArt || card.visible ? (card.info.art || "") : ""
        sourceSize.width: 380
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    // The name takes up to two lines; the price keeps its place under them, so the prices of a row line
    // up whatever the names.
    GameText {
        id: name
        anchors { left: art.right; right: parent.right; top: parent.top; margins: Theme.space.m; topMargin: 34 }
        height: 2 * Math.ceil(nameMetrics.lineSpacing)
        FontMetrics { id: nameMetrics; font: name.font }
        text: card.info.name || ""
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: Theme.font.heading
        font.bold: true
    }
    CoinAmount {
        objectName: "casecardprice"
        anchors { left: name.left; top: name.bottom; topMargin: Theme.space.s }
        visible: !card.free
        coinSize: 30
        text: card.info.price
        fontSize: Theme.font.heading
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            ButtonsAudio.Sound()
            Casechoose.opencase(card.info.number)
        }
    }
    Loader {
        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.space.m }
        active: card.free
        sourceComponent: FreeButton { visible: false; caseNumber: card.info.number }
    }
}
