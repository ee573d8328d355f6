#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// The player's openings and what came of them, and the statistics kept over all of them: a record of
// its own beside the save snapshot (the snapshot's text is never touched by it), kept on the device and
// on the backend. The list keeps the newest kKept openings; the statistics count every opening ever
// recorded.
//
// A drop's value is what CaseOdds counts a drop by (the coins selling it from the inventory pays, or
// the coin case's coins), so the luck figure sets what dropped against what the odds expected for the
// same openings.
class OpeningHistory {
public:
    static constexpr int kKept = 300;
    static constexpr int kLuckPoints = 120;
    // A record this long is not ours: the backend takes no more than kMaxBytes.
    static constexpr qsizetype kMaxBytes = 512 * 1024;

    enum class Outcome { Pending, Kept, Sold, Coins, Left };

    struct Opening {
        qint64 when = 0;  // seconds since 1970 (UTC), by the device's clock
        int caseNumber = -1;
        bool free = false;
        int paid = 0;     // coins charged
        QString picture;  // what dropped; "" before the strip rests (or when nothing did)
        bool stattrack = false;
        int tier = -1;  // the slot's tag, 0 "simple" ... 5 "red"
        bool knife = false;
        int value = 0;
        double expected = 0.0;  // what the odds expected of the opening
        Outcome outcome = Outcome::Pending;
        int coins = 0;  // what selling it or the coin case paid

        bool operator==(const Opening&) const = default;
    };

    struct Best {
        QString picture;
        bool stattrack = false;
        int tier = -1;
        int value = 0;
        int caseNumber = -1;
        bool operator==(const Best&) const = default;
    };

    struct Stats {
        qint64 openings = 0;
        QMap<int, qint64> perCase;
        qint64 spent = 0;      // coins paid for openings
        qint64 sales = 0;      // coins from selling drops
        qint64 coinCases = 0;  // coins from the coin case
        qint64 keptValue = 0;  // the value of the drops kept
        qint64 knives = 0;
        qint64 contracts = 0;
        double received = 0.0;  // the value of every drop
        double expected = 0.0;  // what the odds expected of the same openings
        std::optional<Best> best;
        // Received against expected after each opening that expected something, oldest first (the
        // newest kLuckPoints).
        QList<double> luck;

        bool operator==(const Stats&) const = default;
        qint64 won() const { return sales + coinCases + keptValue; }
        // Received against expected (1 = exactly as the odds say); nothing before any such opening.
        std::optional<double> luckRatio() const;
        // The case opened most often (the lowest number among equals); -1 for none.
        int favouriteCase() const;
    };

    QList<Opening> entries;  // oldest first
    Stats stats;
    // Every change counts one: of two copies of a record, the one with more events is the newer.
    qint64 events = 0;

    bool operator==(const OpeningHistory&) const = default;

    // An opening starts.
    void opened(qint64 when, int caseNumber, bool free, int paid, double expected);
    // Its strip rests on a drop.
    void dropped(const QString& picture, bool stattrack, int tier, bool knife, int value);
    // The drop is kept, sold, paid out, or left behind.
    void settled(Outcome outcome, int coins);
    void contractMade();

    // The opening still waiting for its drop or its outcome, if any.
    const Opening* pending() const;

    QString toJson() const;
    // Tolerant of unknown keys; a text that is not a record (or is too long) gives nothing.
    static std::optional<OpeningHistory> fromJson(const QString& text);

    static QString outcomeName(Outcome o);

private:
    Opening* open();
};
