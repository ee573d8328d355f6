#pragma once

#include "engine/Engine.h"
#include "model/DailyStreak.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <optional>

// The daily reward: once a day, by the backend's day (the time the sync asks the backend for at sign-in
// and every few minutes after), the panel "dailypan" offers the streak's coins; "Claim" pays them,
// keeps the streak in "DailyRew" and the day in "Today" (the snapshot's `dailyrew` and `today`) and
// saves. Without an answer from the backend no reward is offered: the phone's clock counts for nothing.
class DailyReward : public platform::Behaviour {
    Q_OBJECT
    // The seven days as the panel shows them: {day, coins, state: "claimed", "today" or "later"}.
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    Q_PROPERTY(bool offered READ offered NOTIFY changed)
    Q_PROPERTY(int coins READ coins NOTIFY changed)
public:
    DailyReward();
    ~DailyReward() override;
    static DailyReward* dailyReward;

    void Awake() override;
    void Update() override;

    // The backend's time, as the sync got it.
    void serverTime(const QString& when);

    Q_INVOKABLE void Claim();
    Q_INVOKABLE void Later();
    Q_INVOKABLE void Show();

    bool offered() const { return offer_.has_value(); }
    int coins() const { return offer_ ? offer_->coins : 0; }
    const std::optional<DailyStreak::Offer>& offer() const { return offer_; }
    std::optional<qint64> serverDay() const { return serverDay_; }
    QVariantList days() const;

    QPointer<QQuickItem> dailypan, dailybut;

signals:
    void changed();

private:
    void evaluate();

    std::optional<qint64> serverDay_;
    std::optional<DailyStreak::Offer> offer_;
    // The day whose offer has been shown by itself (once; then it waits for the profile's control).
    qint64 shownFor_ = 0;
    QString account_;
};
