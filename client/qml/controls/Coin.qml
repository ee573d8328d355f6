import QtQuick
import Casesim

// A drawn gold coin (stands in for the coin picture).
Item {
    implicitWidth: 44
    implicitHeight: 44
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.color.accentBright }
            GradientStop { position: 1; color: Theme.color.accentDeep }
        }
        border.width: Math.max(2, parent.width / 16)
        border.color: Theme.color.coinEdge
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.62
            height: width
            radius: width / 2
            color: Theme.color.clear
            border.width: Math.max(1.5, parent.width / 22)
            border.color: Theme.color.coinShine
            opacity: 0.8
        }
        GameText {
            anchors.centerIn: parent
            text: "C"
            font.pixelSize: Math.round(parent.width * 0.42)  // rounded here: compiled, the binding would drop the fraction
            font.bold: true
            color: Theme.color.coinEdge
        }
    }
}
