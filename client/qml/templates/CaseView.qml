import QtQuick
import Casesim.Controllers

// The detail view of one case: its art, name and price, the buttons that
// open it (paid, or free after a video) and the preview of what it holds.
Item {
    id: view
    property var info: ({})
    readonly property bool paid: !info.free
    objectName: "caseview" + info.number
    width: 1560
    height: 720
    visible: false

    Rectangle {
        x: 48; y: 34
        width: 216; height: 216
        radius: 20
        color: "#1d2233"
        border.color: "#394263"
        Image {
            anchors.fill: parent
            anchors.margins: 8
            source: view.info.art || ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            mipmap: true
        }
    }
    Column {
        x: 296; y: 44
        spacing: 14
        Text {
            text: view.info.name || ""
            color: "#f2f4fa"
            font.pixelSize: 40
            font.bold: true
            font.family: "Noto Sans CJK SC"
        }
        Row {
            spacing: 10
            visible: view.paid
            Image { width: 34; height: 34; source: resourcesUrl + "ui/coin.png"; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: view.info.price
                color: "#ffd34d"
                font.pixelSize: 34
                font.bold: true
                font.family: "Noto Sans CJK SC"
            }
        }
        Row {
            spacing: 18
            Loader {
                active: view.paid
                sourceComponent: Rectangle {
                    objectName: "opencasesbut"
                    signal clicked()
                    width: 230; height: 72
                    radius: 14
                    color: openArea.pressed ? "#c98a12" : "#f0a81c"
                    Text {
                        objectName: "caseopen"
                        anchors.centerIn: parent
                        text: "Open"
                        color: "#1b1400"
                        font.pixelSize: 28
                        font.bold: true
                        font.family: "Noto Sans CJK SC"
                    }
                    MouseArea { id: openArea; anchors.fill: parent; onClicked: parent.clicked() }
                    onClicked: Casechoose.podtv(view.info.number)
                }
            }
            FreeButton { visible: false; caseNumber: view.info.number; width: 230; height: 72 }
        }
        Text {
            objectName: "timeto"
            color: "#9aa3bd"
            font.pixelSize: 20
            font.family: "Noto Sans CJK SC"
        }
    }
    // What the case holds, under the strip.
    Item {
        objectName: "previewPanel"
        property Item grid: grid
        x: 48; y: 500
        width: 1464; height: 200
        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: grid.height
            clip: true
            Flow {
                id: grid
                objectName: view.info.preview || ""
                width: parent.width
                spacing: 10
            }
        }
    }
}
