#include "CaseOdds.h"

#include "ItemIdentity.h"

#include <QHash>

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
        if (s.tier == 5 && !odds.coins_) {
            const qsizetype families = knifeFamilies.size();
            for (const QStringList& family : knifeFamilies) {
                for (const QString& k : family)
                    odds.add(k, false, 5, true, perRoll / families / family.size());
            }
            continue;
        }
        const QStringList& pool = info.ws.pool(s.pool);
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

double CaseOdds::expectedSaleValue(const QList<Knifes>& knifelist, QStringList* unpriced) const {
    QHash<QString, int> price;
    for (const Knifes& e : knifelist)
        price.insert(e.SpriteName, e.knifePrice);  // the last entry wins, as on the displays
    double value = 0.0;
    for (const Item& i : items) {
        if (coins_) {
            value += i.chance * CaseCatalogue::coinPayout(i.tier);
            continue;
        }
        auto it = price.constFind(i.picture);
        if (it == price.cend()) {
            if (unpriced && !unpriced->contains(i.picture))
                unpriced->append(i.picture);
            continue;
        }
        value += i.chance * 0.7 * item::ownedPrice(it.value(), i.stattrack);
    }
    return value;
}
