#pragma once

#include "CaseOdds.h"
#include "Knifes.h"
#include "model/CaseCatalogue.h"
#include "model/LanguageChoice.h"

#include <QList>
#include <QString>
#include <optional>

// What the odds panel of a case shows, made from the case's odds (CaseOdds, counted from the very
// pattern and pools the strip is filled with): the chance of each slot quality, of a StatTrack drop and
// of a knife, every item the case can give with its sale value, and the expected sale value against the
// price. The coin case lists its payouts and the knife case its knives, tier by tier; any other case
// lists the hidden knife of a "red" slot as one row.
//
// The percentages of a list add up to exactly 100: each chance is counted in whole units (hundredths of
// a per cent for the qualities, thousandths for the items), rounded down, and the units left over go to
// the largest remainders.
struct OddsSheet {
    static constexpr qint64 kTierUnits = 10000;    // 0.01 %
    static constexpr qint64 kItemUnits = 100000;   // 0.001 %
    static constexpr qint64 kChanceUnits = 10000;  // the StatTrack and knife lines, 0.01 %

    struct Tier {
        int tier = 0;  // 0 "simple" ... 5 "red"
        double chance = 0.0;
        qint64 units = 0;  // of kTierUnits
    };
    struct Row {
        QString picture;  // the item's picture ("" for the knife row of an ordinary case)
        QString name;     // its name line; "" for a payout or the knife row
        QString type;     // the quality the row is drawn in
        int tier = 0;     // the slot tag that gives it
        bool stattrack = false;
        bool knife = false;     // a knife (the knife case's rows, or the knife row)
        bool anyKnife = false;  // the one row for every hidden knife of a "red" slot
        int knives = 0;         // how many knives that row stands for
        int value = 0;          // coins: the sale value (the average for the knife row), or the payout
        double chance = 0.0;
        qint64 units = 0;  // of kItemUnits
    };

    int caseNumber = -1;
    std::optional<int> price;
    bool coins = false;      // the coin case: the rows are payouts
    bool knifeCase = false;  // the rows are the knife case's knives
    QList<Tier> tiers;       // the qualities a drop can have, lowest first
    double stattrack = 0.0;
    double knife = 0.0;
    qint64 stattrackUnits = 0, knifeUnits = 0;  // of kChanceUnits
    QList<Row> rows;
    double expectedValue = 0.0;  // coins per opening

    bool empty() const { return rows.isEmpty(); }

    static OddsSheet make(const CaseOdds& odds, const CaseInfo& info, const QList<Knifes>& knifelist);

    // A share as a percentage ("12.34%" in English, "12,34 %" in German):
    // `units` out of `total` (which stands for 100 %), with `decimals` places.
    static QString percent(qint64 units, qint64 total, int decimals, localisation::Language language);
    // A sum of coins with one decimal place, its decimal sign as the percentages write it ("65.1", "65,1").
    static QString coinValue(double value, localisation::Language language);
};
