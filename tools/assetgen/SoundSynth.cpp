/*
 * Builds each clip from a recipe chosen by name. wav makes a silent buffer of the clip's full
 * length, mixes struck tones, filtered noise and sweeps into it, and hands it to encode, which
 * sets the loudness and wraps the samples as a WAV file. The generators add to what is already
 * there, so layers may overlap and their order does not matter to the ear. The buffer must be
 * sized first, because none of them makes it longer.
 */
#include "SoundSynth.h"

#include "Rng.h"

#include <QtEndian>
#include <cmath>
#include <vector>

namespace {

using Buffer = std::vector<double>;

Buffer silence(double seconds) {
    return Buffer(static_cast<std::size_t>(seconds * SoundSynth::kRate), 0.0);
}

// A struck tone: a few partials under an exponential decay, with a short attack so it never clicks.
void tone(Buffer& b, double at, double freq, double length, double gain, double decay, double bright = 0.3) {
    const std::size_t start = static_cast<std::size_t>(at * SoundSynth::kRate);
    const std::size_t n = static_cast<std::size_t>(length * SoundSynth::kRate);
    // The second bound cuts a tone at the end of the buffer. The last note of "coin" starts at
    // 0.21 s and lasts 0.5 s, so about 10 ms of it fall outside the 0.7 s clip.
    for (std::size_t i = 0; i < n && start + i < b.size(); ++i) {
        const double t = static_cast<double>(i) / SoundSynth::kRate;
        // The attack climbs from 0 to full level in 4 ms, about 176 samples, while the decay
        // already runs.
        const double env = std::min(1.0, t / 0.004) * std::exp(-t * decay);
        const double w = 2 * M_PI * freq * t;
        // The octave partial is multiplied by the decay a second time and so dies twice as fast,
        // leaving a bright strike and a duller tail. The factor 3.01 keeps the third partial
        // slightly out of tune with the fundamental.
        b[start + i] +=
            gain * env *
            (std::sin(w) + bright * std::sin(2 * w) * std::exp(-t * decay) + 0.12 * std::sin(3.01 * w));
    }
}

// Filtered noise with an envelope (clicks, whooshes).
void noise(Buffer& b, double at, double length, double gain, double decay, double smooth,
           std::uint64_t seed) {
    Rng rng(seed);
    const std::size_t start = static_cast<std::size_t>(at * SoundSynth::kRate);
    const std::size_t n = static_cast<std::size_t>(length * SoundSynth::kRate);
    double lp = 0;
    for (std::size_t i = 0; i < n && start + i < b.size(); ++i) {
        const double t = static_cast<double>(i) / SoundSynth::kRate;
        // One-pole low-pass: lp moves by the fraction smooth towards each new random value. A
        // smooth of 1 would pass the noise unchanged; the 0.02 in "reveal" leaves little but a low
        // rumble.
        lp += (rng.range(-1, 1) - lp) * smooth;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t * decay);
        b[start + i] += gain * env * lp;
    }
}

// A rising swept tone.
void sweep(Buffer& b, double at, double f0, double f1, double length, double gain) {
    const std::size_t start = static_cast<std::size_t>(at * SoundSynth::kRate);
    const std::size_t n = static_cast<std::size_t>(length * SoundSynth::kRate);
    double phase = 0;
    for (std::size_t i = 0; i < n && start + i < b.size(); ++i) {
        const double x = static_cast<double>(i) / n;
        // The pitch moves by equal ratios, not equal steps in hertz: from 110 to 220 it is about
        // 156 at half time. Both frequencies must be above zero.
        const double f = f0 * std::pow(f1 / f0, x);
        // Phase is summed sample by sample because the frequency changes; computing it as
        // frequency times time would sweep past f1.
        phase += 2 * M_PI * f / SoundSynth::kRate;
        // The half sine starts at zero and returns close to it, so a sweep needs no separate
        // attack.
        const double env = std::sin(M_PI * x) * (1 - 0.3 * x);
        b[start + i] += gain * env * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
}

QByteArray encode(const Buffer& in, double peak) {
    // normalise, then fade the last few milliseconds to silence
    double m = 1e-9;
    // The loudest sample ends up at peak, so the gains in the recipes only balance layers against
    // each other. The tiny starting value of m keeps an all-zero buffer from dividing by zero.
    for (double v : in)
        m = std::max(m, std::abs(v));
    // 220 samples, about 5 ms, or the whole buffer if it is shorter. The factor falls from 1 to
    // 1/220 at the last sample, which hides tones that were cut off.
    const std::size_t fade = std::min<std::size_t>(in.size(), SoundSynth::kRate / 200);
    QByteArray pcm;
    pcm.reserve(static_cast<qsizetype>(in.size() * 2));
    for (std::size_t i = 0; i < in.size(); ++i) {
        double v = in[i] / m * peak;
        if (i + fade >= in.size())
            v *= static_cast<double>(in.size() - i) / fade;
        // With peak 0.5 the loudest sample becomes 16384. WAV stores little-endian values, so they
        // are converted before their bytes are copied.
        const qint16 s = qToLittleEndian(static_cast<qint16>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
        pcm.append(reinterpret_cast<const char*>(&s), 2);
    }
    QByteArray out;
    auto u32 = [&](quint32 v) {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&v), 4);
    };
    auto u16 = [&](quint16 v) {
        v = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&v), 2);
    };
    out.append("RIFF");
    // The RIFF size leaves out its own first 8 bytes, so it is the rest of the 44-byte header plus
    // the data: one second of sound has 88200 data bytes and gives 88236.
    u32(static_cast<quint32>(36 + pcm.size()));
    out.append("WAVEfmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(SoundSynth::kRate);
    u32(SoundSynth::kRate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(static_cast<quint32>(pcm.size()));
    out.append(pcm);
    return out;
}

}  // namespace

