import QtQuick
import Casesim.Controllers
import Casesim

// What a case gave: its name line, quality caption, collection logo, the
// StatTrack sign, its 3D model to turn with a finger, and keep or sell.
//
// The moment of the drop: when it opens, the strip stays in sight for a beat with the winning slot
// marked, then the display comes up; a pink drop or a knife comes up in a burst of its quality's light.
Item {
    id: drop
    // The drop's quality (the case controller writes it): the colour of the border and the caption.
    property string tag: "simple"
    readonly property color qualityColor: Theme.qualityColor(tag)
    readonly property bool rare: tag === "pink" || tag === "red"
    // How long the strip stays in sight before the display comes up, in milliseconds.
    property int beat: 700

    onVisibleChanged: {
        if (visible)
            reveal.restart()
        else
            reveal.stop()
    }
    // Where the reveal starts from: nothing shown yet.
    function hideForReveal() {
        shade.opacity = 0
        card.opacity = 0
        card.scale = 0.9
        light.opacity = 0
    }
    SequentialAnimation {
        id: reveal
        ScriptAction { script: drop.hideForReveal() }
        PauseAnimation { duration: drop.beat }
        ParallelAnimation {
            NumberAnimation { target: shade; property: "opacity"; to: 1; duration: 260 }
            NumberAnimation { target: card; property: "opacity"; to: 1; duration: 260 }
            NumberAnimation { target: card; property: "scale"; to: 1; duration: 320; easing.type: Easing.OutBack }
            NumberAnimation { target: light; property: "opacity"; to: drop.rare ? 1 : 0; duration: 420 }
        }
    }

    // Dims the case screen and keeps its controls from being pressed.
    MouseArea {
        anchors.fill: parent
        Rectangle { id: shade; anchors.fill: parent; color: Theme.color.shade }
    }

    // The light of a rare drop: rays of its quality's colour turning slowly behind the display.
    Item {
        id: light
        objectName: "droplight"
        anchors.centerIn: card
        width: 1500; height: 1500
        opacity: 0
        visible: drop.rare && opacity > 0
        Canvas {
            id: rays
            anchors.fill: parent
            property color colour: drop.qualityColor
            onColourChanged: requestPaint()
            onPaint: {
                const c = getContext("2d")
                const r = width / 2
                c.reset()
                const glow = c.createRadialGradient(r, r, 0, r, r, r)
                glow.addColorStop(0, Qt.rgba(colour.r, colour.g, colour.b, 0.55))
                glow.addColorStop(0.45, Qt.rgba(colour.r, colour.g, colour.b, 0.18))
                glow.addColorStop(1, Qt.rgba(colour.r, colour.g, colour.b, 0))
                c.fillStyle = glow
                for (let i = 0; i < 18; ++i) {
                    const a = i * 2 * Math.PI / 18
                    c.beginPath()
                    c.moveTo(r, r)
                    c.arc(r, r, r, a, a + Math.PI / 18)
                    c.closePath()
                    c.fill()
                }
            }
            RotationAnimation on rotation {
                running: light.visible
                from: 0; to: 360
                duration: 24000
                loops: Animation.Infinite
            }
        }
    }

    // Under the bar on top, where the notices show.
    Card {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.size.topBar + Theme.space.s
        width: 1000; height: parent.height - y - Theme.space.m
        border.color: drop.qualityColor
        border.width: 3

        // The quality's colour along the top edge, as in the large view.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 3 }
            height: 6
            radius: 3
            color: drop.qualityColor
        }

        Image {
            objectName: "collectImage"
            property string pictureName
            x: Theme.space.l; y: Theme.space.l
            width: 96; height: 96
            fillMode: Image.PreserveAspectFit
        }
        Column {
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 26 }
            width: parent.width - 2 * 140
            spacing: 6
            GameText {
                objectName: "namedrop"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 22
                font.pixelSize: Theme.font.title
                font.bold: true
            }
            GameText {
                objectName: "collectiondrop"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                color: Qt.lighter(drop.qualityColor, 1.3)
                font.pixelSize: Theme.font.small
                font.bold: true
            }
        }
        // The StatTrack sign, with the word every screen uses for it.
        StatTrackBadge {
            objectName: "afterstat"
            visible: false
            anchors { right: parent.right; top: parent.top; margins: Theme.space.l }
            text: "FireStat"
            fontSize: Theme.font.small
        }

        // The drop's model; the orbit camera turns around it.
        ModelViewer {
            objectName: "dropcam"
            holderName: "objprimer"
            visible: false
            x: 40; y: 130
            width: parent.width - 80; height: 330
        }

        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 30 }
            spacing: 24
            // With "Open again" on offer the three share the row.
            readonly property int buttonWidth: again.visible ? 292 : 320
            GameButton {
                objectName: "savebttn"
                labelName: "savebut"
                text: "Save"
                icon: "inventory"
                visible: false
                width: parent.buttonWidth; height: 84
                fontSize: Theme.font.heading
                onClicked: CaseScript.SaveKnife()
            }
            // "Sell for " and the price, side by side.
            GameButton {
                id: sell
                objectName: "sellbttn"
                style: "primary"
                visible: false
                width: parent.buttonWidth; height: 84
                sound: ""
                onClicked: CaseScript.Sellknife()
                Row {
                    anchors.centerIn: parent
                    GameText { objectName: "sellbut"; text: "Sell for "; color: Theme.color.textOnAccent; font.pixelSize: Theme.font.heading; font.bold: true }
                    GameText { objectName: "costtxt"; color: Theme.color.textOnAccent; font.pixelSize: Theme.font.heading; font.bold: true }
                }
            }
            // Keeps the drop and goes to the same case's confirmation.
            GameButton {
                id: again
                objectName: "againbttn"
                visible: false
                width: parent.buttonWidth; height: 84
                icon: "refresh"
                text: PanelTexts.texts.openAgain || ""
                fontSize: Theme.font.small
                onClicked: CaseScript.OpenAgain()
            }
        }
    }

    // While the strip is in sight, a touch lands on nothing.
    MouseArea {
        anchors.fill: parent
        visible: reveal.running
    }
}
