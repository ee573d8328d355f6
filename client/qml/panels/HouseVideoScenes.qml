pragma ComponentBehavior: Bound
import QtQuick
import Casesim

// The three scenes of a house video (HouseVideoPanel), made while the video plays and let go when it
// ends: the case's cover with its best items, a strip of its items racing to a stop under the
// marker, and a coin rain, on the time the video has played (`scenes.video.f`, `scenes.video.t`).
Item {
    id: scenes
    required property HouseVideoPanel video

    // Light rays turning behind the case, in the first and last scene.
    Item {
        id: rays
        x: scene3.opacity > 0.5 ? 780 : 470
        y: scene3.opacity > 0.5 ? 300 : 380
        opacity: Math.max(scene1.opacity, scene3.opacity) * 0.9
        rotation: scenes.video.t * 14
        Repeater {
            model: 14
            Rectangle {
                required property int index
                width: 900
                height: 46
                x: 0
                y: -height / 2
                transformOrigin: Item.Left
                rotation: index * (360 / 14)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Theme.video.ray }
                    GradientStop { position: 1; color: Theme.video.rayEnd }
                }
            }
        }
    }

    // ---- scene 1: the case and its best items ----
    Item {
        id: scene1
        anchors.fill: parent
        opacity: 1 - scenes.video.phase(0.30, 0.36)
        visible: opacity > 0

        Image {
            id: cover
            x: 470 - width / 2
            y: 380 - height / 2 + Math.sin(scenes.video.t * 2.2) * 10
            width: 440
            height: 440
            source: scenes.video.clip.art || ""
            fillMode: Image.PreserveAspectFit
            mipmap: true
            scale: 0.65 + 0.35 * scenes.video.easeOut(scenes.video.phase(0, 0.12))
        }
        Column {
            x: 780
            y: 150
            width: 700
            spacing: Theme.space.m
            opacity: scenes.video.phase(0.04, 0.12)
            GameText {
                width: parent.width
                text: scenes.video.clip.headline || ""
                font.pixelSize: 64
                font.bold: true
                color: Theme.color.accentBright
                wrapMode: Text.Wrap
            }
            GameText {
                width: parent.width
                text: scenes.video.clip.name || ""
                font.pixelSize: Theme.font.display
                font.bold: true
                elide: Text.ElideRight
            }
            CoinAmount {
                spacing: Theme.space.s + 4
                visible: scenes.video.clip.free !== undefined
                coinSize: 44
                text: scenes.video.clip.free ? (scenes.video.clip.freeLabel || "") : String(scenes.video.clip.price || "")
                fontSize: Theme.font.title
            }
            Item { width: 1; height: Theme.space.s }
            Row {
                spacing: Theme.space.m
                Repeater {
                    model: scenes.video.clip.showcase || []
                    ItemCard {
                        id: showcaseCard
                        required property var modelData
                        required property int index
                        picture: modelData.url
                        tag: modelData.tag
                        width: 124
                        height: 100
                        opacity: scenes.video.phase(0.10 + index * 0.025, 0.14 + index * 0.025)
                        transform: Translate { y: 40 * (1 - scenes.video.easeOut(scenes.video.phase(0.10 + showcaseCard.index * 0.025, 0.16 + showcaseCard.index * 0.025))) }
                    }
                }
            }
        }
    }

    // ---- scene 2: the strip races to a stop ----
    Item {
        id: scene2
        anchors.fill: parent
        opacity: scenes.video.phase(0.30, 0.36) * (1 - scenes.video.phase(0.64, 0.70))
        visible: opacity > 0
        readonly property real travel: scenes.video.easeOut(scenes.video.phase(0.34, 0.60))
        readonly property real restX: 780 - 90 - scenes.video.stopAt * 186
        readonly property real startX: restX + scenes.video.lap.length * 186
        readonly property string stopTag: (scenes.video.strip[scenes.video.stopAt] || {}).tag || ""

        GameText {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 150
            text: scenes.video.clip.stripLine || ""
            font.pixelSize: Theme.font.display
            font.bold: true
        }
        Rectangle {
            x: 0
            y: 250
            width: parent.width
            height: 168
            color: Theme.video.stripBand
            border.color: Theme.video.stripBorder
            clip: true
            Row {
                x: scene2.startX + (scene2.restX - scene2.startX) * scene2.travel
                y: 19
                spacing: 6
                Repeater {
                    model: scenes.video.strip
                    ItemCard {
                        required property var modelData
                        required property int index
                        picture: modelData.url
                        tag: modelData.tag
                        width: 180
                        height: 130
                        glow: index === scenes.video.stopAt && scene2.travel >= 1
                    }
                }
            }
        }
        Rectangle { x: 778; y: 238; width: 4; height: 192; radius: 2; color: Theme.color.accent }
        GameText {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 460
            opacity: scene2.travel >= 1 ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
            text: scene2.stopTag === "pink" ? "★ ★ ★" : "★ ★"
            font.pixelSize: Theme.font.display
            color: Theme.qualityColor(scene2.stopTag || "pink")
        }
    }

    // ---- scene 3: the free opening and the coin rain ----
    Item {
        id: scene3
        anchors.fill: parent
        opacity: scenes.video.phase(0.64, 0.70)
        visible: opacity > 0

        // The coins fall at their own pace from their own places (fixed per coin, so every run of the
        // clip looks the same).
        Repeater {
            model: 34
            Coin {
                required property int index
                readonly property real seed: (index * 7919) % 1000 / 1000
                readonly property real speed: 260 + 240 * ((index * 104729) % 1000 / 1000)
                width: 36 + 28 * seed
                height: width
                x: (index * 263 + 41) % 1520
                y: ((scenes.video.t - scenes.video.len * 0.64) * speed + seed * 760) % 820 - 90
                rotation: Math.sin(scenes.video.t * 3 + index) * 25
            }
        }

        Image {
            x: 780 - width / 2
            y: 300 - height / 2
            width: 330
            height: 330
            source: scenes.video.clip.art || ""
            fillMode: Image.PreserveAspectFit
            mipmap: true
            scale: 1 + 0.05 * Math.sin(scenes.video.t * 5)
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 440
            width: freeLabel.implicitWidth + 2 * Theme.space.xl
            height: 84
            radius: 42
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.video.freeTop }
                GradientStop { position: 1; color: Theme.video.freeBottom }
            }
            GameText {
                id: freeLabel
                anchors.centerIn: parent
                text: scenes.video.clip.freeLabel || ""
                font.pixelSize: 52
                font.bold: true
                font.letterSpacing: 4
                color: Theme.color.textBright
            }
        }
        GameText {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 552
            width: 1200
            horizontalAlignment: Text.AlignHCenter
            text: scenes.video.clip.rewardLine || ""
            font.pixelSize: Theme.font.title
            font.bold: true
            wrapMode: Text.Wrap
        }
    }

    // One item picture on its quality's colour, like a slot of the game's strip.
    component ItemCard: Rectangle {
        id: card
        property url picture
        property string tag: "simple"
        property bool glow: false
        readonly property color quality: Theme.qualityColor(tag)
        radius: 10
        border.width: glow ? 4 : 2
        border.color: glow ? Theme.color.accentBright : Qt.darker(quality, 1.4)
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.darker(card.quality, 3.2) }
            GradientStop { position: 0.75; color: Theme.video.cardBottom }
        }
        Image {
            anchors.fill: parent
            anchors.margins: 8
            anchors.bottomMargin: 14
            source: card.picture
            fillMode: Image.PreserveAspectFit
            mipmap: true
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 4 }
            height: 6
            radius: 3
            color: card.quality
        }
    }
}
