/*
 * Works out what a case can drop by walking its strip pattern roll by roll instead of sampling.
 * compute() splits the share of each roll among the pictures its slot can show, add() merges equal
 * outcomes, and the other methods sum or price the resulting items. They therefore need a result
 * of compute(), which also records whether the case pays coins.
 */
#include "CaseOdds.h"

#include "ItemIdentity.h"

#include <QHash>
#include <algorithm>
#include <cmath>

// Picture, StatTrack and tier form the key, so one picture given by slots of two tiers stays two
// items.
void CaseOdds::add(const QString& picture, bool stattrack, int tier, bool knife, double chance) {
    for (Item& i : items) {
        if (i.picture == picture && i.stattrack == stattrack && i.tier == tier) {
            i.chance += chance;
            return;
        }
    }
    items.append(Item{picture, stattrack, tier, knife, chance});
}

CaseOdds CaseOdds::compute(const CaseInfo& info, const CaseCatalogue& catalogue,
                           const QList<QStringList>& knifeFamilies) {
    CaseOdds odds;
    odds.number = info.number;
    odds.coins_ = info.pattern.kind() == StripPattern::Kind::Coins;
    const double perRoll = 1.0 / StripPattern::kRolls;
    for (int r = 0; r < StripPattern::kRolls; ++r) {
        const StripPattern::Slot s = info.pattern.slot(r);
        odds.slotShares[s.tier] += 1;
        if (s.stattrack)
            odds.stattrackShares[s.tier] += 1;
        if (s.pool < 0)
            continue;  // the plain template: nothing to give
        if (s.knifePool >= 0) {
            const QStringList& pool = catalogue.knifeTiers[s.knifePool];
            for (const QString& k : pool)
                odds.add(k, false, s.tier, true, perRoll / pool.size());
            continue;
        }
        // A coin case is left out here, so its red slots take their pictures from the case's own
        // pool like the other tiers.
        if (s.tier == 5 && !odds.coins_) {
            const qsizetype families = knifeFamilies.size();
            for (const QStringList& family : knifeFamilies) {
                for (const QString& k : family)
                    odds.add(k, false, 5, true, perRoll / families / family.size());
            }
            continue;
        }
        const QStringList& pool = info.ws.pool(s.pool);
        // A slot that draws below 4 gives each of the first 4 pictures a quarter of the roll,
        // 0.00025 at 1000 rolls; a fixed slot gives it all to the first. The share is divided by
        // choices even if the pool is shorter.
        const int choices = s.drawsPicture ? s.drawBelow : 1;
        for (int i = 0; i < choices && i < pool.size(); ++i)
            odds.add(pool[i], s.stattrack, s.tier, false, perRoll / choices);
    }
    // by tag, the ordinary items before their StatTrack variants, each in pool order
    std::stable_sort(odds.items.begin(), odds.items.end(), [](const Item& a, const Item& b) {
        return a.tier != b.tier ? a.tier < b.tier : (!a.stattrack && b.stattrack);
    });
    return odds;
}

// Unpriced items add nothing and the rest isn't scaled up to make up for them.
double CaseOdds::expectedSaleValue(const QList<Knifes>& knifelist, QStringList* unpriced) const {
    double total = 0.0;
    for (const Item& i : items) {
        const std::optional<int> v = value(i, knifelist);
        if (!v) {
            if (unpriced && !unpriced->contains(i.picture))
                unpriced->append(i.picture);
            continue;
        }
        total += i.chance * *v;
    }
    return total;
}

int CaseOdds::itemValue(int catalogPrice, bool stattrack) {
    return item::inventorySalePrice(item::ownedPrice(catalogPrice, stattrack));
}

std::optional<int> CaseOdds::value(const Item& i, const QList<Knifes>& knifelist) const {
    if (coins_)
        return CaseCatalogue::coinPayout(i.tier);
    const Knifes* e = item::findEntry(knifelist, i.picture);  // the last entry wins, as on the displays
    if (!e)
        return std::nullopt;
    return itemValue(e->knifePrice, i.stattrack);
}

// Can be lower than the tier's slotShares suggest, because slots without a pool are counted there
// but give no item.
double CaseOdds::tierChance(int tier) const {
    double c = 0.0;
    for (const Item& i : items)
        c += i.tier == tier ? i.chance : 0.0;
    return c;
}

double CaseOdds::stattrackChance() const {
    double c = 0.0;
    for (const Item& i : items)
        c += i.stattrack ? i.chance : 0.0;
    return c;
}

double CaseOdds::knifeChance() const {
    double c = 0.0;
    for (const Item& i : items)
        c += i.knife ? i.chance : 0.0;
    return c;
}

// With 0.5, 0.25, 0.25 and a total of 10 the exact shares are 5, 2.5 and 2.5. Rounding down gives
// 5, 2, 2, and the one unit left goes to the earlier of the tied remainders: 5, 3, 2. Negative
// chances count as 0.
QList<qint64> CaseOdds::roundedShares(const QList<double>& chances, qint64 total) {
    QList<qint64> units(chances.size(), 0);
    double sum = 0.0;
    for (double c : chances)
        sum += std::max(0.0, c);
    // Also keeps the division by sum below from dividing by zero.
    if (sum <= 0.0 || total <= 0)
        return units;
    QList<std::pair<double, qsizetype>> remainders;
    qint64 given = 0;
    for (qsizetype i = 0; i < chances.size(); ++i) {
        const double exact = std::max(0.0, chances[i]) / sum * double(total);
        units[i] = qint64(std::floor(exact));
        given += units[i];
        remainders.append({exact - double(units[i]), i});
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (qsizetype k = 0; given < total && k < remainders.size(); ++k, ++given)
        units[remainders[k].second] += 1;
    return units;
}
