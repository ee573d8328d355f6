import QtQuick
import QtQuick.Controls
import Casesim.Engine
import Casesim.Controllers

// The window: the design-size canvas scaled to fit, keeping its aspect.
Item {
    id: window
    Rectangle { anchors.fill: parent; color: "black" }

    Item {
        id: canvas
        objectName: "Canvas"
        width: 1560
        height: 720
        anchors.centerIn: parent
        scale: Math.min(window.width / width, window.height / height)
        clip: true

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: "#1b1f2e" }
                GradientStop { position: 1; color: "#0b0d14" }
            }
        }

        Item {
            id: demoPanel
            objectName: "demoPanel"
            anchors.fill: parent

            Text {
                text: "Case Simulator"
                color: "#f0c040"
                font.pixelSize: 64
                font.bold: true
                anchors.horizontalCenter: parent.horizontalCenter
                y: 60
            }
            Text {
                objectName: "demoFrames"
                color: "#8890a8"
                font.pixelSize: 26
                anchors.horizontalCenter: parent.horizontalCenter
                y: 150
            }
            Row {
                id: strip
                objectName: "demoStrip"
                y: 290
                height: 140
                spacing: 8
            }
            Rectangle {
                x: canvas.width / 2 - 2
                y: 270
                width: 4
                height: 180
                color: "#f0c040"
            }
            Text {
                objectName: "demoMarker"
                color: "white"
                font.pixelSize: 30
                anchors.horizontalCenter: parent.horizontalCenter
                y: 480
            }
            Button {
                objectName: "demoRefill"
                text: "Привет · 日本語 · 한국어 · Refill"
                font.pixelSize: 28
                width: 480
                height: 80
                anchors.horizontalCenter: parent.horizontalCenter
                y: 560
                onClicked: DemoStrip.refill()
            }
        }
    }
}
