/*
 * Plays the free-opening cycle on simulated time: a 90-second cool-down runs, ten seconds into it
 * a rewarded video is requested, and once that has loaded the buttons are offered. A press plays
 * the video, which ends in a free roll, an early close or a failure to show, and a new cool-down
 * follows. Two preferences carry the state between steps: cache2 is 1 once a video has been asked
 * for, and precache is 1 while one is on offer. Several tests reach the offer through offerVideo()
 * and then advance frames.
 */
#include "RewardsFixture.h"

#include "controllers/cases/CasePageManager.h"
#include "controllers/localisation/LokalizationManager.h"

namespace {

namespace ui = platform::ui;

const QString kWaitEnglish = QStringLiteral("Wait for the video to load");

class FreeOpeningTest : public RewardsFixture {
protected:
    // The free-opening button on the detail view of case n, as the player reaches it. Opening the
    // tab runs the buttons routine, which hides the buttons for a frame; the frame step shows them
    // again while the video is on offer.
    void pressFree(int n) {
        // A video must be on offer already, or the button stays hidden and there is nothing to
        // click. One frame would not do: the first hides the buttons and the second shows them.
        menu()->caseandshop();
        casechoose::Casechoose->opencase(n);
        frames(2, kDt);
        click(QStringLiteral("caseview%1/rewardbut").arg(n));
    }
    static bool caseScreenOpen() {
        return CaseScript::cs->opencase && !ui::shown(casechoose::Casechoose->caseslist);
    }
};

TEST_F(FreeOpeningTest, BeforeTheRestoreNothingHappens) {
    // The timer has not been released, so even 100 seconds, longer than the 90-second cool-down,
    // change nothing. That moneytxt does not read 55 shows that the frame step leaves the money
    // text alone too.
    prefs.setInt("Coins", 55);
    run(100);
    EXPECT_EQ(ads->requests(), 0);
    EXPECT_EQ(prefs.getInt("cache2"), 0);
    EXPECT_TRUE(allShown(menu()->rewardbut, false));
    EXPECT_EQ(texts(menu()->timeto), QStringList{QString()}) << "the texts the scene gave them";
    EXPECT_NE(text("moneytxt"), "55");
}

TEST_F(FreeOpeningTest, ReleasedBeforeAnyCooldownAsksAtOnceAndWaitsForTheVideo) {
    prefs.setInt("GoToTimer", 1);  // a load without the sync's TimerGo
    // No cool-down is running, so there are no ten seconds to wait for and the first frame asks
    // for the video.
    frame(kDt);
    EXPECT_EQ(ads->requests(), 1);
    EXPECT_EQ(prefs.getInt("cache2"), 1);
    EXPECT_EQ(texts(menu()->timeto), QStringList{kWaitEnglish});
    run(kLoadDelay + 2 * kDt);
    EXPECT_EQ(prefs.getInt("precache"), 1);
    EXPECT_TRUE(allShown(menu()->rewardbut, true));
    EXPECT_TRUE(shown("noteVideo"));
}

// While the video is on offer the frame step writes nothing new, but what the texts say follows a
// language chosen meanwhile.
TEST_F(FreeOpeningTest, WhileOfferedTheTextsFollowTheLanguage) {
    prefs.setInt("GoToTimer", 1);
    frame(kDt);
    ASSERT_EQ(texts(menu()->timeto), QStringList{kWaitEnglish});
    run(kLoadDelay + 2 * kDt);
    ASSERT_EQ(prefs.getInt("precache"), 1);
    // invokeMethod looks the method up by this name at run time, so the string has to match a
    // method known to the meta-object system.
    QMetaObject::invokeMethod(LokalizationManager::lokalizationManager, "German");
    frame(kDt);
    EXPECT_EQ(texts(menu()->timeto), QStringList{QStringLiteral("Warte, bis das Video geladen ist")});
    QMetaObject::invokeMethod(LokalizationManager::lokalizationManager, "Russian");
    frame(kDt);
    EXPECT_EQ(texts(menu()->timeto), QStringList{QStringLiteral("Подождите пока видео загрузится")});
}

TEST_F(FreeOpeningTest, TheFirstRequestComesTenSecondsIntoTheCooldownAndOnlyOnce) {
    // A failing load keeps the offer away, and cache2 stays at 1 through the failure, which goes
    // with no second request being made. 9.9 s stops just short of the ten-second mark; from there
    // 80 s are left, so 85 more seconds run 5 s past the end.
    ads->setFailLoad(true);
    releaseTimer();
    run(9.9);
    EXPECT_EQ(ads->requests(), 0);
    frame(kDt);  // 80 s left
    EXPECT_EQ(ads->requests(), 1);
    EXPECT_EQ(prefs.getInt("cache2"), 1);
    run(85);  // the load fails; the rest of the cool-down and beyond
    EXPECT_EQ(ads->requests(), 1);
    EXPECT_EQ(texts(menu()->timeto), QStringList{kWaitEnglish}) << "the waiting text stays";
    EXPECT_EQ(platform::Log::lines().count("Rewarded video: none could be loaded"), 1);
    EXPECT_TRUE(allShown(menu()->rewardbut, false));
}

struct Countdown {
    const char* language;  // applied by its language routine
    double after;          // seconds into the cool-down
    const char* text;
};

class CountdownTest : public FreeOpeningTest, public ::testing::WithParamInterface<Countdown> {};

TEST_P(CountdownTest, ShowsMinutesAndSecondsOfWhatIsLeft) {
    const Countdown& c = GetParam();
    QMetaObject::invokeMethod(LokalizationManager::lokalizationManager, c.language);
    ads->setFailLoad(true);  // no video on offer: the texts keep counting
    prefs.setInt("Coins", 321);
    releaseTimer();
    run(c.after);
    EXPECT_EQ(texts(menu()->timeto), QStringList{QString::fromUtf8(c.text)}) << remaining();
    EXPECT_EQ(text("moneytxt"), "321");
}

// The text shows the whole seconds left: 90 - 4.6 = 85.4 gives 01:25, and 0.5 s gives 00:00. At
// 90.0 nothing is left and the waiting text takes over.
INSTANTIATE_TEST_SUITE_P(Texts, CountdownTest,
                         ::testing::Values(Countdown{"English", 4.6,
                                                     "Time to free open: 01:25"},  // 85.4 s left
                                           Countdown{"English", 89.5, "Time to free open: 00:00"},
                                           Countdown{"English", 90.0, "Wait for the video to load"},
                                           Countdown{"Russian", 4.6, "Время до бесплатного открытия: 01:25"},
                                           Countdown{"Russian", 95.0, "Подождите пока видео загрузится"},
                                           Countdown{"German", 30.0, "Gratis-Öffnung in: 01:00"},
                                           Countdown{"Japanese", 95.0, "動画の読み込みをお待ちください"}));

TEST_F(FreeOpeningTest, WhileOfferedTheFrameStepOnlyShowsTheButtons) {
    ASSERT_NO_FATAL_FAILURE(offerVideo());
    // Taken once the video is on offer. Five seconds later the same text must still stand, and
    // coins changed in the preferences must not have reached moneytxt.
    const QStringList countdown = texts(menu()->timeto);
    prefs.setInt("Coins", 999);
    run(5);
    EXPECT_EQ(texts(menu()->timeto), countdown);
    EXPECT_NE(text("moneytxt"), "999");
    EXPECT_TRUE(allShown(menu()->rewardbut, true));

    // The buttons routine hides them (its last free opening is under two minutes old)...
    menu()->RewardedVideoBut();
    frame(kDt);
    EXPECT_TRUE(allShown(menu()->rewardbut, false));
    // ...and the next frame shows them again.
    frame(kDt);
    EXPECT_TRUE(allShown(menu()->rewardbut, true));
}

TEST_F(FreeOpeningTest, ASecondLoadedCallShowsNoSecondNotice) {
    ASSERT_NO_FATAL_FAILURE(offerVideo());
    EXPECT_TRUE(shown("noteVideo"));
    // Hidden by hand, so that a second notice would be seen to appear.
    ui::hide(widget("noteVideo"));
    ads->cache();  // a video is ready already: the service says so again
    run(0.5);
    EXPECT_FALSE(shown("noteVideo"));
    EXPECT_EQ(prefs.getInt("precache"), 1);
}

TEST_F(FreeOpeningTest, WatchingToTheEndOpensTheChosenCaseFree) {
    ASSERT_NO_FATAL_FAILURE(offerVideo());
    prefs.setInt("Coins", 500);
    const int opened = prefs.getInt("CaseCount");
    pressFree(8);

    EXPECT_EQ(prefs.getInt("TempCase"), 8);
    EXPECT_TRUE(HouseVideo::houseVideo->playing());
    EXPECT_TRUE(visible("housevideo"));
    EXPECT_EQ(prefs.getInt("cache2"), 0);
    EXPECT_NEAR(remaining(), 90, 0.01) << "a new cool-down runs already";
    const auto& views = casechoose::Casechoose->b;
    for (int n = 0; n < views.size(); ++n)
        EXPECT_EQ(ui::shown(views[n]), n == 8) << n;
    EXPECT_FALSE(ui::shown(casechoose::Casechoose->caseslist));
    EXPECT_TRUE(ui::shown(menu()->caseop));
    EXPECT_TRUE(ui::shown(menu()->opencasepan));
    EXPECT_TRUE(ui::shown(CaseScript::cs->cross));
    EXPECT_FALSE(ui::shown(CasePageManager::casePageManager->leftb));
    EXPECT_FALSE(ui::shown(CasePageManager::casePageManager->rightb));
    EXPECT_FALSE(CaseScript::cs->opencase) << "nothing rolls while the video plays";

    run(kVideoLength + 2 * kDt);
    EXPECT_FALSE(visible("housevideo"));
    EXPECT_TRUE(caseScreenOpen());
    EXPECT_EQ(CaseScript::cs->currentCase, 8);
    EXPECT_EQ(prefs.getInt("CaseCount"), opened + 1);
    EXPECT_EQ(prefs.getInt("Coins"), 500) << "a free opening charges nothing";
    EXPECT_EQ(prefs.getInt("precache"), 0);
    EXPECT_TRUE(allShown(menu()->rewardbut, false));
    // The free opening is the last one now (the text keeps whole seconds).
    const QDateTime last = QDateTime::fromString(prefs.getString("LastRewardAd"), Qt::TextDate);
    EXPECT_GE(last.msecsTo(menu()->now()), 0);
    EXPECT_LT(last.msecsTo(menu()->now()), 1500);

    // The next cool-down started with the roll: its video is asked for ten seconds later.
    const int asked = ads->requests();
    run(9.7);
    EXPECT_EQ(ads->requests(), asked);
    run(0.2);
    EXPECT_EQ(ads->requests(), asked + 1);
}

// A paid opening of the case on view: its free-opening button stays in sight but cannot be pressed
// until the drop has been kept; the offer waits, and then opens the case free.
TEST_F(FreeOpeningTest, WhileAPaidOpeningRunsTheFreeOpeningWaits) {
    ASSERT_NO_FATAL_FAILURE(offerVideo());
    prefs.setInt("Coins", 500);
    menu()->caseandshop();
    casechoose::Casechoose->opencase(8);
    frames(2, kDt);
    click("caseview8/opencasesbut");
    click("podtvYes");
    ASSERT_TRUE(CaseScript::cs->opencase);
    // Read after the paid opening has started, so it includes that one; the free opening later
    // adds exactly one more.
    const int opened = prefs.getInt("CaseCount");
    for (double t = 0; t < 12 && !shown("dropPan"); t += kDt) {
        frame(kDt);
        QQuickItem* free = widget("caseview8/rewardbut");
        ASSERT_TRUE(free);
        EXPECT_TRUE(ui::shown(free)) << "the offer stays in sight";
        EXPECT_FALSE(free->isEnabled()) << "at " << t << " s";
        // A press that gets through all the same plays nothing.
        QMetaObject::invokeMethod(free, "clicked");
        EXPECT_FALSE(HouseVideo::houseVideo->playing());
    }
    ASSERT_TRUE(shown("dropPan"));
    EXPECT_EQ(prefs.getInt("precache"), 1) << "the video is still on offer";
    EXPECT_EQ(prefs.getInt("CaseCount"), opened);
    click("savebttn");
    frame(kDt);

    pressFree(8);
    EXPECT_TRUE(HouseVideo::houseVideo->playing());
    run(kVideoLength + 2 * kDt);
    EXPECT_TRUE(caseScreenOpen()) << "the free opening runs now";
    EXPECT_EQ(prefs.getInt("CaseCount"), opened + 1);
    EXPECT_EQ(prefs.getInt("Coins"), 500 - casechoose::priceOf(8));
}

TEST_F(FreeOpeningTest, ClosingTheVideoEarlyGrantsNothingAndClosesTheCaseScreen) {
    ASSERT_NO_FATAL_FAILURE(offerVideo());
    const int opened = prefs.getInt("CaseCount");
    pressFree(11);
    run(0.3);
    click("housevideo/videoclose");
    frame(kDt);
    EXPECT_FALSE(visible("housevideo"));
    EXPECT_FALSE(CaseScript::cs->opencase);
    EXPECT_TRUE(ui::shown(casechoose::Casechoose->caseslist));
    EXPECT_FALSE(ui::shown(CaseScript::cs->cross));
    EXPECT_EQ(prefs.getInt("precache"), 0);
    EXPECT_EQ(prefs.getInt("cache2"), 0);
    EXPECT_TRUE(allShown(menu()->rewardbut, false));
    // More than 0.3 s have passed since the press, so a count from there would be below 89.7,
    // outside the tolerance of 0.15. Closing the video has therefore started the cool-down again.
    EXPECT_NEAR(remaining(), 90, 0.15);

    run(kVideoLength + 1);  // the clip would have ended by now: it pays nothing later either
    EXPECT_FALSE(CaseScript::cs->opencase);
    EXPECT_EQ(prefs.getInt("CaseCount"), opened);
}

TEST_F(FreeOpeningTest, AVideoThatCannotBeShownDropsTheOfferAndAsksAgainNextCooldown) {
    // Loading still works with this set, so the offer appears and the failure comes with the
    // press.
    ads->setFailShow(true);
    ASSERT_NO_FATAL_FAILURE(offerVideo());
    const int opened = prefs.getInt("CaseCount");
    const int asked = ads->requests();
    pressFree(8);
    frame(kDt);
    EXPECT_FALSE(HouseVideo::houseVideo->playing());
    EXPECT_FALSE(CaseScript::cs->opencase);
    EXPECT_TRUE(ui::shown(casechoose::Casechoose->caseslist)) << "the case screen is closed";
    // Both flags are back at 0, so the new cool-down can ask for a video again after its ten
    // seconds.
    EXPECT_EQ(prefs.getInt("precache"), 0);
    EXPECT_EQ(prefs.getInt("cache2"), 0);
    EXPECT_TRUE(allShown(menu()->rewardbut, false));
    EXPECT_TRUE(logged("Rewarded video: it could not be shown; the offer is dropped"));

    ads->setFailShow(false);
    run(10.1);
    EXPECT_EQ(ads->requests(), asked + 1);
    run(kLoadDelay + 2 * kDt);
    EXPECT_EQ(prefs.getInt("precache"), 1) << "a new offer";
    EXPECT_EQ(prefs.getInt("CaseCount"), opened);
}

struct LastFreeOpening {
    int secondsAgo;
    int cache2;
    bool hides;
};

class ButtonsRoutineTest : public FreeOpeningTest, public ::testing::WithParamInterface<LastFreeOpening> {};

TEST_P(ButtonsRoutineTest, HidesTheButtonsByTheMinutesSinceTheLastFreeOpening) {
    const LastFreeOpening& p = GetParam();
    // The buttons are hidden at the start, so they are shown by hand; otherwise the routine's
    // hiding them could not be seen.
    for (const auto& b : menu()->rewardbut)
        ui::show(b);
    prefs.setInt("cache2", p.cache2);
    // Built from the menu's own clock, so that the age is exact, and in the text format used for
    // this preference.
    prefs.setString("LastRewardAd", menu()->now().addSecs(-p.secondsAgo).toString(Qt::TextDate));
    menu()->RewardedVideoBut();
    // Two steps of 0.05 s bracket the routine's 0.1 s delay: nothing may change after the first,
    // and the result has to stand after the second.
    frame(0.05);
    EXPECT_TRUE(allShown(menu()->rewardbut, true)) << "not before 0.1 s";
    frame(0.05);
    EXPECT_TRUE(allShown(menu()->rewardbut, !p.hides));
}

// Seventy seconds count as 1 minute and hide the buttons; 180 seconds count as 3 and leave them in
// sight, unless cache2 is 1.
INSTANTIATE_TEST_SUITE_P(Ages, ButtonsRoutineTest,
                         ::testing::Values(LastFreeOpening{70, 0, true}, LastFreeOpening{180, 0, false},
                                           LastFreeOpening{180, 1, true}, LastFreeOpening{30, 0, true},
                                           // the minutes part, not the total: 61 minutes count as 1
                                           LastFreeOpening{61 * 60, 0, true}));

TEST_F(FreeOpeningTest, ALastFreeOpeningThatIsNoDateStartsTheTimerAgain) {
    for (const auto& b : menu()->rewardbut)
        ui::show(b);
    // This text does not parse as a Qt::TextDate, so the routine has no age to measure. It hides
    // the buttons, stores a valid date and starts a full cool-down.
    prefs.setString("LastRewardAd", "yesterday-ish");
    menu()->RewardedVideoBut();
    run(0.1);
    EXPECT_TRUE(allShown(menu()->rewardbut, false));
    EXPECT_TRUE(QDateTime::fromString(prefs.getString("LastRewardAd"), Qt::TextDate).isValid());
    EXPECT_NEAR(remaining(), 90, 0.15);
}

TEST_F(FreeOpeningTest, TheServiceIsSetUpAtStartWithoutLoadingAnything) {
    EXPECT_EQ(ads->disabledNetworks(), (QStringList{"mintegral", "tapjoy"}));
    // With automatic loading off, a request has to come from the menu's own timing, and five
    // seconds without a released timer give none.
    EXPECT_FALSE(ads->autoCache());
    // The menu receives the video events itself; the cast turns its pointer into the listener base
    // type, so that both sides compare alike.
    EXPECT_EQ(ads->listener(), static_cast<platform::RewardedVideoListener*>(menu()));
    run(5);
    EXPECT_EQ(ads->requests(), 0);
    EXPECT_TRUE(prefs.hasKey("LastRewardAd"));
}

}  // namespace
