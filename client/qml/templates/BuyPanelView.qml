import QtQuick
import Casesim.Controllers
import Casesim

// What an open buy panel of a shop card shows: the large picture, the name
// line and caption, the unit price, the quantity (1 to 20: minus, the field,
// plus), the total and the buy and cancel controls.
Card {
    id: panel
    property ItemHolder holder
    property Buybutton buy
    property string tag: "simple"
    property string price
    property url picture        // the large picture, or the card's own where there is none
    property var quantity  // the panel's quantity text (its `text`)
    readonly property color qualityColor: Theme.qualityColor(tag)

    border.color: Qt.darker(qualityColor, 1.4)

    // Nothing under the panel is pressed through it.
    MouseArea { anchors.fill: parent; onWheel: (wheel) => wheel.accepted = true }

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 2 }
        height: 6
        radius: 3
        color: panel.qualityColor
    }

    // The large picture.
    Rectangle {
        id: stage
        x: Theme.space.xl; y: Theme.space.xl
        width: 480; height: 400
        radius: Theme.size.radius
        border.width: 1
        border.color: Theme.color.stroke
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.darker(panel.qualityColor, 4.0) }
            GradientStop { position: 1; color: Theme.color.panelSunken }
        }
        GameImage {
            objectName: "bigpicture"
            anchors { fill: parent; margins: Theme.space.l }
            source: panel.picture
        }
        StatTrackBadge {
            visible: text !== ""
            anchors { left: parent.left; top: parent.top; margins: Theme.space.m }
            text: panel.holder.itemStat
        }
        GameImage {
            anchors { right: parent.right; top: parent.top; margins: Theme.space.m }
            width: 64; height: 64
            source: panel.holder.collectImageSource
        }
    }

    Column {
        x: stage.x + stage.width + Theme.space.xl
        y: Theme.space.xl
        width: panel.width - x - Theme.space.xl
        spacing: Theme.space.m

        GameText {
            objectName: "buytitle"
            width: parent.width
            text: panel.holder.namedrop
            font.pixelSize: Theme.font.heading
            font.bold: true
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        GameText {
            width: parent.width
            text: panel.holder.collection
            color: Qt.lighter(panel.qualityColor, 1.25)
            font.pixelSize: Theme.font.small
            font.bold: true
        }
        CoinAmount {
            coinSize: 30
            text: panel.price
            color: Theme.color.accentBright
            fontSize: Theme.font.body
        }
        Item { width: 1; height: Theme.space.s }

        // The quantity.
        Row {
            spacing: Theme.space.m
            GameButton {
                objectName: "buyminus"
                width: Theme.size.button
                text: "−"
                fontSize: Theme.font.title
                sound: ""
                onClicked: panel.buy.MinusWeap(false)
            }
            GameField {
                objectName: "quantity"
                width: 120
                height: Theme.size.button
                horizontalAlignment: TextInput.AlignHCenter
                font.pixelSize: Theme.font.heading
                font.bold: true
                inputMethodHints: Qt.ImhDigitsOnly
                maximumLength: 4
                text: panel.quantity ? panel.quantity.text : ""
                onTextEdited: {
                    panel.quantity.text = text
                    panel.buy.DelNull()
                }
            }
            GameButton {
                objectName: "buyplus"
                width: Theme.size.button
                text: "+"
                fontSize: Theme.font.title
                sound: ""
                onClicked: panel.buy.PlusWeap()
            }
        }

        // The total.
        Rectangle {
            width: parent.width
            height: 64
            radius: 32
            color: Theme.color.panelSunken
            border.width: 1
            border.color: Theme.color.accentDeep
            Row {
                anchors.centerIn: parent
                spacing: Theme.space.m
                GameText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "="
                    color: Theme.color.textMuted
                    font.pixelSize: Theme.font.heading
                }
                Coin { width: 38; height: 38; anchors.verticalCenter: parent.verticalCenter }
                GameText {
                    objectName: "buytotal"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.buy.cost
                    color: Theme.color.accentBright
                    font.pixelSize: Theme.font.heading
                    font.bold: true
                }
            }
        }
    }

    Row {
        anchors { right: parent.right; bottom: parent.bottom; margins: Theme.space.xl }
        spacing: Theme.space.l
        GameButton {
            objectName: "buycancel"
            width: 240
            text: panel.holder.TempText2
            onClicked: panel.holder.CancelBuy()
        }
        GameButton {
            objectName: "buyknife"
            width: 300
            style: "primary"
            sound: ""
            text: panel.holder.TempText
            onClicked: panel.buy.BuyKnife()
        }
    }
}
