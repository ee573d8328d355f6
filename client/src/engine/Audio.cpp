/*
 * Plays clips through Qt sound effects that each source creates on demand and keeps. The record of
 * plays and the silence switch are shared by all sources, and a play is recorded before the switch
 * is checked, so silenced runs give the same record.
 */
#include "Audio.h"

#include "core/Resources.h"

#include <QSoundEffect>

namespace platform {

namespace {
QStringList& record() {
    static QStringList played;
    return played;
}
bool& silence() {
    static bool on = false;
    return on;
}
}  // namespace

AudioClip AudioClip::named(const QString& name) {
    return AudioClip{name, Resources::url(QStringLiteral("sounds/") + name + QStringLiteral(".wav"))};
}

AudioSource::AudioSource(QObject* parent) : QObject(parent) {}

void AudioSource::play() {
    // A source without a clip neither plays nor adds to the record.
    if (clip_.isNull()) return;
    record().append(clip_.name);
    if (silence()) return;
    if (playing_) playing_->stop();
    if (QSoundEffect* e = effectFor(clip_)) {
        e->setVolume(volume_);
        e->play();
        playing_ = e;
    }
}

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (playing_) playing_->setVolume(volume_);
}

// Effects are kept by clip name: a later clip of the same name but another URL still plays the
// first one's file.
QSoundEffect* AudioSource::effectFor(const AudioClip& clip) {
    if (QSoundEffect* e = effects_.value(clip.name)) return e;
    auto* e = new QSoundEffect(this);
    e->setSource(clip.url);
    effects_.insert(clip.name, e);
    return e;
}

QStringList AudioSource::played() { return record(); }
void AudioSource::clearPlayed() { record().clear(); }
void AudioSource::setSilent(bool s) { silence() = s; }
bool AudioSource::silent() { return silence(); }

}  // namespace platform
