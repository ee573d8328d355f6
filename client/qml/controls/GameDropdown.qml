pragma ComponentBehavior: Bound
import QtQuick
import Casesim.Controllers
import Casesim

// A drop-down: its caption (a text named `captionName`) and a list of entries, each { name, text, run }
// (and `also`: other captions that mean the entry, as a handler may write its own).
// Opening it puts two objects under the Canvas: "Blocker", a full-screen shield that closes the list when
// pressed, and "Dropdown List" with one control per entry (named after the entry). Picking an entry
// copies its text into the caption, then runs its handler; the handlers close the list themselves by
// removing both objects, as does every tab change.
Item {
    id: root
    signal clicked()
    property string captionName: ""
    property var entries: []
    property alias caption: captionText.text
    implicitWidth: 380
    implicitHeight: Theme.size.touch

    onClicked: open()

    Rectangle {
        anchors.fill: parent
        radius: Theme.size.radiusSmall
        color: Theme.color.panelSunken
        border.width: 1
        border.color: mouse.containsMouse ? Theme.color.strokeBright : Theme.color.stroke
    }
    GameText {
        id: captionText
        objectName: root.captionName
        anchors { left: parent.left; right: chevron.left; verticalCenter: parent.verticalCenter }
        anchors.leftMargin: Theme.space.m + 4
        anchors.rightMargin: Theme.space.s
        font.bold: true
        elide: Text.ElideRight
    }
    Icon {
        id: chevron
        name: "chevron"
        width: 32
        height: 32
        anchors { right: parent.right; rightMargin: Theme.space.m; verticalCenter: parent.verticalCenter }
        color: Theme.color.accent
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            ButtonsAudio.Sound()
            root.clicked()
        }
    }

    function canvas() {
        let p = root.parent
        while (p && p.objectName !== "Canvas")
            p = p.parent
        return p
    }

    function open() {
        const c = canvas()
        if (!c)
            return
        close()
        blocker.createObject(c)
        const rowHeight = Theme.size.touch
        const h = Math.min(entries.length * rowHeight + 2 * Theme.space.s, c.height - 2 * Theme.space.l)
        const at = root.mapToItem(c, 0, 0)
        // Centred on the control, kept inside the screen: every entry in reach of a thumb.
        const y = Math.max(Theme.space.l, Math.min(c.height - Theme.space.l - h, at.y + root.height / 2 - h / 2))
        list.createObject(c, { x: at.x, y: y, width: root.width, height: h })
    }

    function close() {
        const c = canvas()
        if (!c)
            return
        const open = []
        for (let i = 0; i < c.children.length; ++i) {
            const child = c.children[i]
            if (child.objectName === "Dropdown List" || child.objectName === "Blocker")
                open.push(child)
        }
        for (const child of open)
            child.destroy()
    }

    function pick(entry) {
        captionText.text = entry.text
        entry.run()
    }

    Component {
        id: blocker
        MouseArea {
            objectName: "Blocker"
            anchors.fill: parent
            onClicked: root.close()
            Rectangle { anchors.fill: parent; color: Theme.color.dim }
        }
    }

    Component {
        id: list
        Rectangle {
            objectName: "Dropdown List"
            radius: Theme.size.radius
            color: Theme.color.panelRaised
            border.width: 1
            border.color: Theme.color.strokeBright
            clip: true
            Flickable {
                anchors.fill: parent
                anchors.margins: Theme.space.s
                contentHeight: column.height
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: column
                    width: parent.width
                    Repeater {
                        model: root.entries
                        delegate: Item {
                            id: entry
                            required property var modelData
                            signal clicked()
                            objectName: modelData.name
                            width: column.width
                            height: Theme.size.touch
                            readonly property bool current: modelData.text === captionText.text
                                || (modelData.also !== undefined && modelData.also.indexOf(captionText.text) >= 0)
                            onClicked: root.pick(modelData)
                            Rectangle {
                                anchors.fill: parent
                                radius: Theme.size.radiusSmall
                                color: entryMouse.pressed ? Theme.color.strokeBright
                                                          : entry.current ? Theme.color.stroke : Theme.color.clear
                            }
                            GameText {
                                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                                anchors.leftMargin: Theme.space.m + 4
                                text: entry.modelData.text
                                color: entry.current ? Theme.color.accent : Theme.color.text
                                font.bold: entry.current
                                elide: Text.ElideRight
                            }
                            MouseArea {
                                id: entryMouse
                                anchors.fill: parent
                                onClicked: {
                                    ButtonsAudio.Sound()
                                    entry.clicked()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
