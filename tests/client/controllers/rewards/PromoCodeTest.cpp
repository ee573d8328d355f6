/*
 * Sends promotional codes through the entry panel and checks the coins, the notice and the list of
 * used codes. A check posts one request per promotion, in the order of kChain, and stops at the
 * first slot whose code equals the typed text, at a transport error, or after all fifteen. backend
 * scripts the answers and records the requests, so a test can tell how far the chain went.
 */
#include "RewardsFixture.h"

#include "controllers/localisation/LokalizationManager.h"
#include "model/SaveData.h"
#include "controllers/state/SaveLoad.h"

namespace {

namespace ui = platform::ui;

// The promotions in the order the game asks for them.
const QStringList kChain = {"4",  "5",   "9",   "10",  "14",  "15",  "19", "20",
                            "24", "015", "115", "125", "135", "145", "25"};

class PromoCodeTest : public RewardsFixture {
protected:
    // Opens the entry, types the code and sends it, as the player does; true once the check is over.
    bool send(const QString& code) {
        // The entry has to be opened before the code is typed and sent. A false result means that
        // the spinner was still showing after 5 seconds.
        click("vvestpromo");
        ui::setText(widget("inputpromo"), code);
        click("sendpromo");
        return runUntil([this] { return !shown("progbar"); }, 5, kDt);
    }
    // Counts the log lines that read exactly "Saved", so it is useful as a difference between two
    // moments with no Log::clear() in between.
    int saves() const { return int(platform::Log::lines().count("Saved")); }
};

// requests is the slot's place in kChain counted from 1: "15" is sixth and gives 6, "015" is tenth
// and gives 10. Slots are text because a number would lose the leading zero that tells those two
// apart.
struct Redeem {
    const char* slot;
    int coins;
    int requests;
};

class RedeemTest : public PromoCodeTest, public ::testing::WithParamInterface<Redeem> {};

TEST_P(RedeemTest, AMatchingPromotionGrantsItsCoinsAfterTheStepsBeforeIt) {
    const Redeem& r = GetParam();
    // Every slot gets some other code first, so that the steps before the match have a code to
    // compare and refuse; the tested slot's code is then replaced.
    for (const QString& slot : kChain)
        backend.promotion(slot, "OTHER-" + slot);
    backend.promotion(r.slot, "SPRING-24");
    prefs.setInt("Coins", 100);
    ASSERT_TRUE(send("SPRING-24"));
    EXPECT_EQ(backend.promotionsAsked(), kChain.mid(0, r.requests));
    for (const platform::HttpRequest& sent : backend.sent(ScriptedHttp::kPromotions)) {
        ASSERT_EQ(sent.method, platform::HttpRequest::PostForm);
        ASSERT_EQ(sent.fields.size(), 2);
        EXPECT_EQ(sent.fields[0].first, "Promo");
        EXPECT_EQ(sent.fields[1], (QPair<QString, QString>{"Idpromo", "1"}));
    }
    EXPECT_EQ(prefs.getInt("Coins"), 100 + r.coins);
    EXPECT_EQ(text("moneytxt"), QString::number(100 + r.coins));
    EXPECT_EQ(text("notetxt"), "Congratulations! You have successfully used your promotional code! + " +
                                   QString::number(r.coins));
    EXPECT_TRUE(shown("Note"));
    EXPECT_TRUE(shown("vvestpromo"));
    EXPECT_FALSE(shown("inputpromooj"));
    EXPECT_FALSE(shown("progbar"));
    // The used code travels with the snapshot.
    const auto saved = SaveData::fromJson(prefs.getString("SaveData"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->promo, (QList<promolist>{promolist("SPRING-24", 1)}));
}

INSTANTIATE_TEST_SUITE_P(Chain, RedeemTest,
                         ::testing::Values(Redeem{"4", 2000, 1}, Redeem{"15", 2000, 6}, Redeem{"24", 3000, 9},
                                           Redeem{"015", 4000, 10}, Redeem{"135", 5000, 13},
                                           Redeem{"25", 3000, 15}));

TEST_F(PromoCodeTest, WhileCheckingOnlyTheSpinnerAndTheEntryShow) {
    // The code sits in the last slot, so the check needs all fifteen requests and the spinner is
    // still there five frames later.
    backend.promotion("25", "LASTCASE");
    click("vvestpromo");
    EXPECT_TRUE(shown("inputpromooj"));
    EXPECT_TRUE(shown("sendpromo"));
    ui::setText(widget("inputpromo"), "LASTCASE");
    click("sendpromo");
    EXPECT_TRUE(shown("progbar"));
    EXPECT_TRUE(shown("inputpromooj"));
    EXPECT_FALSE(shown("sendpromo"));
    EXPECT_FALSE(shown("vvestpromo"));
    frames(5, kDt);
    EXPECT_TRUE(shown("progbar")) << "fifteen requests, one after the other";
    ASSERT_TRUE(runUntil([this] { return !shown("progbar"); }, 5, kDt));
    EXPECT_EQ(prefs.getInt("Coins"), 3000);
}

TEST_F(PromoCodeTest, TheFirstMatchInChainOrderDecides) {
    // Slot 25 is registered first, but slot 5 comes earlier in the chain, so the check ends after
    // two requests and pays 2000 coins, not the 3000 of slot 25.
    backend.promotion("25", "TWICE");
    backend.promotion("5", "TWICE");
    ASSERT_TRUE(send("TWICE"));
    EXPECT_EQ(backend.promotionsAsked(), kChain.mid(0, 2));
    EXPECT_EQ(prefs.getInt("Coins"), 2000);
}

TEST_F(PromoCodeTest, ACodeIsRedeemedOnceAndTheSecondTimeTellsItIsUsed) {
    backend.promotion("4", "FIRSTSPIN");
    ASSERT_TRUE(send("FIRSTSPIN"));
    ASSERT_EQ(prefs.getInt("Coins"), 2000);
    const int savesBefore = saves();
    run(5);  // the first notice is gone
    ASSERT_TRUE(send("FIRSTSPIN"));
    EXPECT_EQ(prefs.getInt("Coins"), 2000);
    EXPECT_EQ(text("notetxt"), "You have already used this promotional code.");
    EXPECT_TRUE(shown("Note"));
    EXPECT_EQ(saves(), savesBefore) << "nothing to save";
    EXPECT_EQ(menu()->promo.size(), 1);
    EXPECT_TRUE(shown("vvestpromo"));
    EXPECT_FALSE(shown("inputpromooj"));
}

TEST_F(PromoCodeTest, CodesFromTheRestoredSnapshotAreRefused) {
    SaveData restored;
    // WINTER stands second, so a check that looked at just the first used code would pay it out
    // again.
    restored.promo = {promolist("EARLIER", 1), promolist("WINTER", 1)};
    prefs.setString("SaveData", restored.toJson());
    SaveLoad::saveload->Loading();
    backend.promotion("9", "WINTER");
    ASSERT_TRUE(send("WINTER"));
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    EXPECT_EQ(text("notetxt"), "You have already used this promotional code.");
}

TEST_F(PromoCodeTest, TheComparisonIsExact) {
    backend.promotion("4", "FIRSTSPIN");
    for (const char* typed : {"firstspin", "FIRSTSPIN ", " FIRSTSPIN", "FIRST SPIN", ""}) {
        SCOPED_TRACE(typed);
        // Cleared for each round, so that "null" has to be logged anew by the code being tried.
        platform::Log::clear();
        ASSERT_TRUE(send(QString::fromUtf8(typed)));
        EXPECT_EQ(prefs.getInt("Coins"), 0);
        EXPECT_EQ(text("notetxt"), "There is no such promotional code.");
        EXPECT_TRUE(logged("null"));
        EXPECT_TRUE(shown("vvestpromo"));
        EXPECT_FALSE(shown("inputpromooj"));
    }
    // No typed text matches, so each of the five tries walks the whole chain: 5 * 15 = 75
    // requests.
    EXPECT_EQ(backend.promotionsAsked().size(), 5 * 15);
}

TEST_F(PromoCodeTest, APromotionWithoutACodeMatchesNothing) {
    // The backend answers "" for a slot without a code; an empty entry must not take its coins.
    ASSERT_TRUE(send(""));
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    EXPECT_TRUE(menu()->promo.isEmpty());
    EXPECT_EQ(text("notetxt"), "There is no such promotional code.");
}

TEST_F(PromoCodeTest, TheFrenchSuccessTextRunsIntoTheAmount) {
    LokalizationManager::lokalizationManager->French();
    backend.promotion("10", "TENFORONE");
    ASSERT_TRUE(send("TENFORONE"));
    EXPECT_EQ(text("notetxt"),
              QString::fromUtf8("Félicitations!Vous avez utilisé votre code promotionnel avec succès!+2000"));
}

TEST_F(PromoCodeTest, ATransportErrorStopsTheChainAndGivesTheEntryBack) {
    backend.fail(ScriptedHttp::kPromotions, "Connection refused");
    ASSERT_TRUE(send("ANYTHING"));
    // The failure on the first slot ends the check: the other fourteen are not asked, and the
    // entry stays open, whereas an unknown code closes it.
    EXPECT_EQ(backend.promotionsAsked().size(), 1);
    EXPECT_TRUE(logged(QString::fromUtf8("ОшибкаConnection refused")));
    EXPECT_FALSE(shown("Note")) << "no message to the player";
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    // The player can send again.
    EXPECT_TRUE(shown("inputpromooj"));
    EXPECT_TRUE(shown("sendpromo"));
    EXPECT_TRUE(shown("vvestpromo"));
}

}  // namespace
