import QtQuick

// One item of a case's contents preview.
Rectangle {
    id: tile
    property string pictureName
    property url source
    width: 132
    height: 74
    radius: 8
    color: "#20263a"
    border.color: "#2e3650"
    Image {
        anchors.fill: parent
        anchors.margins: 6
        source: tile.source
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        mipmap: true
    }
}
