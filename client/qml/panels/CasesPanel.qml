import QtQuick
import QtQml.Models
import Casesim.Controllers
import "../templates"

// The cases tab: the paged case list and, over the whole screen, the opened
// case (its detail view, the strip with the marker, the confirmation) and the
// drop display. Lies over the whole canvas; the list keeps clear of the tab
// and top bars (listLeft, listTop).
Item {
    id: root
    objectName: "casepan"
    property real listLeft: 200
    property real listTop: 96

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

        Text {
            objectName: "thisguncase"
            x: 48; y: 462
            text: "This kit includes:"
            color: "#c9d0e6"
            font.pixelSize: 24
            font.family: "Noto Sans CJK SC"
        }
        // The detail views, by case number.
        Item {
            id: views
            objectName: "previewPanels"
            anchors.fill: parent
        }
        Instantiator {
            model: Casechoose.viewedCases
            delegate: CaseView { info: modelData }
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
                color: "#0d1019"
                border.color: "#262d44"
                clip: true
                Row {
                    objectName: "sp"
                    x: 780 - 90 - 4 * 186
                    y: 9
                    spacing: 6
                }
                Rectangle {
                    anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                    width: 160
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#ee0d1019" }
                        GradientStop { position: 1; color: "#000d1019" }
                    }
                }
                Rectangle {
                    anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                    width: 160
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "#000d1019" }
                        GradientStop { position: 1; color: "#ee0d1019" }
                    }
                }
            }
            // The marker.
            Rectangle { x: 778; y: 276; width: 4; height: 168; color: "#ffc83d"; radius: 2 }
            Canvas {
                x: 766; y: 266; width: 28; height: 188
                onPaint: {
                    var c = getContext("2d");
                    c.fillStyle = "#ffc83d";
                    c.beginPath(); c.moveTo(0, 0); c.lineTo(28, 0); c.lineTo(14, 16); c.closePath(); c.fill();
                    c.beginPath(); c.moveTo(0, 188); c.lineTo(28, 188); c.lineTo(14, 172); c.closePath(); c.fill();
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
        }

        // The close cross.
        Rectangle {
            objectName: "cross"
            signal clicked()
            x: parent.width - 96; y: 24
            width: 72; height: 72
            radius: 36
            color: crossArea.pressed ? "#3a4260" : "#272d42"
            border.color: "#4a5478"
            visible: false
            Text { anchors.centerIn: parent; text: "✕"; color: "#e6e9f2"; font.pixelSize: 34 }
            MouseArea { id: crossArea; anchors.fill: parent; onClicked: parent.clicked() }
            onClicked: Casechoose.CloseDrop()
        }

        // The confirmation of a paid opening.
        MouseArea {
            objectName: "blockim2"
            anchors.fill: parent
            visible: false
            Rectangle { anchors.fill: parent; color: "#a0000000" }
        }
        Rectangle {
            objectName: "podtvwin"
            visible: false
            anchors.centerIn: parent
            width: 620; height: 300
            radius: 22
            color: "#1d2233"
            border.color: "#f0a81c"
            border.width: 2
            Text {
                objectName: "Sure"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 50 }
                text: "Confirm purchase"
                color: "#f2f4fa"
                font.pixelSize: 36
                font.bold: true
                font.family: "Noto Sans CJK SC"
            }
            Row {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 44 }
                spacing: 30
                DialogButton { objectName: "podtvYes"; labelName: "Yea"; label: "Yes"; accent: true; onClicked: Casechoose.Ok() }
                DialogButton { objectName: "podtvNo"; labelName: "No"; label: "No"; onClicked: Casechoose.cancel() }
            }
        }
    }

    // ---- the case list ----
    Rectangle {
        id: caseslist
        objectName: "caseslist"
        x: root.listLeft; y: root.listTop
        width: root.width - root.listLeft; height: root.height - root.listTop
        color: "#131724"

        Item {
            objectName: "upline"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 24 } height: 2; color: "#2a3150" }
            Text {
                objectName: "timeto"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 28 }
                color: "#9aa3bd"
                font.pixelSize: 20
                font.family: "Noto Sans CJK SC"
            }
        }
        Grid {
            id: contentCase
            objectName: "contentCase"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 24
            columns: 3
            spacing: 24
        }
        Instantiator {
            model: Casechoose.listedCases
            delegate: CaseCard { info: modelData }
            onObjectAdded: (index, object) => object.parent = contentCase
        }

        ArrowButton { objectName: "leftb"; pointsLeft: true; anchors { left: parent.left; verticalCenter: parent.verticalCenter; leftMargin: 8 } onClicked: CasePageManager.GoLeft() }
        ArrowButton { objectName: "rightb"; anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: 8 } onClicked: CasePageManager.GoRight() }
    }

    // ---- the drop display, over the whole case screen ----
    DropDisplay { objectName: "dropPan"; anchors.fill: parent; visible: false }

    component Backdrop: Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#1a1f31" }
            GradientStop { position: 1; color: "#0a0c13" }
        }
        MouseArea { anchors.fill: parent }  // nothing beneath the opened case is pressed
    }
    component DialogButton: Rectangle {
        property string label
        property string labelName
        property bool accent: false
        signal clicked()
        width: 220; height: 76
        radius: 16
        color: accent ? (ma.pressed ? "#c98a12" : "#f0a81c") : (ma.pressed ? "#3a4260" : "#2c3350")
        Text {
            objectName: parent.labelName
            anchors.centerIn: parent
            text: parent.label
            color: parent.accent ? "#1b1400" : "#f2f4fa"
            font.pixelSize: 28
            font.bold: true
            font.family: "Noto Sans CJK SC"
        }
        MouseArea { id: ma; anchors.fill: parent; onClicked: parent.clicked() }
    }
    component ArrowButton: Rectangle {
        property bool pointsLeft: false
        signal clicked()
        width: 64; height: 120
        radius: 16
        color: arrowArea.pressed ? "#3a4260" : "#242a40"
        Text { anchors.centerIn: parent; text: parent.pointsLeft ? "‹" : "›"; color: "#e6e9f2"; font.pixelSize: 64 }
        MouseArea { id: arrowArea; anchors.fill: parent; onClicked: parent.clicked() }
    }
}
