import QtQuick
import Casesim.Controllers
import Casesim.Engine
import Casesim

// The contract screen: ten inventory items of one quality and StatTrack state
// for one item of the next quality. The inventory's own cards are moved here:
// the candidates on the left ("weap-list"), the ten chosen on the right
// ("contract-list"). After the exchange the result panel shows what came out;
// its 3D model is drawn by the inventory's model viewer over the stage (canvas
// x 420, y 150, 720 x 330; the screen itself lies at the canvas's content
// origin, 132, 96).
//
// The exchange puts `blockimage` at child 8, right under the result panel:
// keep eight children before it.
Item {
    id: root
    objectName: "contrpan"

    readonly property real cardScaleCandidates: 0.7
    readonly property real cardScaleContract: 0.45
    // The stage of the result's model, in this screen's coordinates.
    readonly property rect stage: Qt.rect(420 - 132, 150 - 96, 720, 330)

    // Every time the screen opens, the candidates are listed anew.
    onVisibleChanged: if (visible) ContractManager.viewWeap()

    // 0: the background
    Rectangle {
        anchors.fill: parent
        color: Theme.color.page
    }

    // 1: what to do
    Column {
        x: Theme.space.xl
        y: Theme.space.m
        spacing: 2
        GameText {
            objectName: "contrinfo"
            text: "SELECT ELEMENTS FOR EXCHANGE"
            font.pixelSize: Theme.font.body
            font.bold: true
        }
        GameText {
            objectName: "contrinfo2"
            text: "10 ELEMENTS ARE NECESSARY TO EXCHANGE"
            color: Theme.color.textMuted
            font.pixelSize: Theme.font.caption
        }
    }

    // 2: the candidates
    Card {
        objectName: "weapcontent"
        x: Theme.space.l
        y: 92
        width: 740
        height: root.height - y - Theme.space.l
        Flickable {
            anchors { fill: parent; margins: Theme.space.m }
            contentWidth: width
            contentHeight: candidates.height * root.cardScaleCandidates
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.VerticalFlick
            CardGrid {
                id: candidates
                objectName: "weap-list"
                columns: 4
                spacing: Theme.size.cardSpacing
                scale: root.cardScaleCandidates
                transformOrigin: Item.TopLeft
            }
        }
        Icon {
            anchors.centerIn: parent
            visible: candidates.empty
            width: 120
            height: 120
            name: "inventory"
            color: Theme.color.stroke
        }
    }

    // 3: the ten places of the contract, and how many are taken
    Card {
        id: frame
        x: 786
        y: 92
        width: root.width - x - Theme.space.l
        height: 270
        visible: chosen.visible
        GameText {
            x: Theme.space.l
            y: Theme.space.m
            text: chosen.children.length + " / 10"
            color: chosen.children.length === 10 ? Theme.color.accentBright : Theme.color.text
            font.pixelSize: Theme.font.heading
            font.bold: true
        }
        Grid {
            x: chosen.x - frame.x
            y: chosen.y - frame.y
            columns: 5
            spacing: Theme.size.cardSpacing
            scale: root.cardScaleContract
            transformOrigin: Item.TopLeft
            Repeater {
                model: 10
                Rectangle {
                    width: Theme.size.cardWidth
                    height: Theme.size.cardHeight
                    radius: Theme.size.radius
                    color: Theme.color.slotEmpty
                    border.width: 3
                    border.color: Theme.color.stroke
                }
            }
        }
    }

    // 4: the chosen cards, over their places
    Grid {
        id: chosen
        objectName: "contract-list"
        x: frame.x + Theme.space.l
        y: frame.y + 74
        columns: 5
        spacing: Theme.size.cardSpacing
        scale: root.cardScaleContract
        transformOrigin: Item.TopLeft
    }

    // 5: what the contract gives: one item of the next quality
    Rectangle {
        objectName: "anothergun"
        readonly property string firstTag: chosen.children.length > 0 ? chosen.children[0].tag : ""
        readonly property string nextTag: ({ aqua: "blue", blue: "purple", purple: "pink" })[firstTag] || ""
        x: frame.x
        y: frame.y + frame.height + Theme.space.m
        width: 160
        height: 160
        radius: Theme.size.radius
        color: Theme.color.panelSunken
        border.width: 2
        border.color: nextTag !== "" ? Theme.qualityColor(nextTag) : Theme.color.stroke
        GameText {
            anchors.centerIn: parent
            text: "?"
            font.pixelSize: 88
            font.bold: true
            color: parent.nextTag !== "" ? Theme.qualityColor(parent.nextTag) : Theme.color.textDim
        }
    }

    // 6: the exchange, there while ten cards are chosen
    GameButton {
        objectName: "obmen"
        labelName: "obmenbut"
        x: frame.x + 160 + Theme.space.l
        y: frame.y + frame.height + Theme.space.m
        width: frame.width - 160 - Theme.space.l
        height: 160
        style: "primary"
        icon: "contract"
        sound: ""
        fontSize: Theme.font.heading
        text: "Contract"
        visible: false
        onClicked: ContractManager.GoObmen()
    }

    // 7: back to the inventory, nothing exchanged
    GameButton {
        objectName: "back"
        x: root.width - width - Theme.space.l
        y: Theme.space.m
        width: 72
        icon: "inventory"
        onClicked: ContractManager.BackInv()
    }

    // 8: the blocker under the result panel
    BlockImage { objectName: "blockimage" }

    // 9: the result: name line, quality caption, StatTrack sign and collection
    // logo around the stage of its 3D model
    Item {
        objectName: "contractdrop"
        anchors.fill: parent
        visible: false

        Card {
            x: 40
            y: 4
            width: root.width - 80
            height: root.height - 8
            border.color: Theme.color.accentDeep
        }
        GameText {
            objectName: "contrcong"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 10
            text: "Congratulations! You received"
            color: Theme.color.accentBright
            font.pixelSize: Theme.font.small
            font.bold: true
        }
        Rectangle {
            x: root.stage.x
            y: root.stage.y
            width: root.stage.width
            height: root.stage.height
            radius: Theme.size.radius
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.color.stageTop }
                GradientStop { position: 1; color: Theme.color.panelSunken }
            }
            border.width: 1
            border.color: Theme.color.stroke
        }
        Rectangle {
            x: root.stage.x - 180 - Theme.space.l
            y: root.stage.y
            width: 180
            height: 180
            radius: Theme.size.radius
            color: Theme.color.panelSunken
            border.width: 1
            border.color: Theme.color.stroke
            GameImage {
                objectName: "collectimage"
                anchors { fill: parent; margins: 24 }
                Icon { anchors.fill: parent; name: "emblem"; color: Theme.color.textDim }
            }
        }
        StatTrackBadge {
            objectName: "itemStatTrack"
            visible: text !== ""
            x: root.stage.x + root.stage.width + Theme.space.l
            y: root.stage.y
            fontSize: Theme.font.small
        }
        GameText {
            objectName: "namedrop"
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.stage.y + root.stage.height + Theme.space.m
            width: 900
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.pixelSize: Theme.font.title
            font.bold: true
        }
        GameText {
            objectName: "qualitydrop"
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.stage.y + root.stage.height + 66
            color: Theme.color.accent
            font.pixelSize: Theme.font.small
            font.bold: true
        }
        GameButton {
            objectName: "okcontract"
            labelName: "okbut"
            anchors.horizontalCenter: parent.horizontalCenter
            y: root.height - height - 22
            width: 280
            style: "primary"
            text: "Ok"
            onClicked: {
                ContractManager.BackInv()
                ContractManager.Advert()
            }
        }
    }
}
