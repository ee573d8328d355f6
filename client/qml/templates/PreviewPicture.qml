import QtQuick
import Casesim

// One item of a case's contents preview.
Rectangle {
    id: tile
    property string pictureName
    property url source
    width: 132
    height: 74
    radius: Theme.size.radiusSmall
    color: Theme.color.panelRaised
    border.color: Theme.color.stroke
    Image {
        anchors.fill: parent
        anchors.margins: 6
        // Every case's preview is built at start, hidden; its pictures load
        // when it is shown, so they do not queue ahead of the case list's art.
        source: visible ? tile.source : ""
        sourceSize.width: 240
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
}
