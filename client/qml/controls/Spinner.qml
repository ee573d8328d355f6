import QtQuick
import QtQuick.Shapes
import Casesim.Controllers
import Casesim

// The loading indicator: an arc that turns while it is on screen.
Item {
    id: root
    property color color: Theme.color.accent
    property real thickness: Math.max(4, width / 11)
    implicitWidth: 64
    implicitHeight: 64

    Loading {}

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeWidth: root.thickness
            strokeColor: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.18)
            fillColor: Theme.color.clear
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.width / 2 - root.thickness
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeWidth: root.thickness
            strokeColor: root.color
            fillColor: Theme.color.clear
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.width / 2 - root.thickness
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 110
            }
        }
    }
}
