/*
 * Turns a roll into the description of one strip slot: its tier, the pool it takes from, how far
 * into that pool a draw may go and whether it is stattrack. The factories fix a kind and its
 * bounds, and slot() then maps a roll to a result from those values alone, so equal rolls give
 * equal slots. requiredPoolSize() runs slot() over the whole roll range, which keeps its answer in
 * step with the thresholds. The name functions convert kinds to text and back.
 */
#include "StripPattern.h"

#include "model/ItemIdentity.h"

namespace {
StripPattern::Slot picked(int tier, int pool, int below, bool stattrack) {
    StripPattern::Slot s;
    s.tier = tier;
    s.pool = pool;
    s.drawsPicture = true;
    s.drawBelow = below;
    s.stattrack = stattrack;
    return s;
}
// No draw is set up here: the draw fields keep Slot's defaults, and requiredPoolSize() counts a
// slot without a draw as needing one entry.
StripPattern::Slot fixedFirst(int tier, int pool) {
    StripPattern::Slot s;
    s.tier = tier;
    s.pool = pool;
    return s;
}
}  // namespace

StripPattern StripPattern::free(int b, int f, int p) {
    StripPattern s;
    s.kind_ = Kind::Free;
    s.b_ = b, s.f_ = f, s.p_ = p;
    return s;
}
StripPattern StripPattern::coins() {
    StripPattern s;
    s.kind_ = Kind::Coins;
    return s;
}
// Sets no kind, so it relies on the class's default for kind_.
StripPattern StripPattern::blank() {
    return StripPattern();
}
StripPattern StripPattern::standard(int b, int f, int p) {
    StripPattern s = free(b, f, p);
    s.kind_ = Kind::Standard;
    return s;
}
StripPattern StripPattern::shifted(int b, int f, int p) {
    StripPattern s = free(b, f, p);
    s.kind_ = Kind::Shifted;
    return s;
}
StripPattern StripPattern::latePurple(int b, int f, int p) {
    StripPattern s = free(b, f, p);
    s.kind_ = Kind::LatePurple;
    return s;
}
// The bound is kept in b_, which slot() passes on as the draw limit. Both ends of stFrom..stTo are
// included, so a range with stFrom above stTo gives no stattrack.
StripPattern StripPattern::single(int tier, int pool, int bound, int stFrom, int stTo) {
    StripPattern s;
    s.kind_ = Kind::Single;
    s.tier_ = tier;
    s.pool_ = pool;
    s.b_ = bound;
    s.stFrom_ = stFrom;
    s.stTo_ = stTo;
    return s;
}
StripPattern StripPattern::knife() {
    StripPattern s;
    s.kind_ = Kind::Knife;
    return s;
}

// Thresholds are tested in ascending order, so each branch starts just after the previous limit;
// reordering them would change the odds.
StripPattern::Slot StripPattern::slot(int r) const {
    switch (kind_) {
        case Kind::Free:
            if (r <= 750)
                return picked(2, blueW, b_, false);
            if (r <= 900)
                return picked(3, fioletW, f_, false);
            return picked(4, pinkW, p_, false);
        case Kind::Coins: {
            // simple 0-250, aqua -500, blue -750, purple -900, pink -990, red -999; pool = tier
            const int tier = r <= 250 ? 0 : r <= 500 ? 1 : r <= 750 ? 2 : r <= 900 ? 3 : r <= 990 ? 4 : 5;
            return fixedFirst(tier, tier);
        }
        case Kind::Blank:
            return Slot{};
        case Kind::Standard:
        case Kind::Shifted: {
            // Shifted cases show each pool one tier lower; the red slot stays red.
            const int down = kind_ == Kind::Shifted ? 1 : 0;
            // Rolls 1 to 40 are stattrack; roll 0 and rolls 41 to 100 give the same tier without
            // it.
            if (r <= 100)
                return picked(2 - down, blueW, b_, r >= 1 && r <= 40);
            // Only the upper limit needs testing, as lower rolls have returned: 101 to 200 are
            // stattrack here, and 601 to 630 in the next branch.
            if (r <= 600)
                return picked(3 - down, fioletW, f_, r <= 200);
            if (r <= 995)
                return picked(4 - down, pinkW, p_, r <= 630);
            return picked(5, redW, 1, false);
        }
        case Kind::LatePurple:
            if (r <= 100)
                return picked(1, blueW, b_, r >= 1 && r <= 40);
            if (r <= 950)
                return picked(2, fioletW, f_, r <= 200);
            if (r <= 995)
                return picked(3, pinkW, p_, false);
            return picked(5, redW, 1, false);
        case Kind::Single:
            return picked(tier_, pool_, b_, r >= stFrom_ && r <= stTo_);
        case Kind::Knife: {
            // The tier doubles as pool number and knifePool; roll 990 gives 4 for all three.
            const int tier = r <= 50 ? 0 : r <= 500 ? 1 : r <= 850 ? 2 : r <= 985 ? 3 : r <= 995 ? 4 : 5;
            Slot s = picked(tier, tier, 1, false);
            s.knifePool = tier;
            return s;
        }
    }
    return Slot{};
}

// The largest draw bound among the slots using this pool, or 0 if no roll reaches it. For
// standard(5, 4, 3), blueW needs 5 entries and redW needs 1.
int StripPattern::requiredPoolSize(int pool) const {
    int need = 0;
    for (int r = 0; r < kRolls; ++r) {
        const Slot s = slot(r);
        if (s.pool != pool)
            continue;
        need = std::max(need, s.drawsPicture ? s.drawBelow : 1);
    }
    return need;
}

QString StripPattern::kindName(Kind kind) {
    switch (kind) {
        case Kind::Free:
            return "free";
        case Kind::Coins:
            return "coins";
        case Kind::Blank:
            return "blank";
        case Kind::Standard:
            return "standard";
        case Kind::Shifted:
            return "shifted";
        case Kind::LatePurple:
            return "latePurple";
        case Kind::Single:
            return "single";
        case Kind::Knife:
            return "knife";
    }
    return QString();
}

std::optional<StripPattern::Kind> StripPattern::kindFromName(const QString& name) {
    // A new kind must be added to this list as well as to kindName(), or its name will not be read
    // back. The match is case-sensitive.
    for (Kind k : {Kind::Free, Kind::Coins, Kind::Blank, Kind::Standard, Kind::Shifted, Kind::LatePurple,
                   Kind::Single, Kind::Knife}) {
        if (kindName(k) == name)
            return k;
    }
    return std::nullopt;
}

const QStringList& StripPattern::poolNames() {
    // The order matters: Coins and Knife use tiers 0 to 5 directly as pool numbers.
    static const QStringList names = {"simpleW", "aquaW", "blueW", "fioletW", "pinkW", "redW"};
    return names;
}

QString StripPattern::describe() const {
    switch (kind_) {
        case Kind::Free:
        case Kind::Standard:
        case Kind::Shifted:
        case Kind::LatePurple:
            return QString("%1 (%2 / %3 / %4)").arg(kindName(kind_)).arg(b_).arg(f_).arg(p_);
        case Kind::Single:
            return QString("single \"%1\" (%2)").arg(item::qualityTypes().value(tier_)).arg(b_);
        default:
            return kindName(kind_);
    }
}
