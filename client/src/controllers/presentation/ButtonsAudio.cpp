/*
 * Plays the interface sounds and keeps the two faces of the sound switch in step with the stored
 * setting. The setting is read from the preferences at each effect, so a change takes hold with
 * the next one. The faces may sit in a panel that is not made yet: showSwitch remembers the state,
 * and panelMade applies it once a deferred panel has loaded.
 */
#include "ButtonsAudio.h"

#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace ui = platform::ui;
using platform::keys::kSound;

ButtonsAudio* ButtonsAudio::buttonsAudio = nullptr;

// The game's clips, Resources/sounds/<name>.wav.
ButtonsAudio::ButtonsAudio()
    : Click(platform::AudioClip::named(QStringLiteral("click"))),
      BuySom(platform::AudioClip::named(QStringLiteral("purchase"))),
      OffSound(platform::AudioClip::named(QStringLiteral("soundoff"))),
      ErrorSound(platform::AudioClip::named(QStringLiteral("error"))),
      coinUp(platform::AudioClip::named(QStringLiteral("coin"))),
      Contract(platform::AudioClip::named(QStringLiteral("contract"))),
      clicktabs(platform::AudioClip::named(QStringLiteral("tabclick"))),
      source_(new platform::AudioSource(this)) {
    buttonsAudio = this;
}

ButtonsAudio::~ButtonsAudio() {
    if (buttonsAudio == this)
        buttonsAudio = nullptr;
}

void ButtonsAudio::Awake() {
    // The switch's panel may be made already; otherwise the switch is taken when it is.
    auto& scene = platform::Scene::current();
    // Nothing is shown by panelMade until Start has read the stored setting.
    switchOn_.reset();
    // value(0) gives null when nothing is found, and panelMade tries again later.
    soundonobj = scene.findAll(QStringLiteral("soundonobj")).value(0);
    soundoffobj = scene.findAll(QStringLiteral("soundoffobj")).value(0);
    // The unique connection keeps a repeated Awake from calling panelMade twice per load.
    for (QQuickItem* loader : scene.findAll(QStringLiteral("deferred")))
        connect(loader, SIGNAL(loaded()), this, SLOT(panelMade()), Qt::UniqueConnection);
}

void ButtonsAudio::panelMade() {
    auto& scene = platform::Scene::current();
    // Runs for any deferred panel, so a face already held is kept.
    if (!soundonobj)
        soundonobj = scene.findAll(QStringLiteral("soundonobj")).value(0);
    if (!soundoffobj)
        soundoffobj = scene.findAll(QStringLiteral("soundoffobj")).value(0);
    if (switchOn_)
        showSwitch(*switchOn_);
}

void ButtonsAudio::Start() {
    auto& prefs = platform::prefs();
    if (!prefs.hasKey(kSound))
        prefs.setInt(kSound, 1);
    // Any other stored value leaves the switch as the layout has it.
    const int sound = prefs.getInt(kSound);
    if (sound == 0 || sound == 1)
        showSwitch(sound == 1);
    buttonsAudio = this;
}

bool ButtonsAudio::soundIsOn() {
    // Any value but 0 counts as on: a stored 2 plays effects, though Start leaves the switch
    // alone.
    return platform::prefs().getInt(kSound) != 0;
}

void ButtonsAudio::playIfOn(const platform::AudioClip& clip) {
    if (soundIsOn())
        source_->playClip(clip);
}

void ButtonsAudio::Sound() {
    playIfOn(Click);
}
void ButtonsAudio::SoundLeft() {
    playIfOn(clicktabs);
}
void ButtonsAudio::Contractaft() {
    playIfOn(Contract);
}
void ButtonsAudio::upcoin() {
    playIfOn(coinUp);
}
void ButtonsAudio::SoundError() {
    playIfOn(ErrorSound);
}

// The purchase sound is quieter, and every effect after it keeps that volume.
void ButtonsAudio::BuyS() {
    if (!soundIsOn())
        return;
    // The volume belongs to the one source that all effects share.
    source_->setVolume(0.4f);
    source_->playClip(BuySom);
}

void ButtonsAudio::SoundOff() {
    source_->playClip(Click);
}

void ButtonsAudio::SoundDisable() {
    platform::prefs().setInt(kSound, 0);
    showSwitch(false);
}

void ButtonsAudio::SoundOn() {
    platform::prefs().setInt(kSound, 1);
    showSwitch(true);
}

void ButtonsAudio::showSwitch(bool on) {
    // Recorded even while the faces are missing, for panelMade to use.
    switchOn_ = on;
    ui::setShown(soundonobj, on);
    ui::setShown(soundoffobj, !on);
}
