#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class QSoundEffect;

namespace platform {

// A sound clip of the generated resources ("sounds/tick.wav").
struct AudioClip {
    QString name;
    QUrl url;
    bool isNull() const { return name.isEmpty(); }
    static AudioClip named(const QString& name);  // Resources/sounds/<name>.wav
};

// One audio source: a replaceable clip and a volume. Playing starts the clip
// from its beginning and cuts off whatever the source was playing. Every play
// is recorded (tests and scenarios read the record); real output goes through
// Qt Multimedia unless audio is silenced (headless runs).
class AudioSource : public QObject {
    Q_OBJECT
public:
    explicit AudioSource(QObject* parent = nullptr);

    void setClip(const AudioClip& clip) { clip_ = clip; }
    AudioClip clip() const { return clip_; }
    void play();
    void playClip(const AudioClip& clip) {
        setClip(clip);
        play();
    }
    void setVolume(float v);
    float volume() const { return volume_; }

    // What every source has played, oldest first.
    static QStringList played();
    static void clearPlayed();
    static void setSilent(bool silent);
    static bool silent();

private:
    QSoundEffect* effectFor(const AudioClip& clip);

    AudioClip clip_;
    float volume_ = 1.0f;
    QHash<QString, QSoundEffect*> effects_;
    QPointer<QSoundEffect> playing_;
};

}  // namespace platform
