import QtQuick

// A picture the game sets by name. Until the picture is there, whatever the layout puts inside is shown
// in its place (a drawn stand-in).
Item {
    id: root
    property string pictureName
    property alias source: picture.source
    property alias fillMode: picture.fillMode
    readonly property bool hasPicture: picture.status === Image.Ready
    default property alias standIn: standInHolder.data
    implicitWidth: 64
    implicitHeight: 64

    Image {
        id: picture
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        // Decoded off the main thread: the stand-in shows meanwhile, and nothing waits on the disk.
        asynchronous: true
    }
    Item {
        id: standInHolder
        anchors.fill: parent
        visible: !root.hasPicture
    }
}
