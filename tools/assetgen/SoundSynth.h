#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The game's sound clips, synthesised: 44.1 kHz, 16-bit, mono WAV.
class SoundSynth {
public:
    static constexpr int kRate = 44100;
    // click, tabclick, purchase, coin, error, contract, soundoff, tick, drop, reveal
    static const QStringList& names();
    static QByteArray wav(const QString& name);
};
