import QtQuick
import Casesim

// Which page of a paged list is on view, "2 / 5", beside the list's page arrows; shown while the list
// is paged (either arrow shown).
Rectangle {
    property var pager
    property Item leftArrow
    property Item rightArrow
    visible: pager !== undefined && pager !== null && ((leftArrow && leftArrow.visible) || (rightArrow && rightArrow.visible))
    width: Math.max(height, label.implicitWidth + 2 * Theme.space.m)
    height: 40
    radius: height / 2
    color: Theme.color.panelSunken
    border.color: Theme.color.stroke
    GameText {
        id: label
        objectName: "pagetext"
        anchors.centerIn: parent
        text: parent.pager ? parent.pager.page + " / " + parent.pager.pages : ""
        color: Theme.color.textMuted
        font.pixelSize: Theme.font.caption
        font.bold: true
    }
}
