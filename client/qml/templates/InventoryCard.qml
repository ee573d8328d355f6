import QtQuick
import Casesim.Controllers

// One owned item in the inventory: its picture on its quality's colour, its
// price and StatTrack marks. Tapping it opens its large view (the child
// "Sell"), or moves it in and out of a contract.
Rectangle {
    id: card
    property string tag: "simple"
    readonly property color qualityColor: ({
        simple: "#8a93a6", aqua: "#4fc3f7", blue: "#3d6df2",
        purple: "#9b4dff", pink: "#ff4fd8", red: "#ff3b3b"
    })[tag] || "#8a93a6"

    width: 244
    height: 172
    radius: 12
    border.color: Qt.darker(qualityColor, 1.3)
    border.width: 2
    gradient: Gradient {
        GradientStop { position: 0.0; color: Qt.darker(card.qualityColor, 3.0) }
        GradientStop { position: 0.8; color: "#161a25" }
    }

    // A tap on the card, as the player makes it (scripts press cards by name too).
    signal clicked()
    onClicked: holder.ViewBuy()

    HolderItem { id: holder }

    Image {
        objectName: "itemImage"
        property string pictureName
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 10 }
        height: 100
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        mipmap: true
    }
    Text {
        anchors { left: parent.left; right: parent.right; bottom: priceRow.top; leftMargin: 12; rightMargin: 12 }
        text: holder.modelName.toUpperCase() + " | " + holder.weapName
        color: "#e9ecf5"
        elide: Text.ElideRight
        font.pixelSize: 17
        font.family: "Noto Sans CJK SC"
    }
    Row {
        id: priceRow
        anchors { left: parent.left; bottom: parent.bottom; margins: 10 }
        spacing: 6
        Image {
            width: 22; height: 22
            source: resourcesUrl + "ui/coin.png"
            visible: status === Image.Ready
        }
        Text {
            objectName: "itemPrice"
            color: "#ffd34d"
            font.pixelSize: 20
            font.bold: true
            font.family: "Noto Sans CJK SC"
        }
    }
    Text {
        objectName: "itemStat"
        anchors { right: parent.right; top: parent.top; margins: 8 }
        visible: text !== ""
        color: "#ff8a3d"
        font.pixelSize: 14
        font.bold: true
        font.family: "Noto Sans CJK SC"
    }
    Text {
        objectName: "itemStat2"
        anchors { right: parent.right; bottom: parent.bottom; margins: 10 }
        visible: text !== ""
        color: "#ff8a3d"
        font.pixelSize: 14
        font.family: "Noto Sans CJK SC"
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 3 }
        height: 5
        radius: 2
        color: card.qualityColor
    }
    MouseArea {
        anchors.fill: parent
        onClicked: card.clicked()
    }
    // The large view; laid out with the inventory sale.
    ItemLargeView { objectName: "Sell"; controller: holder; tag: card.tag }
}
