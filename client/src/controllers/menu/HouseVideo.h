#pragma once

#include "engine/Engine.h"
#include "services/houseads/HouseAds.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

// The house video panel: plays the clips of the game's own rewarded-video service full screen. A clip
// promotes one of the game's cases: its cover and name, a strip of its items racing to a stop, and a
// coin rain, with the seconds left and a close control. The layout binds to the clip, its length and
// the time played; the countdown text is written every frame while a clip plays.
//
// Scripts reach the service's settings through `ads` (HouseVideo.ads.loadDelay = 0.5).
class HouseVideo : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QObject* ads READ ads CONSTANT)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(QVariantMap clip READ clip NOTIFY changed)
    Q_PROPERTY(double length READ length NOTIFY changed)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY tick)
public:
    explicit HouseVideo(platform::HouseAds* ads);
    ~HouseVideo() override;
    static HouseVideo* houseVideo;

    void Awake() override;
    void Update() override;

    // The panel's controls: leave the clip (no reward), or tap its call to action.
    Q_INVOKABLE void Close();
    Q_INVOKABLE void Open();

    // The next clip's contents: the cases take turns.
    Q_INVOKABLE QVariantMap nextClip();

    QObject* ads() const { return ads_; }
    bool playing() const { return ads_ && ads_->playing(); }
    QVariantMap clip() const { return ads_ ? ads_->clip() : QVariantMap(); }
    double length() const { return ads_ ? ads_->length() : 0; }
    double elapsed() const { return ads_ ? ads_->elapsed() : 0; }

    QPointer<QQuickItem> housevideo, videotime;

signals:
    void changed();
    void tick();

private:
    void playingChanged();

    QPointer<platform::HouseAds> ads_;
    int turn_ = -1;
};
