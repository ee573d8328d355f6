import QtQuick
import Casesim

// The spinner with the "Connecting..." line under it, shown while signing in.
Row {
    spacing: Theme.space.m
    Spinner {
        width: 56
        height: 56
        anchors.verticalCenter: parent.verticalCenter
    }
    GameText {
        objectName: "connecttxt"
        anchors.verticalCenter: parent.verticalCenter
        text: "Connecting..."
        font.pixelSize: Theme.font.heading
        color: Theme.color.textMuted
    }
}
