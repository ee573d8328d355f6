import QtQuick
import Casesim

// The timed notices, over everything else: the general notice, the rank notice, the video notice.
// Each is shown and hidden by the main menu; the ones on screen stack from the top.
Column {
    id: root
    spacing: Theme.space.s
    Toast {
        objectName: "Note"
        visible: false
        icon: "info"
        accent: Theme.color.highlight
        GameText {
            objectName: "notetxt"
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
    Toast {
        objectName: "Notelvl"
        visible: false
        icon: "star"
        accent: Theme.color.accent
        GameText {
            objectName: "notetxt2"
            width: parent.width
            wrapMode: Text.Wrap
            font.bold: true
            color: Theme.color.accentBright
        }
    }
    Toast {
        objectName: "noteVideo"
        visible: false
        icon: "play"
        accent: Theme.color.success
        GameText {
            objectName: "notevid"
            width: parent.width
            wrapMode: Text.Wrap
            font.bold: true
            text: "Watch the video for free opening!"
        }
    }
}
