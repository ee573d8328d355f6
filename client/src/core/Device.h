#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include "Installable.h"

namespace platform {

// The device the game runs on: its unique identifier, its interface language,
// whether the network is reachable, and opening a link outside the game.
// Every answer starts from the real system and can be set (tests, the
// scenario runner's --device-id and --device-language).
class Device : public Installable<Device> {
public:
    Device();

    // The device's unique identifier, letter case as the system reports it.
    // Empty when the system gives none, as on a desktop: the game then keeps
    // an identifier of its own (DeviceIdentity, in the state layer). Set, the
    // system reports that identifier (tests, the scenario runner's --device-id)
    // and the game keeps none.
    QString uniqueId() const { return uniqueId_; }
    void setUniqueId(const QString& id) { uniqueId_ = id; }

    // The system interface language by its English name ("German", "Russian",
    // "Dutch", ...); the game knows nine of them.
    QString language() const { return language_; }
    void setLanguage(const QString& name) { language_ = name; }

    bool online() const { return online_; }
    void setOnline(bool on) { online_ = on; }

    // The phone's clock, which its owner may set as they like (tests move it by a number of seconds).
    // Nothing that pays out may go by it: the daily reward goes by the backend's day.
    QDateTime now() const { return QDateTime::currentDateTimeUtc().addSecs(clockShift_); }
    void setClockShift(qint64 seconds) { clockShift_ = seconds; }

    // Hands a link to the system (a browser or store app); headless runs only
    // record it.
    void openLink(const QUrl& link);
    QList<QUrl> openedLinks() const { return opened_; }
    void setOpensLinks(bool really) { opensLinks_ = really; }

    static QString systemLanguage();

private:
    QString uniqueId_;
    QString language_;
    bool online_ = true;
    qint64 clockShift_ = 0;
    bool opensLinks_ = false;
    QList<QUrl> opened_;
};

inline Device& device() { return Device::current(); }

}  // namespace platform
