import QtQuick
import Casesim.Engine
import Casesim

// One slot of the case strip: an item picture on its quality's colour. The
// tag is the slot's quality; the marker's ray hits the collider. The strip's
// 130 slots are made once and kept: each opening the case controller writes
// their quality's colours, picture and name straight into them (the colours
// come from look(), asked once per quality), so nothing here is bound to the
// tag or the picture and a whole strip changes without a binding to evaluate.
Rectangle {
    id: slot
    property string tag: "simple"
    property string pictureName
    property alias source: pictureImage.source
    // The slot the strip stopped on (the case controller marks it): it lights up for the moment of the
    // drop.
    property bool won: false
    // How much larger than its design size the strip is drawn in the window (the canvas is scaled to
    // fit it): the controller writes it when it fills the strip.
    property real screenScale: 1
    // The parts the controller writes to.
    readonly property Rectangle stripe: stripeBar
    readonly property Image picture: pictureImage

    // The colours a slot of quality `quality` is drawn in: its fill, its fill when it won, its edge and
    // its stripe.
    function look(quality) {
        const c = Theme.qualityColor(quality)
        return [Qt.darker(c, 3.4), Qt.darker(c, 1.8), Qt.darker(c, 1.4), c]
    }

    width: 180
    height: 130
    radius: Theme.size.radiusSmall
    border.width: 2

    Collider2D {}

    Rectangle {
        anchors.fill: parent
        anchors.margins: -4
        visible: slot.won
        radius: Theme.size.radiusSmall + 4
        color: "transparent"
        border.width: 4
        border.color: Theme.color.accentBright
        SequentialAnimation on opacity {
            running: slot.won
            loops: Animation.Infinite
            NumberAnimation { from: 1; to: 0.6; duration: 260 }
            NumberAnimation { from: 0.6; to: 1; duration: 260 }
        }
    }

    Image {
        id: pictureImage
        anchors.fill: parent
        anchors.margins: Theme.space.s
        anchors.bottomMargin: 14
        // Decoded off the main thread once per picture at the size it is drawn on this screen (the
        // same for every slot), and shared by all the slots that show it.
        sourceSize.width: Math.ceil((slot.width - 2 * Theme.space.s) * Math.max(1, slot.screenScale))
        sourceSize.height: Math.ceil((slot.height - Theme.space.s - 14) * Math.max(1, slot.screenScale))
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
    Rectangle {
        id: stripeBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.space.xs }
        height: 6
        radius: 3
    }
}
