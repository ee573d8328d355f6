// The odds panel against the real roll, skipping the spin, and opening the same case again.
#include "CaseTestSupport.h"

#include "controllers/cases/OddsPanel.h"
#include "controllers/cases/Scroll.h"
#include "engine/Audio.h"

#include <QHash>
#include <cmath>

namespace ui = platform::ui;

namespace {

class FairPlayTest : public CaseFixture {
protected:
    // What a strip holds, slot by slot: tier, picture, StatTrack.
    struct Tally {
        std::array<double, 6> tiers{};
        double stattrack = 0;
        QHash<QString, double> items;  // "picture|st" of the slots that are not "red"
        double weight = 0;
    };
    void count(Tally& t, double weight) {
        for (QQuickItem* slot : stripSlots()) {
            const int tier = item::tierOf(ui::tag(slot));
            const bool st = hasOverlay(slot);
            t.tiers[tier] += weight;
            t.stattrack += st ? weight : 0;
            if (tier != 5)
                t.items[ui::picture(slot).name + (st ? "|st" : "|")] += weight;
            t.weight += weight;
        }
    }
    // Fills strips through the real roll with these forced draws (one strip of 130 slots per call).
    void fill(int caseNumber, const QList<int>& slotDraws) {
        random.clearForced();
        random.forceFloats({3.2f});
        QList<int> ints = caseNumber == 19 ? QList<int>{0, 0, 0, 0, 0, 0} : QList<int>{0, 0};
        ints += slotDraws;
        random.forceInts(ints);
        casechoose::Casechoose->opencase(caseNumber);
        CaseScript::cs->caseBttnRew(caseNumber);
    }
    void closeStrip() {
        CaseScript::cs->CLoseAll();
        frame();
    }
    const OddsSheet& panel(int caseNumber) {
        OddsPanel::oddsPanel->Open(caseNumber);
        EXPECT_TRUE(shown("oddspan"));
        return OddsPanel::oddsPanel->figures();
    }
    // The percentages the panel shows in a list, as numbers.
    static double sum(const QVariantList& list) {
        double total = 0;
        for (const QVariant& v : list) {
            QString p = v.toMap().value("percent").toString();
            p.remove(QChar(u'%')).remove(QChar(0xa0)).replace(',', '.');
            total += p.toDouble();
        }
        return total;
    }
};

// Every roll 0-999 and, for each, every picture draw, through the real strip fill: the slots' shares are
// exactly the panel's chances, and its lists add up to 100.
TEST_F(FairPlayTest, TheOddsPanelShowsWhatTheRollGives) {
    for (int n : {6, 15, 19, 2, 23}) {
        SCOPED_TRACE(n);
        const CaseInfo& info = *CaseScript::cs->cases.find(n);
        // Each roll with each of its picture draws, weighted so that every roll weighs 1/1000.
        QList<std::pair<QList<int>, double>> draws;
        for (int r = 0; r < StripPattern::kRolls; ++r) {
            const StripPattern::Slot s = info.pattern.slot(r);
            const int picks = s.drawsPicture ? s.drawBelow : 1;
            for (int i = 0; i < picks; ++i)
                draws.append(
                    {s.drawsPicture ? QList<int>{r, i} : QList<int>{r}, 1.0 / StripPattern::kRolls / picks});
        }
        Tally forced;
        for (qsizetype at = 0; at < draws.size(); at += CaseScript::kSlots) {
            QList<int> ints;
            QList<double> weights;
            for (qsizetype j = at; j < at + CaseScript::kSlots; ++j) {
                const auto& d = draws[j % draws.size()];
                ints += d.first;
                weights.append(j < draws.size() ? d.second : 0.0);
            }
            fill(n, ints);
            const QList<QQuickItem*> strip = stripSlots();
            ASSERT_EQ(strip.size(), CaseScript::kSlots);
            for (int k = 0; k < CaseScript::kSlots; ++k) {
                const int tier = item::tierOf(ui::tag(strip[k]));
                const bool st = hasOverlay(strip[k]);
                forced.tiers[tier] += weights[k];
                forced.stattrack += st ? weights[k] : 0;
                // "red" slots give the hidden knife (the coin case pays for them like any other)
                if ((tier != 5 || n == 2) && n != 19)
                    forced.items[ui::picture(strip[k]).name + (st ? "|st" : "|")] += weights[k];
            }
            closeStrip();
        }
        const OddsSheet& sheet = panel(n);
        double tiersShown = 0;
        for (const OddsSheet::Tier& t : sheet.tiers) {
            EXPECT_NEAR(t.chance, forced.tiers[t.tier], 1e-9) << "tier " << t.tier;
            tiersShown += forced.tiers[t.tier];
        }
        EXPECT_NEAR(tiersShown, n >= 3 && n <= 5 ? 0.0 : 1.0, 1e-9) << "no tier of the strip is missing";
        EXPECT_NEAR(sheet.stattrack, forced.stattrack, 1e-9);
        EXPECT_NEAR(sheet.knife, n == 19 ? 1.0 : n == 2 ? 0.0 : forced.tiers[5], 1e-9);
        if (n != 19) {
            for (const OddsSheet::Row& row : sheet.rows) {
                if (row.anyKnife) {
                    EXPECT_NEAR(row.chance, forced.tiers[5], 1e-9);
                    continue;
                }
                const QString key = row.picture + (row.stattrack ? "|st" : "|");
                EXPECT_NEAR(row.chance, forced.items.value(key), 1e-9) << key.toStdString();
                forced.items.remove(key);
            }
            EXPECT_TRUE(forced.items.isEmpty()) << "the strip showed items the panel does not list: "
                                                << forced.items.keys().join(' ').toStdString();
        }
        // What the player reads: each list adds up to 100.
        const QVariantMap shown = OddsPanel::oddsPanel->sheet();
        EXPECT_NEAR(sum(shown["tiers"].toList()), 100.0, 1e-6);
        EXPECT_NEAR(sum(shown["rows"].toList()), 100.0, 1e-6);
        OddsPanel::oddsPanel->Close();
    }
}

// Unforced draws of the real random source (seeded, so the run is the same every time): the strip's
// shares stay within five standard deviations of the panel's chances.
TEST_F(FairPlayTest, UnforcedStripsAgreeWithThePanel) {
    for (int n : {7, 21, 19}) {
        SCOPED_TRACE(n);
        Tally t;
        for (int opening = 0; opening < 40; ++opening) {
            random.clearForced();
            casechoose::Casechoose->opencase(n);
            CaseScript::cs->caseBttnRew(n);
            count(t, 1.0);
            closeStrip();
        }
        const OddsSheet& sheet = panel(n);
        for (const OddsSheet::Tier& tier : sheet.tiers) {
            const double p = tier.chance;
            const double sigma = std::sqrt(p * (1 - p) / t.weight);
            EXPECT_NEAR(t.tiers[tier.tier] / t.weight, p, 5 * sigma + 1e-9) << "tier " << tier.tier;
        }
        const double sigma = std::sqrt(sheet.stattrack * (1 - sheet.stattrack) / t.weight);
        EXPECT_NEAR(t.stattrack / t.weight, sheet.stattrack, 5 * sigma + 1e-9);
        EXPECT_GT(t.weight, 5000);
    }
}

// The panel opens from a case's detail view and its confirmation, and shows the expected value
// against the price as casesim --odds counts it.
TEST_F(FairPlayTest, TheOddsControlOpensThePanelBeforeTheConfirmation) {
    prefs.setInt("Coins", 1000);
    casechoose::Casechoose->opencase(7);
    frame();
    click("caseview7/oddsbut");
    ASSERT_TRUE(shown("oddspan"));
    const QVariantMap sheet = OddsPanel::oddsPanel->sheet();
    EXPECT_EQ(sheet["number"].toInt(), 7);
    EXPECT_EQ(sheet["price"].toInt(), 90);
    const CaseOdds odds = CaseScript::cs->odds(7);
    EXPECT_EQ(sheet["expected"].toString(),
              QString::number(odds.expectedSaleValue(Knifeshop::knifeshop->knifelist), 'f', 1));
    click("oddspanclose");
    EXPECT_FALSE(shown("oddspan"));
    casechoose::Casechoose->podtv(7);
    click("podtvodds");
    EXPECT_TRUE(shown("oddspan"));
    EXPECT_EQ(OddsPanel::oddsPanel->sheet()["number"].toInt(), 7);
    EXPECT_EQ(prefs.getInt("Coins"), 1000) << "looking costs nothing";
}

// Skipping gives what waiting gives: the same stop, drop, price, experience and drop sound; no tick
// after the skip.
TEST_F(FairPlayTest, SkipGivesTheDropWaitingGives) {
    prefs.setInt("Sound", 1);
    struct Outcome {
        double stop = 0;
        QString slot, name;
        int sellcost = 0, exp = 0, coins = 0;
        int drops = 0;
    };
    auto spin = [&](int n, float velocity, unsigned seed, bool skip, int* ticksAfterSkip) {
        const bool coinCase = n == 2;
        prefs.setInt("Exp", 0);
        prefs.setInt("Coins", 500);
        random.clearForced();
        random.seed(seed);
        random.forceFloats({velocity});
        casechoose::Casechoose->opencase(n);
        CaseScript::cs->caseBttnRew(n);
        this->run(1.5);
        platform::AudioSource::clearPlayed();
        if (skip) {
            EXPECT_TRUE(shown("skipbttn"));
            click("skipbttn");
            *ticksAfterSkip = int(platform::AudioSource::played().count("tick"));
        }
        EXPECT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 20));
        Outcome o;
        o.stop = CaseScript::cs->sp ? CaseScript::cs->sp->x() : 0;
        o.slot = coinCase ? QString() : ui::name(CaseScript::cs->hit2.object.data());
        frames(3);
        o.name = CaseScript::cs->nametemp;
        o.sellcost = CaseScript::cs->sellcost;
        o.exp = prefs.getInt("Exp");
        o.coins = prefs.getInt("Coins");
        o.drops = int(platform::AudioSource::played().count("drop"));
        EXPECT_FALSE(shown("skipbttn"));
        if (CaseScript::cs->opencase)
            CaseScript::cs->CLoseAll();
        frame();
        return o;
    };
    struct Case {
        int n;
        float velocity;
        unsigned seed;
    };
    const Case cases[] = {{7, 3.0f, 11},   {7, 3.5f, 12},  {16, 3.17f, 13},
                          {19, 3.33f, 14}, {2, 3.41f, 15}, {23, 3.05f, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << c.n << ", velocity " << c.velocity);
        int ticks = -1;
        const Outcome waited = spin(c.n, c.velocity, c.seed, false, &ticks);
        const Outcome skipped = spin(c.n, c.velocity, c.seed, true, &ticks);
        EXPECT_DOUBLE_EQ(skipped.stop, waited.stop);
        EXPECT_EQ(skipped.slot, waited.slot);
        // The coin case pays and closes in the frame it rests (its strip goes at the frame's end): its
        // coins tell its drop.
        EXPECT_TRUE(c.n == 2 || !waited.slot.isEmpty());
        EXPECT_TRUE(c.n != 2 || waited.coins > 500);
        EXPECT_EQ(skipped.name, waited.name);
        EXPECT_EQ(skipped.sellcost, waited.sellcost);
        EXPECT_EQ(skipped.exp, waited.exp);
        EXPECT_EQ(skipped.coins, waited.coins);
        EXPECT_EQ(waited.drops, 1);
        EXPECT_EQ(skipped.drops, 1) << "the drop sound plays";
        EXPECT_EQ(ticks, 0) << "no tick for the slots skipped over";
    }
}

