import QtQuick
import Casesim.Controllers
import Casesim

// The settings tab: the sound switch, the interface language and the player id.
Item {
    id: root
    objectName: "settingspan"

    Card {
        id: card
        anchors.centerIn: parent
        width: 1000
        height: column.height + 2 * Theme.space.l

        Column {
            id: column
            x: Theme.space.xl
            y: Theme.space.l
            width: parent.width - 2 * Theme.space.xl

            // ---- sound ----
            SettingRow {
                icon: "sound"
                labelName: "sound"
                label: "Sound:"
                // On: "ON" lit, "OFF" switches off. Off: the other way round. Either press clicks.
                Item {
                    width: 360
                    height: Theme.size.touch
                    Row {
                        objectName: "soundonobj"
                        anchors.fill: parent
                        spacing: Theme.space.s
                        SoundChoice {
                            objectName: "On"
                            lit: true
                            text: "ON"
                            onClicked: ButtonsAudio.SoundOff()
                        }
                        SoundChoice {
                            objectName: "Off"
                            text: "OFF"
                            onClicked: {
                                ButtonsAudio.SoundDisable()
                                ButtonsAudio.SoundOff()
                            }
                        }
                    }
                    Row {
                        objectName: "soundoffobj"
                        anchors.fill: parent
                        spacing: Theme.space.s
                        visible: false
                        SoundChoice {
                            objectName: "On2"
                            text: "ON"
                            onClicked: {
                                ButtonsAudio.SoundOn()
                                ButtonsAudio.SoundOff()
                            }
                        }
                        SoundChoice {
                            objectName: "Off2"
                            lit: true
                            text: "OFF"
                            onClicked: ButtonsAudio.SoundOff()
                        }
                    }
                }
            }

            // ---- language ----
            SettingRow {
                last: true
                icon: "language"
                labelName: "language"
                label: "Language"
                GameDropdown {
                    objectName: "langdrop"
                    width: 360
                    captionName: "dropcur"
                    caption: "English"
                    entries: [
                        { name: "Russian", text: "Русский", run: function () { LokalizationManager.Russian() } },
                        { name: "English", text: "English", run: function () { LokalizationManager.English() } },
                        { name: "Chinese", text: "中文", also: ["中国"], run: function () { LokalizationManager.Chinese() } },
                        { name: "Korean", text: "한국어", run: function () { LokalizationManager.Korean() } },
                        { name: "Japanese", text: "日本語", run: function () { LokalizationManager.Japanese() } },
                        { name: "Spanish", text: "Español", also: ["Espanhol"], run: function () { LokalizationManager.Spanish() } },
                        { name: "Portuguese", text: "Português", run: function () { LokalizationManager.Portuguese() } },
                        { name: "French", text: "Français", also: ["Le français"], run: function () { LokalizationManager.French() } },
                        { name: "German", text: "Deutsch", run: function () { LokalizationManager.German() } }
                    ]
                }
            }

            // ---- the player id, and leaving the game ----
            Item {
                width: parent.width
                height: Theme.size.button + Theme.space.xl
                IdReveal {
                    suffix: "3"
                    anchors { left: parent.left; bottom: parent.bottom }
                    width: 520
                }
                // The game's version and build, beside the quit control.
                GameText {
                    objectName: "versionline"
                    anchors { right: quit.left; rightMargin: Theme.space.l; verticalCenter: quit.verticalCenter }
                    text: MainMenu.versionLine(LokalizationManager.language)
                    color: Theme.color.textDim
                    font.pixelSize: Theme.font.caption
                }
                GameButton {
                    id: quit
                    objectName: "quitbut"
                    anchors { right: parent.right; bottom: parent.bottom }
                    width: Theme.size.button
                    icon: "power"
                    tint: Theme.color.danger
                    onClicked: MainMenu.AskQuit()
                }
            }
        }
    }

    // One half of the sound switch: lit for the state in force. The handlers play the click themselves.
    component SoundChoice: GameButton {
        property bool lit: false
        width: (parent.width - (parent as Row).spacing) / 2
        height: parent.height
        style: lit ? "primary" : "secondary"
        tint: lit ? Theme.color.textOnAccent : Theme.color.textMuted
        sound: ""
    }
}
