/*
 * Turns a case's odds into printable rows with whole-number shares, and formats those numbers for
 * a language. make() gathers the tiers, then the item rows, and rounds each list only once it is
 * complete, because leftover units can only be shared out over a whole list. percent() later
 * prints the stored units with integer arithmetic, so it adds no rounding of its own to balanced
 * shares.
 */
#include "OddsSheet.h"

#include "ItemIdentity.h"

#include <cmath>

OddsSheet OddsSheet::make(const CaseOdds& odds, const CaseInfo& info, const QList<Knifes>& knifelist) {
    OddsSheet s;
    s.caseNumber = info.number;
    s.price = info.price;
    s.coins = odds.paysCoins();
    s.knifeCase = info.pattern.kind() == StripPattern::Kind::Knife;
    // Without odds the case number, price and kind are still filled in, and empty() is true for
    // the sheet.
    if (odds.items.isEmpty())
        return s;

    QList<double> tierChances;
    for (int t = 0; t < 6; ++t) {
        const double c = odds.tierChance(t);
        // Tiers that cannot drop are left out, so an index in s.tiers is not the tier number.
        // tierChances grows in step with it, which lets the units be matched by index below.
        if (c <= 0.0)
            continue;
        s.tiers.append(Tier{t, c, 0});
        tierChances.append(c);
    }
    const QList<qint64> tierUnits = CaseOdds::roundedShares(tierChances, kTierUnits);
    for (qsizetype i = 0; i < s.tiers.size(); ++i)
        s.tiers[i].units = tierUnits[i];

    s.stattrack = odds.stattrackChance();
    s.knife = odds.knifeChance();
    s.stattrackUnits = std::llround(s.stattrack * kChanceUnits);
    s.knifeUnits = std::llround(s.knife * kChanceUnits);

    // The hidden knives of "red" slots are one row: the chance of any of them and their average value.
    Row knives;
    knives.anyKnife = true;
    knives.knife = true;
    knives.tier = 5;
    knives.type = item::qualityTypes()[5];
    double knifeValue = 0.0;
    for (const CaseOdds::Item& i : odds.items) {
        const int value = odds.value(i, knifelist).value_or(0);
        // Outside the knife case a knife adds to the shared row, its value weighted by its chance.
        if (i.knife && !s.knifeCase) {
            knives.chance += i.chance;
            knives.knives += 1;
            knifeValue += i.chance * value;
            continue;
        }
        Row r;
        r.picture = i.picture;
        r.tier = i.tier;
        r.stattrack = i.stattrack;
        r.knife = i.knife;
        r.chance = i.chance;
        r.value = value;
        r.type = item::qualityTypes()[i.tier];
        if (!s.coins) {
            if (const Knifes* e = item::findEntry(knifelist, i.picture)) {
                r.name = item::nameLine(e->model, e->weapName);
                if (item::tierOf(e->type) >= 0)
                    r.type = e->type;
            }
        }
        s.rows.append(r);
    }
    if (knives.knives > 0) {
        // Dividing by the summed chance gives the weighted average: knives of 0.002 worth 1000 and
        // 0.001 worth 400 give 2.4 / 0.003 = 800.
        knives.value = int(std::llround(knifeValue / knives.chance));
        s.rows.append(knives);
    }
    QList<double> rowChances;
    for (const Row& r : s.rows)
        rowChances.append(r.chance);
    const QList<qint64> rowUnits = CaseOdds::roundedShares(rowChances, kItemUnits);
    for (qsizetype i = 0; i < s.rows.size(); ++i)
        s.rows[i].units = rowUnits[i];
    s.expectedValue = odds.expectedSaleValue(knifelist);
    return s;
}

namespace {

// English and the three Asian languages write a decimal point, the others a comma.
bool decimalComma(localisation::Language language) {
    using localisation::Language;
    return language != Language::English && language != Language::Chinese && language != Language::Japanese &&
           language != Language::Korean;
}

}  // namespace

QString OddsSheet::coinValue(double value, localisation::Language language) {
    QString number = QString::number(value, 'f', 1);
    if (decimalComma(language)) {
        number.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return number;
}

QString OddsSheet::percent(qint64 units, qint64 total, int decimals, localisation::Language language) {
    using localisation::Language;
    qint64 scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    // units of `total` per 100 %, shown with `decimals` places: total / 100 units per per cent.
    const qint64 perCent = total / 100;
    // 1205 units of 10000 with two decimals: perCent is 100, shown is 1205, printed as 12 and 05.
    // The zero padding matters, or it would read 12.5. The total must be at least 100, since
    // perCent is a divisor.
    const qint64 shown = units * scale / perCent;
    QString number = QString::number(shown / scale);
    if (decimals > 0) {
        number += (decimalComma(language) ? QStringLiteral(",") : QStringLiteral(".")) +
                  QStringLiteral("%1").arg(shown % scale, decimals, 10, QLatin1Char('0'));
    }
    // French and German set the sign apart, the others write it close.
    const bool apart = language == Language::French || language == Language::German;
    return number + (apart ? QStringLiteral("\u00a0%") : QStringLiteral("%"));
}