// "Open again" keeps the drop and asks at once about the same case, when it can be paid.
TEST_F(FairPlayTest, OpenAgainKeepsTheDropAndGoesToTheConfirmation) {
    prefs.setInt("Coins", 95);
    casechoose::Casechoose->opencase(7);
    casechoose::Casechoose->podtv(7);
    casechoose::Casechoose->Ok();  // 90 coins: 5 left
    ASSERT_TRUE(CaseScript::cs->opencase);
    ASSERT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 20));
    frame();
    EXPECT_FALSE(shown("againbttn")) << "5 coins do not open case 7 again";
    CaseScript::cs->SaveKnife();
    frame();

    prefs.setInt("Coins", 200);
    casechoose::Casechoose->opencase(7);
    casechoose::Casechoose->podtv(7);
    casechoose::Casechoose->Ok();  // 110 left
    ASSERT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 20));
    frame();
    const qsizetype before = SaveWeapon::saveWeapon->invitems.size();
    ASSERT_TRUE(shown("againbttn"));
    click("againbttn");
    frame();
    EXPECT_EQ(SaveWeapon::saveWeapon->invitems.size(), before + 1) << "the drop is kept";
    EXPECT_FALSE(CaseScript::cs->opencase);
    EXPECT_TRUE(shown("podtvwin")) << "straight to the confirmation";
    EXPECT_EQ(casechoose::Casechoose->temp, 7);
    EXPECT_TRUE(shown("caseview7"));
    EXPECT_EQ(prefs.getInt("Coins"), 110) << "nothing charged before the yes";
    click("podtvYes");
    EXPECT_EQ(prefs.getInt("Coins"), 20);
    EXPECT_TRUE(CaseScript::cs->opencase);
}

}  // namespace
