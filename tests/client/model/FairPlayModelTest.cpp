// The figures behind the odds panel, the opening history's record and the daily streak's rules.
#include "../QStringPrinter.h"
#include "model/CaseOdds.h"
#include "model/DailyStreak.h"
#include "model/FairPlayTexts.h"
#include "model/OddsSheet.h"
#include "model/OpeningHistory.h"
#include "model/TextFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numeric>

namespace {

using localisation::Language;

// Each list's percentages add up to exactly 100: units rounded down, the rest to the largest remainders.
TEST(OddsRounding, SharesAddUpToTheWholeAndGoToTheLargestRemainders) {
    struct Case {
        QList<double> chances;
        qint64 total;
        QList<qint64> expected;
    };
    // Worked example: 0.0004, 0.0004 and 0.9992 of 1000 are 0.4, 0.4 and 999.2 units. Rounded down
    // they give 0, 0 and 999, one short, and the spare unit goes to the earlier of the two .4
    // remainders. If all chances are 0 there is nothing to scale, so the shares stay 0 and do not
    // reach the total; an empty list gives an empty list.
    const Case cases[] = {
        {{1.0 / 3, 1.0 / 3, 1.0 / 3}, 10000, {3334, 3333, 3333}},  // the tie goes to the first
        {{0.101, 0.5, 0.395, 0.004}, 10000, {1010, 5000, 3950, 40}},
        {{0.0004, 0.0004, 0.9992}, 1000, {1, 0, 999}},  // remainders .4, .4, .2
        {{0.6667, 0.3333}, 100, {67, 33}},
        {{0.25, 0.25}, 100, {50, 50}},  // chances short of 1 are scaled up
        {{0.0, 0.0}, 100, {0, 0}},
        {{}, 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chances.size());
        const QList<qint64> got = CaseOdds::roundedShares(c.chances, c.total);
        EXPECT_EQ(got, c.expected);
    }
    // Many small chances, as a knife case's: still exactly the whole.
    QList<double> many;
    // Each share is 729.93 units, rounded down to 729. That makes 99873 in all, so 127 of the 137
    // equal entries must get one unit more.
    for (int i = 0; i < 137; ++i)
        many.append(1.0 / 137);
    const QList<qint64> units = CaseOdds::roundedShares(many, 100000);
    EXPECT_EQ(std::accumulate(units.begin(), units.end(), qint64(0)), 100000);
}

TEST(OddsRounding, PercentagesAreWrittenTheLanguagesWay) {
    struct Case {
        qint64 units, total;
        int decimals;
        Language language;
        QString text;
    };
    // Units are a fraction of total, and decimals sets how many places are written: 8753 of 10000
    // with one place is 87.53, shown as 87,5. Zeros are kept, as in 100.00%. German and French put
    // a no-break space before the sign, so the number and its sign cannot be split over two lines;
    // Russian and Spanish use the comma without a space.
    const Case cases[] = {
        {1234, 10000, 2, Language::English, "12.34%"},
        {1234, 10000, 2, Language::German, "12,34\u00a0%"},
        {1234, 10000, 2, Language::French, "12,34\u00a0%"},
        {1234, 10000, 2, Language::Russian, "12,34%"},
        {1234, 10000, 2, Language::Japanese, "12.34%"},
        {10000, 10000, 2, Language::Korean, "100.00%"},
        {7, 100000, 3, Language::English, "0.007%"},
        {8753, 10000, 1, Language::Spanish, "87,5%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OddsSheet::percent(c.units, c.total, c.decimals, c.language), c.text) << c.units;
    // The expected value beside them takes the same decimal sign.
    EXPECT_EQ(OddsSheet::coinValue(65.14, Language::English), "65.1");
    // Values are rounded to one place, not cut: 65.16 becomes 65,2 while 65.14 above stays at
    // 65.1.
    EXPECT_EQ(OddsSheet::coinValue(65.16, Language::German), "65,2");
    EXPECT_EQ(OddsSheet::coinValue(7.0, Language::Japanese), "7.0");
}

// Four openings, of which three drop and settle, each with a different outcome, and one is still
// running. The arguments of opened are time, case number, free, price paid and expected value;
// those of dropped are picture, StatTrack, tier, knife and value. An opening goes through opened,
// dropped and settled in that order.
OpeningHistory scriptedRun() {
    OpeningHistory h;
    h.opened(1000, 7, false, 90, 80.0);
    h.dropped("dragon_3", true, 3, false, 420);
    h.settled(OpeningHistory::Outcome::Kept, 0);
    h.opened(1100, 9, false, 70, 60.0);
    h.dropped("karambit_2", false, 5, true, 1900);
    h.settled(OpeningHistory::Outcome::Sold, 1357);
    h.opened(1200, 2, true, 0, 31.5);
    h.dropped("coin_4", false, 4, false, 100);
    h.settled(OpeningHistory::Outcome::Coins, 100);
    h.contractMade();
    h.opened(1300, 7, false, 90, 80.0);  // the game closed while this one ran
    return h;
}

TEST(History, AScriptedRunCountsEveryFigure) {
    const OpeningHistory h = scriptedRun();
    const OpeningHistory::Stats& s = h.stats;
    EXPECT_EQ(s.openings, 4);
    EXPECT_EQ(s.perCase.value(7), 2);
    EXPECT_EQ(s.perCase.value(9), 1);
    EXPECT_EQ(s.favouriteCase(), 7);
    // 90 + 70 + 0 + 90: the price counts from the moment of opening, so the unfinished one is
    // already included and the free one adds nothing.
    EXPECT_EQ(s.spent, 250);
    EXPECT_EQ(s.sales, 1357);
    EXPECT_EQ(s.coinCases, 100);
    EXPECT_EQ(s.keptValue, 420);
    // Sales, coin cases and kept value together: 1357 + 100 + 420. For the sold knife it is the
    // 1357 coins received that count, not its value of 1900.
    EXPECT_EQ(s.won(), 1877);
    EXPECT_EQ(s.knives, 1);
    EXPECT_EQ(s.contracts, 1);
    ASSERT_TRUE(s.best);
    EXPECT_EQ(s.best->picture, "karambit_2");
    EXPECT_EQ(s.best->caseNumber, 9);
    // Luck: what dropped against what the odds expected, after each drop.
    EXPECT_DOUBLE_EQ(s.received, 2420);
    // 80 + 60 + 31.5. The fourth opening's 80 is left out because nothing has dropped yet; adding
    // it early would make the luck figure fall while a case is still running.
    EXPECT_DOUBLE_EQ(s.expected, 171.5);
    ASSERT_EQ(s.luck.size(), 3);
    // Each point is the running total, not one opening alone: 420 / 80 = 5.25, then 2320 / 140,
    // then 2420 / 171.5, about 14.1.
    EXPECT_DOUBLE_EQ(s.luck[0], 420.0 / 80);
    EXPECT_DOUBLE_EQ(s.luck[2], 2420.0 / 171.5);
    ASSERT_EQ(h.entries.size(), 4);
    EXPECT_EQ(h.entries[1].outcome, OpeningHistory::Outcome::Sold);
    EXPECT_EQ(h.entries[1].coins, 1357);
    ASSERT_TRUE(h.pending());
    // Every call counts as one event: four opened, three dropped, three settled and one
    // contractMade.
    EXPECT_EQ(h.events, 11);

    // Its record reads back as it was; an unfinished opening is left behind when the next starts.
    const std::optional<OpeningHistory> back = OpeningHistory::fromJson(h.toJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, h);
    OpeningHistory next = *back;
    next.opened(1400, 6, false, 70, 50.0);
    EXPECT_EQ(next.entries[3].outcome, OpeningHistory::Outcome::Left);
}

// The opening number serves as its time, so after 25 more than kKept the oldest entry left is
// number 25. The totals go on counting openings whose entries are gone and therefore cannot be
// recomputed from the list. The luck points have a limit of their own, and the text of a full
// history must stay below kMaxBytes.
TEST(History, KeepsTheNewestOpeningsAndCountsThemAll) {
    OpeningHistory h;
    for (int i = 0; i < OpeningHistory::kKept + 25; ++i) {
        h.opened(i, 6, false, 70, 50.0);
        h.dropped("alpha_1", false, 3, false, 40 + i % 20);
        h.settled(OpeningHistory::Outcome::Sold, 28);
    }
    EXPECT_EQ(h.entries.size(), OpeningHistory::kKept);
    EXPECT_EQ(h.entries.first().when, 25);
    EXPECT_EQ(h.stats.openings, OpeningHistory::kKept + 25);
    EXPECT_EQ(h.stats.sales, 28 * (OpeningHistory::kKept + 25));
    EXPECT_EQ(h.stats.luck.size(), OpeningHistory::kLuckPoints);
    EXPECT_LT(h.toJson().toUtf8().size(), OpeningHistory::kMaxBytes);
}

// The record as a whole json tree of it writes it: the members in their order, every value as the
// library writes it. The record's own writer must give the very same text.
QString treeText(const OpeningHistory& h) {
    using json = nlohmann::ordered_json;
    // ordered_json writes members in the order they are added, where plain json would sort them by
    // name. The order of the statements below is therefore part of the expected text; a new field
    // has to go in at the same place here and in toJson.
    json j = json::object();
    j["v"] = 1;
    j["events"] = h.events;
    json list = json::array();
    for (const OpeningHistory::Opening& o : h.entries) {
        list.push_back({{"at", o.when},
                        {"case", o.caseNumber},
                        {"free", o.free},
                        {"paid", o.paid},
                        {"pic", o.picture.toStdString()},
                        {"st", o.stattrack},
                        {"tier", o.tier},
                        {"knife", o.knife},
                        {"value", o.value},
                        {"exp", o.expected},
                        {"out", OpeningHistory::outcomeName(o.outcome).toStdString()},
                        {"coins", o.coins}});
    }
    j["openings"] = list;
    const OpeningHistory::Stats& st = h.stats;
    json s = json::object();
    s["openings"] = st.openings;
    // JSON keys are strings, so case numbers become text here and have to be turned back into
    // numbers on reading.
    json per = json::object();
    for (auto it = st.perCase.cbegin(); it != st.perCase.cend(); ++it)
        per[std::to_string(it.key())] = it.value();
    s["perCase"] = per;
    s["spent"] = st.spent;
    s["sales"] = st.sales;
    s["coinCases"] = st.coinCases;
    s["keptValue"] = st.keptValue;
    s["knives"] = st.knives;
    s["contracts"] = st.contracts;
    s["received"] = st.received;
    s["expected"] = st.expected;
    // With no drop so far there is no best item, and the key is left out altogether and not
    // written as null.
    if (st.best) {
        s["best"] = {{"pic", st.best->picture.toStdString()},
                     {"st", st.best->stattrack},
                     {"tier", st.best->tier},
                     {"value", st.best->value},
                     {"case", st.best->caseNumber}};
    }
    s["luck"] = st.luck;
    j["stats"] = s;
    return QString::fromStdString(j.dump());
}

// The texts are compared character by character, then read back. The odd values go for what a
// hand-made writer could get wrong: quotes, a backslash, a line break, letters outside ASCII,
// negative numbers, the largest 32-bit integer and very small fractions. The full history runs
// past kKept, so entries have been dropped from its front as well.
TEST(History, TheRecordIsWrittenAsAWholeTreeOfItWouldBe) {
    OpeningHistory odd;
    odd.opened(1766000000, 23, true, 0, 0.1);
    odd.dropped(QStringLiteral("quote\"back\\slash"), true, -1, false, -5);
    odd.settled(OpeningHistory::Outcome::Left, 0);
    odd.opened(-1, 0, false, 2147483647, 1e-7);
    odd.dropped(QStringLiteral("\u00e9t\u00e9 \u2713 \u65e5\n"), false, 5, true, 0);
    odd.opened(5, 19, false, 1, 123456.789);  // still pending
    OpeningHistory full;
    for (int i = 0; i < OpeningHistory::kKept + 7; ++i) {
        full.opened(i, i % 25, i % 3 == 0, i, 1.0 / (i + 1));
        full.dropped(QStringLiteral("alpha_%1").arg(i % 9), i % 2 == 0, i % 6, i % 11 == 0, i * 3);
        // Steps through the outcomes numbered 1 to 4, so each of them is written and read by name.
        // The enumerators must stay within that range for the cast to hold.
        full.settled(OpeningHistory::Outcome(1 + i % 4), i);
    }
    const struct {
        const char* what;
        OpeningHistory history;
    } records[] = {
        {"empty", OpeningHistory{}}, {"scripted", scriptedRun()}, {"odd values", odd}, {"full", full}};
    for (const auto& r : records) {
        SCOPED_TRACE(r.what);
        const QString text = r.history.toJson();
        EXPECT_EQ(text, treeText(r.history));
        const std::optional<OpeningHistory> back = OpeningHistory::fromJson(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, r.history);
    }
}

// A text counts as a record only if it is a whole JSON object with an object under stats; openings
// alone are not enough. An empty optional tells the caller that nothing could be read, unlike a
// valid but empty history.
TEST(History, TextsThatAreNoRecordGiveNothing) {
    for (const char* text : {"", "Delete", "[]", "{}", "{\"openings\":[]}", "{\"stats\":5}", "{\"stats\":{"})
        EXPECT_FALSE(OpeningHistory::fromJson(text)) << text;
    // Unknown keys and a bad field are passed over.
    const auto h = OpeningHistory::fromJson(
        R"({"v":9,"later":true,"events":"x","openings":[{"case":6,"paid":"many"},3],"stats":{"spent":70}})");
    // Once accepted, reading is lenient field by field: events and paid hold words and fall back
    // to 0, and the bare 3 in the list is skipped, leaving one entry. The spent total is taken as
    // stored, 70, though the only entry paid 0.
    ASSERT_TRUE(h);
    EXPECT_EQ(h->events, 0);
    ASSERT_EQ(h->entries.size(), 1);
    EXPECT_EQ(h->entries[0].caseNumber, 6);
    EXPECT_EQ(h->entries[0].paid, 0);
    EXPECT_EQ(h->stats.spent, 70);
}

// Days since 1970 by the backend's clock: 19844 is 2024-05-01.
TEST(Daily, TheStreakGrowsForSevenDaysAndStartsAgainAfterAMissedDay) {
    struct Case {
        const char* what;
        int streak;
        qint64 last, server;
        std::optional<DailyStreak::Offer> offer;
    };
    // The offer's first number is the new streak, the second the day of the reward table, which
    // stops at 7: after a streak of 12 it is 13 and 7, still with 500. Only a last claim exactly
    // one day back continues the streak; 19846 against 19844 is two days, so it starts at 1. A
    // server day at or before the last claim offers nothing, so a clock set back cannot pay twice.
    const Case cases[] = {
        {"never claimed", 0, 0, 19844, DailyStreak::Offer{1, 1, 50, 19844}},
        {"claimed today", 1, 19844, 19844, std::nullopt},
        {"the next day", 1, 19844, 19845, DailyStreak::Offer{2, 2, 75, 19845}},
        {"the sixth in a row", 5, 19844, 19845, DailyStreak::Offer{6, 6, 300, 19845}},
        {"the seventh", 6, 19844, 19845, DailyStreak::Offer{7, 7, 500, 19845}},
        {"beyond the seventh", 12, 19844, 19845, DailyStreak::Offer{13, 7, 500, 19845}},
        {"a day missed", 4, 19844, 19846, DailyStreak::Offer{1, 1, 50, 19846}},
        {"a month away", 6, 19844, 19874, DailyStreak::Offer{1, 1, 50, 19874}},
        {"the backend's day before the last claim", 3, 19844, 19840, std::nullopt},
        {"no day", 3, 19844, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DailyStreak::offer(c.streak, c.last, c.server), c.offer);
    }
    EXPECT_EQ(DailyStreak::dayOf("2024-05-01 00:00:00"), 19844);
    // The time of day is ignored and a line break at the end accepted, so the whole of one date
    // gives the same day number.
    EXPECT_EQ(DailyStreak::dayOf("2024-05-01 23:59:59\n"), 19844);
    EXPECT_EQ(DailyStreak::dayOf("2024-05-02 00:00:00"), 19845);
    // An answer that is no date, such as an error page, gives no day at all and not day 0.
    EXPECT_FALSE(DailyStreak::dayOf("<html>busy</html>"));
    EXPECT_FALSE(DailyStreak::dayOf(""));
}

TEST(Texts, EveryPanelTextExistsInTheNineLanguages) {
    for (const FairPlayTexts::Entry& e : FairPlayTexts::all()) {
        for (int l = 0; l < localisation::kLanguageCount; ++l)
            EXPECT_FALSE(e.second[l].isEmpty()) << e.first.toStdString() << " in language " << l;
        // A text with a blank to fill has it in every language.
        for (const char* blank : {"%1", "%2"}) {
            // English sets the rule in both directions: a translation without the blank would lose
            // the value, and one with a blank English lacks would show a bare %1. Language values
            // serve as indexes into each entry, so the enumerators and the column order must
            // agree.
            const bool english = e.second[int(Language::English)].contains(blank);
            for (int l = 0; l < localisation::kLanguageCount; ++l)
                EXPECT_EQ(e.second[l].contains(blank), english) << e.first.toStdString() << " " << l;
        }
    }
    for (int t = 0; t < 6; ++t) {
        for (int l = 0; l < localisation::kLanguageCount; ++l)
            EXPECT_FALSE(FairPlayTexts::tierName(t)[l].isEmpty());
    }
    // Every key the panels ask for is in data/texts.json (a missing one would read as its key).
    EXPECT_TRUE(TextFile::game().missing().isEmpty()) << TextFile::game().missing().join(' ').toStdString();
    EXPECT_EQ(FairPlayTexts::table("skip")[int(Language::German)], "Überspringen");
}

}  // namespace
