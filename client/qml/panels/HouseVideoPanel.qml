pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Casesim.Controllers
import Casesim

// The house video of a free opening, over the whole screen: a clip that promotes one of the game's cases.
// It runs in three scenes on the time the video has played (HouseVideo.elapsed of HouseVideo.length):
// the case's cover with its best items, a strip of its items racing to a stop under the marker, and a
// coin rain. The seconds left and the close control stay on top the whole time.
Item {
    id: root
    objectName: "housevideo"
    visible: false

    readonly property var clip: HouseVideo.clip || ({})
    readonly property real t: HouseVideo.elapsed
    readonly property real len: Math.max(0.001, HouseVideo.length)
    readonly property real f: Math.min(1, t / len)
    // The clip's strip once round; the strip on screen runs it twice and stops in the second round.
    readonly property var lap: clip.strip || []
    readonly property var strip: lap.concat(lap)
    readonly property int stopAt: lap.length + (clip.stop || 0)

    // 0 before `from`, 1 after `to`, in between along the clip.
    function phase(from, to) { return Math.max(0, Math.min(1, (f - from) / (to - from))) }
    function easeOut(x) { return 1 - Math.pow(1 - x, 3) }

    // Nothing under the clip can be pressed; a tap on the clip is its call to action.
    MouseArea {
        anchors.fill: parent
        onClicked: HouseVideo.Open()
        onWheel: (wheel) => wheel.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.video.skyTop }
            GradientStop { position: 0.55; color: Theme.video.skyMiddle }
            GradientStop { position: 1; color: Theme.video.skyBottom }
        }
    }

    // The clip's scenes, made when the video starts and let go when it ends: no video is on the first
    // screen.
    Loader {
        id: scenes
        anchors.fill: parent
    }
    onVisibleChanged: {
        if (visible && !scenes.item)
            scenes.setSource("HouseVideoScenes.qml", { video: root })
        else if (!visible)
            scenes.source = ""
    }

    // ---- on top: who the clip is from, the seconds left, the close control, the progress ----
    Row {
        x: Theme.space.l
        y: Theme.space.l
        spacing: Theme.space.m
        AppLogo { width: 56; height: 56 }
        Wordmark { size: Theme.font.body; anchors.verticalCenter: parent.verticalCenter }
    }
    Row {
        anchors { right: parent.right; top: parent.top; margins: Theme.space.l }
        spacing: Theme.space.m
        GameText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.clip.countdownLine || ""
            font.pixelSize: Theme.font.small
            color: Theme.color.textMuted
        }
        Item {
            width: 72
            height: 72
            Shape {
                anchors.fill: parent
                layer.enabled: true
                layer.samples: 4
                ShapePath {
                    strokeWidth: 6
                    strokeColor: Theme.video.ring
                    fillColor: Theme.color.backdrop
                    PathAngleArc { centerX: 36; centerY: 36; radiusX: 32; radiusY: 32; startAngle: 0; sweepAngle: 360 }
                }
                ShapePath {
                    strokeWidth: 6
                    strokeColor: Theme.color.accent
                    fillColor: Theme.color.clear
                    capStyle: ShapePath.RoundCap
                    PathAngleArc {
                        centerX: 36; centerY: 36; radiusX: 32; radiusY: 32
                        startAngle: -90
                        sweepAngle: -360 * (1 - root.f)
                    }
                }
            }
            GameText {
                objectName: "videotime"
                anchors.centerIn: parent
                font.pixelSize: Theme.font.heading
                font.bold: true
            }
        }
        RoundClose {
            objectName: "videoclose"
            onClicked: HouseVideo.Close()
        }
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 8
        color: Theme.video.track
        Rectangle {
            width: parent.width * root.f
            height: parent.height
            color: Theme.color.accent
        }
    }
}
