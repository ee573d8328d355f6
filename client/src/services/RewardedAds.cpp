/*
 * Answers a load or show request with a failure, reported to the listener through deliver(). The
 * queued call asks for the listener when it runs, so a listener set or destroyed in the meantime
 * is taken into account.
 */
#include "RewardedAds.h"

#include <QMetaObject>

namespace platform {

RewardedAds::RewardedAds(QObject* parent) : QObject(parent) {}

RewardedAds::~RewardedAds() {
    if (&current() == this)
        install(nullptr);
}

void RewardedAds::disableNetwork(const QString& name) {
    if (!disabledNetworks_.contains(name))
        disabledNetworks_.append(name);
}

void RewardedAds::setAutoCache(bool on) {
    autoCache_ = on;
}

void RewardedAds::initialise(const QString&) {}

void RewardedAds::setListener(RewardedVideoListener* listener) {
    listener_ = listener;
    // Null for a listener that is not a QObject, whose lifetime then cannot be tracked;
    // listenerIsObject_ lets listener() tell that case from a tracked listener that has been
    // destroyed.
    QObject* object = dynamic_cast<QObject*>(listener);
    listenerObject_ = object;
    listenerIsObject_ = object != nullptr;
}

RewardedVideoListener* RewardedAds::listener() const {
    if (listenerIsObject_ && !listenerObject_)
        return nullptr;
    return listener_;
}

void RewardedAds::cache() {
    deliver([](RewardedVideoListener& l) { l.onRewardedVideoFailedToLoad(); });
}

void RewardedAds::show() {
    deliver([](RewardedVideoListener& l) { l.onRewardedVideoShowFailed(); });
}

void RewardedAds::deliver(std::function<void(RewardedVideoListener&)> call) {
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            if (RewardedVideoListener* l = listener())
                call(*l);
        },
        Qt::QueuedConnection);
}

}  // namespace platform
