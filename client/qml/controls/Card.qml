import QtQuick
import Casesim

// The face of a panel: a raised card with a soft top light.
Rectangle {
    radius: Theme.size.radius
    border.width: 1
    border.color: Theme.color.stroke
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.color.panelRaised }
        GradientStop { position: 1; color: Theme.color.panel }
    }
}
