import QtQuick
import Casesim

// The dimming overlay behind an open item view (an inventory card's large
// view, a shop card's buy panel): the list behind it takes no presses.
// Created hidden; the view shows it once it is in place.
Shield {
    anchors.fill: parent
    shade: Theme.color.shade
}
