import QtQuick

// A panel made the first time it is shown, or when a look-up asks for one of its widgets, and kept
// from then on: a panel the player never opens costs the start nothing. It carries the panel's
// objectName, and the controllers show and hide it as they would the panel; the panel inside is
// shown whenever it is.
Item {
    id: root
    // The panel, shown (visible: true) inside.
    property alias panel: maker.sourceComponent
    // The objectNames of the panel's widgets: a look-up of one of them makes the panel.
    property list<string> names
    // Values the panel takes once made, by property name (what a list gives each of its panels).
    property var panelProperties: ({})
    readonly property bool made: maker.status === Loader.Ready
    anchors.fill: parent
    visible: false
    onVisibleChanged: if (visible) maker.active = true

    Loader {
        id: maker
        // The scene makes a loader of this name when a look-up asks for one of the names.
        objectName: "deferred"
        anchors.fill: parent
        active: false
        onLoaded: {
            for (const name in root.panelProperties)
                item[name] = root.panelProperties[name]
        }
    }
}
