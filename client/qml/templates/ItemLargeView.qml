import QtQuick
import Casesim.Controllers
import Casesim

// The large view of an inventory card (its child "Sell"): the item's picture,
// name line, quality caption, collection logo, the sell price and the sell and
// close controls. Open, it lies over the whole canvas; the 3D model is drawn
// by the inventory's model viewer over the stage in the middle (canvas x 420,
// y 150, 720 x 330), which the view leaves free.
//
// The texts are kept here, where the card's controller writes them; what
// draws them is built only while the view is open, so a card stays cheap.
Item {
    id: view
    property HolderItem controller
    property string tag: "simple"
    readonly property color qualityColor: Theme.qualityColor(tag)
    visible: false

    QtObject { id: sellLabel; objectName: "TempText1"; property string text: "Sell" }
    QtObject { id: closeLabel; objectName: "TempText2"; property string text: "Close" }
    QtObject { id: cost; objectName: "cost"; property string text }
    QtObject { id: namedrop; objectName: "namedrop"; property string text }
    QtObject { id: qualitydrop; objectName: "qualitydrop"; property string text }
    QtObject { id: collectimage; objectName: "collectimage"; property string pictureName; property url source }
    QtObject { id: viewImage; objectName: "viewImage"; property string pictureName; property url source }

    Loader {
        anchors.fill: parent
        active: view.visible
        sourceComponent: Item {
            // Nothing under the open view is pressed.
            MouseArea { anchors.fill: parent; onWheel: (wheel) => wheel.accepted = true }

            // Its top clear of the bar on top, where the notices show.
            Card {
                id: panel
                x: 150; y: 92
                width: 1260; height: 608
                border.color: Qt.darker(view.qualityColor, 1.4)

                // The quality's colour along the top edge.
                Rectangle {
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }
                    height: 6
                    radius: 3
                    color: view.qualityColor
                }

                GameText {
                    id: title
                    objectName: "viewtitle"
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 12 }
                    width: 720
                    horizontalAlignment: Text.AlignHCenter
                    text: namedrop.text
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 20
                    font.pixelSize: Theme.font.heading
                    font.bold: true
                    elide: Text.ElideRight
                }
            }

            // The stage the model turns on.
            Rectangle {
                x: 420; y: 150
                width: 720; height: 330
                radius: Theme.size.radius
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.darker(view.qualityColor, 4.5) }
                    GradientStop { position: 1; color: Theme.color.panelSunken }
                }
                border.width: 1
                border.color: Theme.color.stroke
                Rectangle {
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 34 }
                    width: 460; height: 26
                    radius: 13
                    color: Theme.color.shadowSoft
                }
            }

            // The picture, left of the stage.
            Rectangle {
                x: 180; y: 150
                width: 220; height: 220
                radius: Theme.size.radius
                color: Theme.color.panelSunken
                border.width: 2
                border.color: Qt.darker(view.qualityColor, 1.3)
                GameImage {
                    anchors { fill: parent; margins: 14 }
                    source: viewImage.source
                }
                StatTrackBadge {
                    visible: view.controller !== null && view.controller.stattrack
                    anchors { left: parent.left; top: parent.top; margins: 8 }
                    text: "FireStat"
                    fontSize: Theme.font.caption - 4
                }
            }
            // The quality, under the picture.
            GameText {
                x: 180; y: 382
                width: 220
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qualitydrop.text
                color: Qt.lighter(view.qualityColor, 1.3)
                font.pixelSize: Theme.font.small
                font.bold: true
            }

            // The collection's logo, right of the stage.
            Rectangle {
                x: 1160; y: 150
                width: 220; height: 220
                radius: Theme.size.radius
                color: Theme.color.panelSunken
                border.width: 1
                border.color: Theme.color.stroke
                GameImage {
                    anchors { fill: parent; margins: 30 }
                    source: collectimage.source
                    Icon { anchors.fill: parent; name: "emblem"; color: Theme.color.textDim }
                }
            }

            // The sell price.
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 500
                width: priceRow.width + 2 * Theme.space.xl; height: 64
                radius: 32
                color: Theme.color.panelSunken
                border.width: 1
                border.color: Theme.color.accentDeep
                CoinAmount {
                    id: priceRow
                    anchors.centerIn: parent
                    spacing: Theme.space.m
                    coinSize: 40
                    textName: "sellprice"
                    text: cost.text
                    color: Theme.color.accentBright
                    fontSize: Theme.font.heading
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 590
                spacing: Theme.space.l
                GameButton {
                    objectName: "sellitem"
                    width: 360
                    style: "primary"
                    sound: ""
                    text: sellLabel.text
                    // The view closes first, then the sale rebuilds the inventory.
                    onClicked: {
                        const h = view.controller
                        h.CancelBuy()
                        h.SellWeap()
                    }
                }
                GameButton {
                    objectName: "closeitem"
                    width: 260
                    sound: ""
                    text: closeLabel.text
                    onClicked: view.controller.CancelBuy()
                }
            }
        }
    }
}
