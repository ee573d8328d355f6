import QtQuick
import Casesim.Controllers
import Casesim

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

    Card {
        x: 48; y: 34
        width: 216; height: 216
        Image {
            anchors.fill: parent
            anchors.margins: Theme.space.s
            // Loaded when the view is shown, so the hidden views of every case
            // do not hold up the pictures on screen at start.
            source: visible ? (view.info.art || "") : ""
            sourceSize.width: 400
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }
    Column {
        x: 296; y: 40
        spacing: Theme.space.m
        GameText {
            objectName: "casename"
            text: view.info.name || ""
            font.pixelSize: Theme.font.display
            font.bold: true
        }
        CoinAmount {
            spacing: Theme.space.s + 2
            visible: view.paid
            coinSize: 36
            text: view.info.price
            fontSize: Theme.font.title
        }
        Row {
            spacing: Theme.space.m + 2
            Loader {
                active: view.paid
                sourceComponent: GameButton {
                    objectName: "opencasesbut"
                    labelName: "caseopen"
                    text: "Open"
                    style: "primary"
                    width: 230
                    onClicked: Casechoose.podtv(view.info.number)
                }
            }
            FreeButton { id: free; visible: false; caseNumber: view.info.number; width: 230 }
            // What it gives and how often, before it is opened.
            GameButton {
                objectName: "oddsbut"
                width: Math.max(180, implicitWidth)
                icon: "info"
                text: PanelTexts.texts.odds || ""
                onClicked: OddsPanel.Open(view.info.number)
            }
            // The free-opening countdown, beside the buttons until the free opening is offered.
            GameText {
                objectName: "timeto"
                anchors.verticalCenter: parent.verticalCenter
                visible: !free.visible
                color: Theme.color.textMuted
                font.pixelSize: Theme.font.small
            }
        }
    }
    // What the case holds, under the strip.
    Item {
        objectName: "previewPanel"
        property Item grid: grid
        x: 48; y: 500
        width: 1464; height: 204
        Flickable {
            id: previewFlick
            anchors.fill: parent
            anchors.rightMargin: scrollable ? 20 : 0
            readonly property bool scrollable: contentHeight > height + 1
            contentWidth: width
            contentHeight: grid.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Flow {
                id: grid
                objectName: view.info.preview || ""
                width: parent.width
                spacing: Theme.space.s + 2
            }
        }
        // A preview longer than its place says so: a scroll bar beside it and a fade with an arrow at the
        // edge where more is.
        Rectangle {
            objectName: "previewscroll"
            visible: previewFlick.scrollable
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 8
            radius: 4
            color: Theme.color.panelSunken
            Rectangle {
                width: parent.width
                radius: 4
                y: previewFlick.visibleArea.yPosition * parent.height
                height: Math.max(24, previewFlick.visibleArea.heightRatio * parent.height)
                color: Theme.color.strokeBright
            }
        }
        Rectangle {
            objectName: "previewmore"
            visible: previewFlick.scrollable && !previewFlick.atYEnd
            anchors { left: previewFlick.left; right: previewFlick.right; bottom: parent.bottom }
            height: 44
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.color.previewFadeClear }
                GradientStop { position: 1; color: Theme.color.previewFade }
            }
            Icon {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
                width: 32; height: 32
                name: "chevron"
                color: Theme.color.textMuted
            }
        }
    }
}
