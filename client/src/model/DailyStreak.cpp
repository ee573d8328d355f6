/*
 * Works out the daily reward from day numbers alone; it keeps no state, so the caller stores the
 * new streak and day.
 */
#include "DailyStreak.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>

std::optional<DailyStreak::Offer> DailyStreak::offer(int streak, qint64 lastDay, qint64 serverDay) {
    if (serverDay <= 0 || serverDay <= lastDay)
        return std::nullopt;
    Offer o;
    o.streak = lastDay > 0 && serverDay == lastDay + 1 && streak >= 1 ? streak + 1 : 1;
    // The streak grows without limit but the reward stops at the seventh: streak 9 gives day 7 and
    // 500 coins.
    o.day = std::min<int>(o.streak, int(kCoins.size()));
    o.coins = kCoins[o.day - 1];
    o.today = serverDay;
    return o;
}

std::optional<qint64> DailyStreak::dayOf(const QString& serverTime) {
    QDateTime t = QDateTime::fromString(serverTime.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        return std::nullopt;
    t.setTimeZone(QTimeZone::utc());
    const qint64 day = t.toSecsSinceEpoch() / 86400;
    // Day 0 stands for "never claimed", so it cannot be a real day.
    if (day <= 0)
        return std::nullopt;
    return day;
}