const QStringList& SoundSynth::names() {
    // Each name here has a branch in wav; a new one needs its own too, or it gets the fallback
    // beep.
    static const QStringList n = {"click",    "tabclick", "purchase", "coin", "error",
                                  "contract", "soundoff", "tick",     "drop", "reveal"};
    return n;
}

QByteArray SoundSynth::wav(const QString& name) {
    Buffer b;
    // Stays in force for the recipes that set no peak of their own.
    double peak = 0.5;
    if (name == "click") {
        b = silence(0.07);
        noise(b, 0, 0.01, 0.6, 400, 0.5, 11);
        tone(b, 0, 1900, 0.06, 0.7, 70, 0.2);
    } else if (name == "tabclick") {
        b = silence(0.09);
        noise(b, 0, 0.012, 0.4, 300, 0.3, 12);
        tone(b, 0, 1180, 0.08, 0.8, 55, 0.25);
        tone(b, 0.012, 1770, 0.06, 0.3, 70, 0.1);
        peak = 0.42;
    } else if (name == "soundoff") {
        b = silence(0.08);
        tone(b, 0, 900, 0.07, 0.8, 60, 0.2);
        tone(b, 0.02, 600, 0.06, 0.6, 60, 0.2);
        peak = 0.4;
    } else if (name == "tick") {
        // a small wood-block tick: short and soft, it plays once per slot
        b = silence(0.035);
        noise(b, 0, 0.006, 0.5, 700, 0.6, 13);
        tone(b, 0, 2600, 0.03, 0.6, 160, 0.1);
        tone(b, 0, 1300, 0.03, 0.4, 120, 0.1);
        peak = 0.35;
    } else if (name == "purchase") {
        b = silence(0.45);
        tone(b, 0, 1318.5, 0.3, 0.7, 12, 0.3);      // E6
        tone(b, 0.09, 1975.5, 0.35, 0.7, 10, 0.3);  // B6
        noise(b, 0, 0.02, 0.15, 200, 0.4, 14);
    } else if (name == "coin") {
        b = silence(0.7);
        const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};  // C6 E6 G6 C7
        for (int i = 0; i < 4; ++i)
            tone(b, i * 0.07, notes[i], 0.5, 0.6, 8, 0.4);
        peak = 0.48;
    } else if (name == "error") {
        b = silence(0.32);
        tone(b, 0, 392.0, 0.14, 0.8, 14, 0.6);
        tone(b, 0.13, 311.1, 0.18, 0.8, 12, 0.6);
        peak = 0.45;
    } else if (name == "contract") {
        b = silence(0.8);
        noise(b, 0, 0.4, 0.35, 5, 0.05, 15);
        sweep(b, 0, 300, 900, 0.35, 0.4);
        const double chord[] = {523.3, 659.3, 784.0, 1046.5};
        for (double f : chord)
            tone(b, 0.3, f, 0.5, 0.35, 6, 0.3);
    } else if (name == "drop") {
        b = silence(1.1);
        // Three octaves up in 0.45 s; the chord enters at 0.4 s, as the sweep fades.
        sweep(b, 0, 220, 1760, 0.45, 0.35);
        noise(b, 0.35, 0.25, 0.2, 12, 0.15, 16);
        const double chord[] = {659.3, 830.6, 987.8, 1318.5, 1975.5};
        for (int i = 0; i < 5; ++i)
            tone(b, 0.4 + i * 0.03, chord[i], 0.7, 0.35, 5, 0.35);
        peak = 0.55;
    } else if (name == "reveal") {
        // The reveal of a rare drop (pink, or a knife): a low swell, a bright shimmer rising over it and
        // a wide major chord ringing out, unlike any other sound of the game.
        b = silence(1.4);
        sweep(b, 0, 110, 220, 0.5, 0.5);
        noise(b, 0, 0.6, 0.25, 3, 0.02, 17);
        // Each step is two semitones: i = 6 is an octave above the first note, and i = 7 reaches
        // about 3520 Hz.
        for (int i = 0; i < 8; ++i)
            tone(b, 0.25 + i * 0.045, 1568.0 * std::pow(2.0, i / 12.0 * 2), 0.3, 0.18, 14, 0.6);
        const double chord[] = {261.6, 392.0, 523.3, 659.3, 784.0, 1046.5};  // C4 G4 C5 E5 G5 C6
        for (int i = 0; i < 6; ++i)
            tone(b, 0.55 + i * 0.02, chord[i], 0.85, 0.32, 3.5, 0.4);
        peak = 0.6;
    } else {
        // An unknown name gives a short 1000 Hz beep, not an empty clip.
        b = silence(0.05);
        tone(b, 0, 1000, 0.05, 0.5, 60);
    }
    return encode(b, peak);
}
