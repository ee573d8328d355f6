#pragma once

#include <QString>
#include <array>
#include <optional>

// The daily reward's rules. The snapshot's `dailyrew` is the streak (days in a row claimed) and `today`
// the day last claimed, counted in days since 1970-01-01 by the backend's clock (UTC), never the
// phone's. Once a day a reward is offered: the streak's next day, whose coins grow over seven days and
// stay at the seventh's while the streak lasts; a missed day starts it again at the first.
class DailyStreak {
public:
    static constexpr std::array<int, 7> kCoins = {50, 75, 100, 150, 200, 300, 500};

    struct Offer {
        int streak = 1;  // the streak once claimed
        int day = 1;     // 1 ... 7: which of the seven rewards
        int coins = 0;
        qint64 today = 0;  // the day it is claimed on
        bool operator==(const Offer&) const = default;
    };

    // What the backend's day offers a player with this streak, last claimed on lastDay (0: never);
    // nothing once claimed that day (or when the day is before the last claim).
    static std::optional<Offer> offer(int streak, qint64 lastDay, qint64 serverDay);

    // The day of the backend's time reply ("yyyy-MM-dd HH:mm:ss", UTC); nothing for another text.
    static std::optional<qint64> dayOf(const QString& serverTime);
};
