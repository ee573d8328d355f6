/*
 * Gives the odds, history, statistics and daily reward panels their texts under short names. all()
 * holds the list that ties each name to its text, and table() searches it through an index built
 * from that list. Tier names are kept apart and are picked by number. The tables are made on first
 * use and then live until the program ends, so the references handed out stay valid.
 */
#include "FairPlayTexts.h"

#include "model/Texts.h"

#include <QHash>

using localisation::Messages;

// The panels' names for their texts, and the keys of data/texts.json they come from.
const QList<FairPlayTexts::Entry>& FairPlayTexts::all() {
    // Each entry holds the text as it was at the first call; later calls do not look the keys up
    // again. To add a text, add a row here: table() finds it without further changes. The names
    // must differ from each other, because the index keeps one position for each.
    static const QList<Entry> texts = {
        {"odds", localisation::text("odds.control")},
        {"oddsTitle", localisation::text("odds.title")},
        {"oddsQuality", localisation::text("odds.quality")},
        {"oddsStat", localisation::text("odds.stattrack")},
        {"oddsKnife", localisation::text("odds.knife")},
        {"oddsItems", localisation::text("odds.items")},
        {"oddsPayouts", localisation::text("odds.payouts")},
        {"oddsKnives", localisation::text("odds.knives")},
        {"oddsAnyKnife", localisation::text("odds.anyKnife")},
        {"oddsCoins", localisation::text("odds.coins")},
        {"oddsExpected", localisation::text("odds.expected")},
        {"oddsOfPrice", localisation::text("odds.ofPrice")},
        {"oddsRounding", localisation::text("odds.rounding")},
        {"oddsNothing", localisation::text("odds.nothing")},
        {"skip", localisation::text("spin.skip")},
        {"openAgain", localisation::text("spin.openAgain")},
        {"history", localisation::text("history.control")},
        {"historyTitle", localisation::text("history.title")},
        {"historyEmpty", localisation::text("history.empty")},
        {"historyCount", localisation::text("history.count")},
        {"free", localisation::text("history.free")},
        {"kept", localisation::text("history.kept")},
        {"sold", localisation::text("history.sold")},
        {"leftBehind", localisation::text("history.left")},
        {"stats", localisation::text("stats.control")},
        {"statsOpened", localisation::text("stats.opened")},
        {"statsSpent", localisation::text("stats.spent")},
        {"statsWon", localisation::text("stats.won")},
        {"statsSales", localisation::text("stats.sales")},
        {"statsCoinCases", localisation::text("stats.coinCases")},
        {"statsKeptValue", localisation::text("stats.keptValue")},
        {"statsBest", localisation::text("stats.best")},
        {"statsKnives", localisation::text("stats.knives")},
        {"statsContracts", localisation::text("stats.contracts")},
        {"statsFavourite", localisation::text("stats.favourite")},
        {"statsLuck", localisation::text("stats.luck")},
        {"statsLuckLine", localisation::text("stats.luckLine")},
        {"statsLuckChart", localisation::text("stats.luckChart")},
        {"statsNone", localisation::text("stats.none")},
        {"daily", localisation::text("daily.title")},
        {"dailyDay", localisation::text("daily.day")},
        {"dailyClaim", localisation::text("daily.claim")},
        {"dailyInfo", localisation::text("daily.info")},
        {"dailyGot", localisation::text("daily.got")},
        {"dailyLater", localisation::text("daily.later")},
    };
    return texts;
}

const Messages& FairPlayTexts::tierName(int tier) {
    // These are pointers to the tables that localisation::text() returns by reference, so they
    // rely on those tables staying where they are. The order is the tier number: 0 is "simple" and
    // 5 is "red".
    static const Messages* names[6] = {
        &localisation::text("odds.tier.simple"), &localisation::text("odds.tier.aqua"),
        &localisation::text("odds.tier.blue"),   &localisation::text("odds.tier.purple"),
        &localisation::text("odds.tier.pink"),   &localisation::text("odds.tier.red"),
    };
    static const Messages none{};
    // A tier outside 0 to 5 gives the empty table instead of reading past the array.
    return tier >= 0 && tier < 6 ? *names[tier] : none;
}

const Messages& FairPlayTexts::table(const QString& name) {
    // Built once from all(), so that a lookup by name need not walk the whole list. It stores
    // positions instead of texts: "odds" maps to 0, "oddsTitle" to 1. That works because the list
    // never changes after it is built.
    static const QHash<QString, qsizetype> index = [] {
        QHash<QString, qsizetype> h;
        for (qsizetype i = 0; i < all().size(); ++i)
            h.insert(all()[i].first, i);
        return h;
    }();
    static const Messages none{};
    const auto it = index.constFind(name);
    // An unknown name is not reported anywhere; the caller just receives the empty table.
    return it == index.cend() ? none : all()[*it].second;
}
