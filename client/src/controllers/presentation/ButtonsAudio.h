#pragma once

#include <optional>

#include "engine/Audio.h"
#include "engine/Engine.h"

#include <QPointer>
#include <QQuickItem>

// The interface sounds and the sound switch. One audio source plays every effect, so a new effect cuts
// off the one still playing; effects play only while "Sound" is not 0.
class ButtonsAudio : public platform::Behaviour {
    Q_OBJECT
public:
    ButtonsAudio();
    ~ButtonsAudio() override;
    static ButtonsAudio* buttonsAudio;

    void Awake() override;
    // Sound is on at every start; the switch shows the stored state.
    void Start() override;

    Q_INVOKABLE void Sound();
    Q_INVOKABLE void SoundLeft();
    Q_INVOKABLE void Contractaft();
    Q_INVOKABLE void upcoin();
    Q_INVOKABLE void BuyS();
    // The click of the sound switch itself: plays whether sound is on or not.
    Q_INVOKABLE void SoundOff();
    Q_INVOKABLE void SoundError();
    Q_INVOKABLE void SoundDisable();
    Q_INVOKABLE void SoundOn();

    static bool soundIsOn();

    platform::AudioClip Click, BuySom, OffSound, ErrorSound, coinUp, Contract, clicktabs;
    QPointer<QQuickItem> soundonobj, soundoffobj;
    platform::AudioSource* source() const { return source_; }

private slots:
    // The settings panel is made the first time it shows: its switch is taken then, and shows the
    // state in force.
    void panelMade();

private:
    void playIfOn(const platform::AudioClip& clip);
    // The sound switch: the "on" face when on, else the "off" face.
    void showSwitch(bool on);
    std::optional<bool> switchOn_;  // what the switch was last set to show
    platform::AudioSource* source_ = nullptr;
};
