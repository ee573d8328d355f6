#pragma once

#include "core/Installable.h"
#include "RewardedVideoListener.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// A rewarded-video service: the game sets it up once, asks it to load a video
// when it wants one, shows the loaded video and hears back through its
// listener. current() is the installed service; a service that is destroyed
// while installed uninstalls itself. This base serves no videos at all: every load fails and every
// show fails, so a game without a service never offers a free opening. The
// game's own house videos (HouseAds) are the real service; a vendor's SDK can
// take its place behind the same calls.
class RewardedAds : public QObject, public Installable<RewardedAds> {
    Q_OBJECT
public:
    explicit RewardedAds(QObject* parent = nullptr);
    ~RewardedAds() override;

    // Set-up, before initialise(): mediated networks that must serve nothing,
    // and whether a video is loaded without being asked (on by default).
    virtual void disableNetwork(const QString& name);
    virtual void setAutoCache(bool on);
    virtual void initialise(const QString& appKey);

    // Who hears the service's calls. A listener that is a QObject is
    // forgotten when it is destroyed.
    void setListener(RewardedVideoListener* listener);
    RewardedVideoListener* listener() const;

    // Asks for a video; a loaded or failed-to-load call follows.
    virtual void cache();
    virtual bool isLoaded() const { return false; }
    // Plays the loaded video; shown, then finished and closed(true), or
    // closed(false) when the player leaves early; show-failed when it cannot.
    virtual void show();

    QStringList disabledNetworks() const { return disabledNetworks_; }
    bool autoCache() const { return autoCache_; }

protected:
    // Queues a call to the listener for the event loop: it runs between
    // frames, after the call that caused it has returned.
    void deliver(std::function<void(RewardedVideoListener&)> call);

    QStringList disabledNetworks_;
    bool autoCache_ = true;

private:
    RewardedVideoListener* listener_ = nullptr;
    QPointer<QObject> listenerObject_;
    bool listenerIsObject_ = false;
};

inline RewardedAds& rewardedAds() {
    return RewardedAds::current();
}

}  // namespace platform
