import QtQuick

// The StatTrack sign on a strip slot (no collider: the marker sees the slot).
Rectangle {
    x: 6
    y: 6
    width: 38
    height: 20
    radius: 4
    color: "#e8772e"
    Text {
        anchors.centerIn: parent
        text: "ST"
        color: "white"
        font.pixelSize: 13
        font.bold: true
        font.family: "Noto Sans CJK SC"
    }
}
