#pragma once

#include "services/RewardedAds.h"
#include "engine/Routine.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace platform {

// The game's own rewarded videos: house clips that promote the game's cases,
// played full screen by the game's house video panel. A load takes
// `loadDelay` seconds of game time and picks the clip (from the clip source
// the game sets); a clip plays for `videoLength` seconds. Watching to the end
// reports finished, then closed(true); the player's close control reports
// closed(false). `failLoad` makes every load fail and `failShow` every show,
// so each path can be driven on purpose.
//
// The application key must be 48 lower-case hexadecimal characters; with any
// other key (or before initialise) nothing loads.
class HouseAds : public RewardedAds {
    Q_OBJECT
    Q_PROPERTY(double loadDelay READ loadDelay WRITE setLoadDelay)
    Q_PROPERTY(double videoLength READ videoLength WRITE setVideoLength)
    Q_PROPERTY(bool failLoad READ failLoad WRITE setFailLoad)
    Q_PROPERTY(bool failShow READ failShow WRITE setFailShow)
    Q_PROPERTY(bool loading READ loading)
    Q_PROPERTY(bool loaded READ isLoaded)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(int requests READ requests)
public:
    struct Settings {
        double loadDelay = 3.0;
        double videoLength = 15.0;
        bool failLoad = false;
        bool failShow = false;

        // One setting given as text: "load-delay" and "video-length" take
        // seconds (a delay may be 0, a length must be above 0; both at most an
        // hour); "fail" takes "none", "load", "show" or "load,show". False, with
        // the reason, for anything else; the settings are then unchanged.
        bool apply(const QString& name, const QString& value, QString* error);
        // The defaults, with CASESIM_ADS_LOAD_DELAY, CASESIM_ADS_VIDEO_LENGTH
        // and CASESIM_ADS_FAIL over them; a bad value is skipped and named in
        // `problems`.
        static Settings fromEnvironment(QStringList* problems = nullptr);
    };

    explicit HouseAds(const Settings& settings, QObject* parent = nullptr);

    void initialise(const QString& appKey) override;
    void cache() override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

    // The player's controls on the playing clip: leave it, or tap its call to
    // action.
    Q_INVOKABLE void close();
    Q_INVOKABLE void click();

    // What the clip shows (set when it loads), how long it has played and
    // how long it runs, in game seconds.
    QVariantMap clip() const { return playing_ ? playingClip_ : loadedClip_; }
    bool playing() const { return playing_; }
    double elapsed() const;
    double length() const { return playing_ ? playingLength_ : settings_.videoLength; }
    double secondsLeft() const;

    // Picks the clip of the next load.
    void setClipSource(std::function<QVariantMap()> source) { clipSource_ = std::move(source); }

    double loadDelay() const { return settings_.loadDelay; }
    void setLoadDelay(double s);
    double videoLength() const { return settings_.videoLength; }
    void setVideoLength(double s);
    bool failLoad() const { return settings_.failLoad; }
    void setFailLoad(bool on) { settings_.failLoad = on; }
    bool failShow() const { return settings_.failShow; }
    void setFailShow(bool on) { settings_.failShow = on; }
    bool loading() const { return loading_; }
    // How often the game has asked for a video (cache calls), this run.
    int requests() const { return requests_; }

    static bool validAppKey(const QString& key);

signals:
    void playingChanged();

private:
    Routine load();
    Routine play(quint64 run);
    void stop();

    Settings settings_;
    std::function<QVariantMap()> clipSource_;
    bool initialised_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    bool playing_ = false;
    QVariantMap loadedClip_, playingClip_;
    double startedAt_ = 0;
    double playingLength_ = 0;
    quint64 run_ = 0;  // one per show, so a clip closed early never finishes
    int requests_ = 0;
};

}  // namespace platform
