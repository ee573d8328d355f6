#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// How one roll (0-999) of the strip fill becomes a slot: its quality tier, the picture pool it shows, the
// picture draw that picks from that pool, and the StatTrack mark. One pattern per case, built from the
// case's kind and draw bounds. The case controller rolls with this and the odds view counts with it.
class StripPattern {
public:
    enum class Kind {
        Free,        // cases 0, 1
        Coins,       // case 2: pays coins by the slot's quality
        Blank,       // cases 3-5: every slot is the plain template
        Standard,    // cases 6-14, 22
        Shifted,     // cases 15, 20, 21, 24: each pool one tier lower than standard
        LatePurple,  // case 23
        Single,      // cases 16-18: one tier, one pool
        Knife,       // case 19: the slot's tier picks a knife tier pool
    };

    // Pools of a case, in the order of its six picture lists.
    enum Pool { simpleW = 0, aquaW, blueW, fioletW, pinkW, redW };
    static constexpr int kPools = 6;
    static constexpr int kRolls = 1000;

    struct Slot {
        int tier = 0;               // slot template 0-5: "simple" ... "red"
        int pool = -1;              // picture list shown; -1: none is set (blank cases)
        bool drawsPicture = false;  // a draw below drawBelow follows the roll and picks the index
        int drawBelow = 0;          // bound of that draw; without a draw the index is 0
        bool stattrack = false;
        int knifePool = -1;  // knife case: 0 lowcost ... 5 expensive, the hidden draw given
    };

    StripPattern() = default;
    static StripPattern free(int b, int f, int p);
    static StripPattern coins();
    static StripPattern blank();
    static StripPattern standard(int b, int f, int p);
    static StripPattern shifted(int b, int f, int p);
    static StripPattern latePurple(int b, int f, int p);
    // One tier and pool for every slot; StatTrack for rolls stFrom..stTo.
    static StripPattern single(int tier, int pool, int bound, int stFrom, int stTo);
    static StripPattern knife();

    // r must lie in 0..999.
    Slot slot(int roll) const;

    // How many pictures the pool must hold for every roll to find one: the largest draw bound (or 1 for
    // a fixed first picture) over all rolls; 0 for a pool the pattern never shows.
    int requiredPoolSize(int pool) const;

    Kind kind() const { return kind_; }
    int b() const { return b_; }
    int f() const { return f_; }
    int p() const { return p_; }
    int singleTier() const { return tier_; }
    int singlePool() const { return pool_; }
    int singleBound() const { return b_; }
    int stattrackFrom() const { return stFrom_; }
    int stattrackTo() const { return stTo_; }

    // The name in data/cases.json: "free", "coins", "blank", "standard", "shifted", "latePurple",
    // "single", "knife".
    static QString kindName(Kind kind);
    static std::optional<Kind> kindFromName(const QString& name);
    static const QStringList& poolNames();  // "simpleW" ... "redW"
    // "standard (3 / 5 / 4)", "single \"aqua\" (31)".
    QString describe() const;

private:
    Kind kind_ = Kind::Blank;
    int b_ = 0, f_ = 0, p_ = 0;
    int tier_ = 0, pool_ = -1;
    int stFrom_ = 0, stTo_ = -1;
};
