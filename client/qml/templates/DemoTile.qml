import QtQuick
import Casesim.Engine

Rectangle {
    objectName: "DemoTile"
    property string tag: "simple"
    width: 200
    height: 140
    radius: 10
    color: ({ simple: "#5a5f6e", aqua: "#4aa3d8", blue: "#3257d6", purple: "#8a3fd1", pink: "#d43fbf", red: "#d83a3a" })[tag]
    Collider2D {}
    Image {
        objectName: "picture"
        property string pictureName
        anchors.fill: parent
        anchors.margins: 8
        fillMode: Image.PreserveAspectFit
        asynchronous: false
    }
    Text {
        objectName: "label"
        color: "white"
        font.pixelSize: 22
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
    }
}
