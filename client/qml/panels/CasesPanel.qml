import QtQuick
import QtQml.Models
import Casesim.Controllers
import Casesim

// The cases tab: the paged case list and, over the whole screen, the opened
// case (its detail view, the strip with the marker, the confirmation) and the
// drop display. Lies over the whole canvas; the list keeps clear of the tab
// and top bars (listLeft, listTop).
Item {
    id: root
    objectName: "casepan"
    property real listLeft: Theme.size.tabBar
    property real listTop: Theme.size.topBar
    // An opened case is on view (its detail view or its strip, not the drop display): its name and price
    // are on top of the screen.
    readonly property bool caseOnView: visible && opened.visible && !dropDisplay.visible

    // ---- the opened case, over the whole screen ----
    Item {
        id: opened
        anchors.fill: parent
        visible: !caseslist.visible

        // The two views of an opened case: after a paid choice and for a free opening.
        Item {
            objectName: "caseop"
            anchors.fill: parent
            visible: false
            Backdrop {}
        }
        Item {
            objectName: "casesopen"
            anchors.fill: parent
            visible: false
            Backdrop {}
        }

        GameText {
            objectName: "thisguncase"
            x: 48; y: 458
            text: "This kit includes:"
            color: Theme.color.textMuted
            font.pixelSize: Theme.font.small
        }
        // The detail views, by case number. Each is made the first time it shows, or when a look-up
        // asks for one of its widgets ("caseview7/opencasesbut"); in the meantime the item that stands
        // for it carries its name, and the case screen shows and hides that.
        Item {
            id: views
            objectName: "previewPanels"
            anchors.fill: parent
        }
        Instantiator {
            model: Casechoose.viewedCases
            delegate: Deferred {
                required property var modelData
                objectName: "caseview" + modelData.number
                names: [objectName, "casename", "opencasesbut", "caseopen", "rewardbut", "freebut", "oddsbut", "timeto",
                    "previewPanel", modelData.preview, "preview(Clone)", "previewscroll", "previewmore"]
                panelProperties: ({ info: modelData })
                panel: Component { CaseView { visible: true; objectName: "" } }
            }
            onObjectAdded: (index, object) => object.parent = views
        }

        // The strip: slots are copied under "sp", which moves; the marker
        // sits at the middle of the screen.
        Item {
            objectName: "opencasepan"
            anchors.fill: parent
            visible: false

            Rectangle {
                id: band
                x: 0; y: 286
                width: parent.width; height: 148
                color: Theme.color.stripBand
                border.color: Theme.color.stroke
                clip: true
                Row {
                    objectName: "sp"
                    x: 780 - 90 - 4 * 186
                    y: 9
                    spacing: 6
                }
                // The strip fades out at both ends.
                Rectangle {
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                    width: 160
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.color.stripFade }
                        GradientStop { position: 1; color: Theme.color.stripFadeEnd }
                    }
                }
                Rectangle {
                    anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                    width: 160
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: Theme.color.stripFadeEnd }
                        GradientStop { position: 1; color: Theme.color.stripFade }
                    }
                }
            }
            // The marker.
            Rectangle { x: 778; y: 276; width: 4; height: 168; radius: 2; color: Theme.color.accent }
            Canvas {
                x: 766; y: 266; width: 28; height: 188
                onPaint: {
                    const c = getContext("2d")
                    c.fillStyle = Theme.color.accent
                    c.beginPath(); c.moveTo(0, 0); c.lineTo(28, 0); c.lineTo(14, 16); c.closePath(); c.fill()
                    c.beginPath(); c.moveTo(0, 188); c.lineTo(28, 188); c.lineTo(14, 172); c.closePath(); c.fill()
                }
            }
            Item { objectName: "dropcase"; visible: false }

            // While the strip runs nothing else can be pressed.
            MouseArea {
                objectName: "leftpanblock"
                anchors.fill: parent
                visible: false
                hoverEnabled: true
            }
            // ... but the skip: the rest of the spin at once.
            GameButton {
                objectName: "skipbttn"
                anchors { horizontalCenter: parent.horizontalCenter; top: band.bottom; topMargin: 56 }
                visible: false
                width: Math.max(260, implicitWidth)
                icon: "play"
                text: PanelTexts.texts.skip || ""
                onClicked: CaseScript.Skip()
            }
        }

        // The close cross.
        GameButton {
            objectName: "cross"
            x: parent.width - width - Theme.space.l; y: Theme.space.l
            width: Theme.size.button; height: Theme.size.button
            text: "✕"
            fontSize: Theme.font.heading
            visible: false
            onClicked: Casechoose.CloseDrop()
        }

        // The confirmation of a paid opening.
        MouseArea {
            objectName: "blockim2"
            anchors.fill: parent
            visible: false
            Rectangle { anchors.fill: parent; color: Theme.color.shade }
        }
        // It names the case and its price.
        Card {
            objectName: "podtvwin"
            visible: false
            anchors.centerIn: parent
            width: 680; height: 360
            border.color: Theme.color.accent
            border.width: 2
            GameText {
                objectName: "Sure"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 34 }
                width: parent.width - 2 * Theme.space.xl
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 20
                text: "Confirm purchase"
                font.pixelSize: Theme.font.title
                font.bold: true
            }
            Row {
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 100 }
                spacing: Theme.space.l
                Image {
                    width: 120; height: 110
                    source: parent.parent.visible ? (Casechoose.askedCase.art || "") : ""
                    sourceSize.width: 240
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.space.s
                    GameText {
                        objectName: "podtvname"
                        text: Casechoose.askedCase.name || ""
                        font.pixelSize: Theme.font.heading
                        font.bold: true
                    }
                    CoinAmount {
                        textName: "podtvprice"
                        coinSize: 32
                        text: Casechoose.askedCase.price !== undefined ? Casechoose.askedCase.price : ""
                        fontSize: Theme.font.heading
                    }
                }
            }
            Row {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 44 }
                spacing: Theme.space.l
                GameButton { objectName: "podtvYes"; labelName: "Yea"; text: "Yes"; style: "primary"; width: 200; sound: ""; onClicked: Casechoose.Ok() }
                GameButton { objectName: "podtvNo"; labelName: "No"; text: "No"; width: 200; onClicked: Casechoose.cancel() }
                // The odds, once more before the coins go.
                GameButton {
                    objectName: "podtvodds"
                    width: 180
                    icon: "info"
                    text: PanelTexts.texts.odds || ""
                    fontSize: Theme.font.small
                    onClicked: OddsPanel.Open(Casechoose.temp)
                }
            }
        }
    }

    // ---- the case list ----
    Rectangle {
        id: caseslist
        objectName: "caseslist"
        x: root.listLeft; y: root.listTop
        width: root.width - root.listLeft; height: root.height - root.listTop
        color: Theme.color.clear

        Item {
            objectName: "upline"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56
            Rectangle {
                id: rule
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.space.l }
                height: 2
                color: Theme.color.stroke
            }
            // The free-opening countdown sits on the rule, as its label.
            Rectangle {
                anchors { right: rule.right; rightMargin: Theme.space.l; verticalCenter: rule.verticalCenter }
                visible: countdown.text !== ""
                width: countdownRow.width + 2 * Theme.space.m
                height: 40
                radius: height / 2
                color: Theme.color.panelSunken
                border.color: Theme.color.stroke
                Row {
                    id: countdownRow
                    anchors.centerIn: parent
                    spacing: Theme.space.s
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 22
                        height: 22
                        name: "play"
                        color: Theme.color.success
                    }
                    GameText {
                        id: countdown
                        objectName: "timeto"
                        anchors.verticalCenter: parent.verticalCenter
                        color: Theme.color.textMuted
                        font.pixelSize: Theme.font.small
                    }
                }
            }
        }
        Grid {
            id: contentCase
            objectName: "contentCase"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: Theme.space.l
            columns: 3
            spacing: Theme.space.l
        }
        Instantiator {
            model: Casechoose.listedCases
            delegate: CaseCard { required property var modelData; info: modelData }
            onObjectAdded: (index, object) => object.parent = contentCase
        }

        PageArrow { id: caseLeft; objectName: "leftb"; pointsLeft: true; anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: Theme.space.s } onClicked: CasePageManager.GoLeft() }
        PageArrow { id: caseRight; objectName: "rightb"; anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.space.s } onClicked: CasePageManager.GoRight() }
        PageIndicator {
            objectName: "pageindicator"
            anchors { right: parent.right; rightMargin: Theme.space.xs; top: caseRight.bottom; topMargin: Theme.space.s }
            pager: CasePageManager
            leftArrow: caseLeft
            rightArrow: caseRight
        }
    }

    // ---- the drop display, over the whole case screen ----
    DropDisplay { id: dropDisplay; objectName: "dropPan"; anchors.fill: parent; visible: false }

    // ---- the odds of a case, over its detail view and its confirmation, made the first time they show ----
    Deferred {
        objectName: "oddspan"
        names: ["oddspan", "oddspanclose", "oddstier0", "oddstier1", "oddstier2", "oddstier3", "oddstier4", "oddstier5",
            "percent", "oddsstat", "oddsknife", "oddsexpected", "oddsofprice", "oddsrows"]
        panel: Component { CaseOddsPanel { visible: true } }
    }

    component Backdrop: Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.color.backgroundTop }
            GradientStop { position: 1; color: Theme.color.backgroundBottom }
        }
        MouseArea { anchors.fill: parent }  // nothing beneath the opened case is pressed
    }
}
