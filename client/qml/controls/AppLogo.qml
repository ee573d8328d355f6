import QtQuick
import Casesim.Engine
import Casesim

// The game's logo: the app picture of the generated art, or the drawn emblem until it is there.
GameImage {
    source: Resources.url + "ui/app.png"
    implicitWidth: 72
    implicitHeight: 72
    Icon {
        anchors.fill: parent
        anchors.margins: parent.width * 0.08
        name: "emblem"
        color: Theme.color.accent
    }
}
