import QtQuick
import Casesim

// The timed notices, over everything else: the general notice, the rank notice, the achievement notice,
// the video notice.
// Each is shown and hidden by the main menu. They sit in the bar on top of the screen, clear of the coin
// balance, where they cover no content and no dialog's title; those on screen share the bar side by
// side, each as wide as its text asks while they fit, else in proportion. While an opened case is on
// view (its name and price on top) they sit at the bottom edge instead.
Row {
    id: root
    property bool atBottom: false
    // Where the notices line up: under the top of the canvas, or over its bottom edge.
    property real topY: Theme.space.xs
    property real bottomY: 720 - Theme.space.xs
    readonly property var toasts: [note, level, achievement, video]
    readonly property var texts: [noteText, levelText, achievementText, videoText]
    function need(i) { return toasts[i].visible ? toasts[i].chrome + texts[i].naturalWidth + 8 : 0 }
    readonly property real needed: need(0) + need(1) + need(2) + need(3)
    readonly property int shownCount: (note.visible ? 1 : 0) + (level.visible ? 1 : 0) + (achievement.visible ? 1 : 0)
                                      + (video.visible ? 1 : 0)
    readonly property real room: width - Math.max(0, shownCount - 1) * spacing
    function widthOf(i) { return needed <= room ? need(i) : room * need(i) / needed }
    y: atBottom ? bottomY - Theme.size.topBar + 2 * Theme.space.xs : topY
    spacing: Theme.space.s

    Toast {
        id: note
        objectName: "Note"
        visible: false
        width: root.widthOf(0)
        icon: "info"
        accent: Theme.color.highlight
        NoticeText { id: noteText; objectName: "notetxt" }
    }
    Toast {
        id: level
        objectName: "Notelvl"
        visible: false
        width: root.widthOf(1)
        icon: "star"
        accent: Theme.color.accent
        NoticeText { id: levelText; objectName: "notetxt2"; font.bold: true; color: Theme.color.accentBright }
    }
    Toast {
        id: achievement
        objectName: "Noteachiv"
        visible: false
        width: root.widthOf(2)
        icon: "medal"
        accent: Theme.color.accentBright
        NoticeText { id: achievementText; objectName: "notetxt3"; font.bold: true; color: Theme.color.accentBright }
    }
    Toast {
        id: video
        objectName: "noteVideo"
        visible: false
        width: root.widthOf(3)
        icon: "play"
        accent: Theme.color.success
        NoticeText { id: videoText; objectName: "notevid"; font.bold: true; text: "Watch the video for free opening!" }
    }

    // A notice's text: up to three lines in the notice's height, smaller type for a long one.
    component NoticeText: GameText {
        id: noticeText
        // The width of the text on one line at its full size, measured while the notice is on screen
        // (a hidden one takes no room).
        readonly property real naturalWidth: visible ? metrics.advanceWidth : 0
        TextMetrics { id: metrics; font: noticeText.font; text: noticeText.text }
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 14
        elide: Text.ElideRight
        font.pixelSize: Theme.font.small
    }
}
