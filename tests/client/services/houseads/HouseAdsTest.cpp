/*
 * Checks the rewarded video service by letting time pass by hand and comparing what its listener
 * heard, in order, with an expected list. run() alternates Qt events with engine steps of 0.1
 * seconds, because the service counts time in frames and makes its calls between them. The fixture
 * shortens the load to 2 seconds and the clip to 3, and the waits in the tests are counted from
 * these two numbers. The engine is a shared instance, so it is reset before and after a test. The
 * last test needs no engine and checks settings given as text or through the environment.
 */
#include "engine/Engine.h"
#include "services/houseads/HouseAds.h"
#include "core/Log.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using platform::HouseAds;

// 48 lower-case hex digits, the form the service accepts; the test of bad keys varies case and
// length from here.
const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef");

// Writes down what the service says, in order.
class Listener : public platform::RewardedVideoListener {
public:
    QStringList heard;
    void onRewardedVideoLoaded(bool) override { heard << "loaded"; }
    void onRewardedVideoFailedToLoad() override { heard << "failed to load"; }
    void onRewardedVideoShown() override { heard << "shown"; }
    void onRewardedVideoClicked() override { heard << "clicked"; }
    void onRewardedVideoClosed(bool finished) override {
        heard << (finished ? "closed finished" : "closed early");
    }
    void onRewardedVideoFinished(double, const QString&) override { heard << "finished"; }
    void onRewardedVideoExpired() override { heard << "expired"; }
    void onRewardedVideoShowFailed() override { heard << "show failed"; }
};

// The service on its own: frames of the engine, and the event loop between them.
class HouseAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::instance().reset();
        platform::Log::clear();
        settings.loadDelay = 2;
        settings.videoLength = 3;
    }
    void TearDown() override { platform::Engine::instance().reset(); }

    std::unique_ptr<HouseAds> make(const QString& key = kKey) {
        // The settings are handed over here, so a test that changes them must do so before it
        // calls make().
        auto ads = std::make_unique<HouseAds>(settings);
        // Has to come before initialise(), which otherwise starts a load by itself.
        ads->setAutoCache(false);
        ads->setListener(&listener);
        ads->initialise(key);
        return ads;
    }
    void run(double seconds) {
        // Rounded, not cut off: 2.9 / 0.1 comes out just below 29 in floating point, and
        // truncation would run one frame too few.
        for (int i = 0; i < int(std::lround(seconds / 0.1)); ++i) {
            QCoreApplication::processEvents();
            platform::Engine::instance().step(0.1);
        }
        // Delivers what the last step queued; otherwise it would wait for the next run().
        QCoreApplication::processEvents();
    }
    std::unique_ptr<HouseAds> loaded() {
        auto ads = make();
        ads->cache();
        run(settings.loadDelay);
        // Drops the "loaded" line, so the tests list only what follows.
        listener.heard.clear();
        return ads;
    }

    HouseAds::Settings settings;
    Listener listener;
};

TEST_F(HouseAdsTest, AVideoLoadsAfterTheDelayWithTheClipOfTheSource) {
    auto ads = make();
    int picked = 0;
    // Numbers its clips, which shows how often the service asked for one.
    ads->setClipSource([&] { return QVariantMap{{"name", QString("clip %1").arg(++picked)}}; });
    ads->cache();
    EXPECT_TRUE(ads->loading());
    // 19 frames, one short of the 2 seconds; the twentieth, below, completes the load.
    run(1.9);
    EXPECT_TRUE(listener.heard.isEmpty());
    run(0.1);
    EXPECT_EQ(listener.heard, QStringList{"loaded"});
    EXPECT_TRUE(ads->isLoaded());
    EXPECT_EQ(ads->clip().value("name"), "clip 1");
    ads->cache();  // ready already: said again at once, nothing new is loaded
    // Events only, no engine step: the repeated answer takes no loading time.
    QCoreApplication::processEvents();
    EXPECT_EQ(listener.heard, (QStringList{"loaded", "loaded"}));
    EXPECT_EQ(picked, 1);
}

TEST_F(HouseAdsTest, WatchedToTheEndItFinishesThenClosesAfterTheCallReturned) {
    auto ads = loaded();
    ads->show();
    EXPECT_TRUE(listener.heard.isEmpty()) << "calls come between frames, never inside the call";
    EXPECT_TRUE(ads->playing());
    EXPECT_FALSE(ads->isLoaded());
    run(2.9);
    EXPECT_EQ(listener.heard, QStringList{"shown"});
    // 3 seconds minus 29 steps of 0.1; the tolerance absorbs the rounding of the sum.
    EXPECT_NEAR(ads->secondsLeft(), 0.1, 1e-6);
    run(0.1);
    EXPECT_EQ(listener.heard, (QStringList{"shown", "finished", "closed finished"}));
    EXPECT_FALSE(ads->playing());
}

TEST_F(HouseAdsTest, ClosedEarlyItNeverFinishes) {
    auto ads = loaded();
    ads->show();
    run(1);
    ads->click();
    ads->close();
    // Runs well past the 3 seconds of the clip, so a "finished" that came late would be caught.
    run(5);
    EXPECT_EQ(listener.heard, (QStringList{"shown", "clicked", "closed early"}));
}

TEST_F(HouseAdsTest, ShowingFailsWithoutAVideoOrWhileOneIsPlayingOrOnPurpose) {
    auto ads = make();
    ads->show();
    run(0.1);
    EXPECT_EQ(listener.heard, QStringList{"show failed"});

    listener.heard.clear();
    ads = loaded();
    ads->show();
    // The first video is still playing, so this call fails without disturbing it.
    ads->show();
    run(0.1);
    EXPECT_EQ(listener.heard, (QStringList{"shown", "show failed"}));

    listener.heard.clear();
    ads = loaded();
    ads->setFailShow(true);
    ads->show();
    run(0.1);
    EXPECT_EQ(listener.heard, QStringList{"show failed"});
    EXPECT_TRUE(ads->isLoaded()) << "the video stays ready";
}

TEST_F(HouseAdsTest, LoadsFailOnPurposeOrWithAKeyThatIsNotTheGamesFormat) {
    settings.failLoad = true;
    auto ads = make();
    ads->cache();
    run(settings.loadDelay);
    EXPECT_EQ(listener.heard, QStringList{"failed to load"});

    listener.heard.clear();
    settings.failLoad = false;
    // An empty key, one in upper case, one of 47 characters and one of 49. Each must fail its load
    // once, which makes the four lines expected below.
    for (const QString& key : {QString(), kKey.toUpper(), kKey.left(47), kKey + "0"}) {
        ads = make(key);
        ads->cache();
        run(settings.loadDelay);
    }
    EXPECT_EQ(listener.heard, QStringList(4, "failed to load"));
}

TEST_F(HouseAdsTest, WithAutomaticCachingAVideoLoadsWithoutBeingAsked) {
    // Built without make(), which would turn automatic caching off.
    HouseAds ads(settings);
    ads.setListener(&listener);
    ads.initialise(kKey);
    run(settings.loadDelay);
    EXPECT_EQ(listener.heard, QStringList{"loaded"});
}

TEST_F(HouseAdsTest, AListenerThatIsGoneHearsNothing) {
    auto ads = std::make_unique<HouseAds>(settings);
    // Also a QObject, because the deletion of a QObject can be noticed; a plain Listener gives no
    // such sign.
    struct ObjectListener : QObject, Listener {};
    auto* gone = new ObjectListener;
    ads->setListener(gone);
    ads->initialise(kKey);  // loads by itself
    delete gone;
    run(settings.loadDelay);  // would crash if it were called
    EXPECT_EQ(ads->listener(), nullptr);
}

TEST(HouseAdsSettings, TextSettingsAreCheckedOneByOne) {
    struct Case {
        const char* name;
        const char* value;
        bool ok;
    };
    // The limits show in pairs: a delay may be 0 but not negative, a length may not be 0, and 3601
    // is too long. An unknown name is refused like a bad value.
    const Case cases[] = {
        {"load-delay", "0", true},       {"load-delay", "2.5", true},  {"load-delay", "-1", false},
        {"load-delay", "soon", false},   {"video-length", "0", false}, {"video-length", "0.5", true},
        {"video-length", "3601", false}, {"fail", "load,show", true},  {"fail", "none", true},
        {"fail", "sometimes", false},    {"volume", "3", false},
    };
    for (const Case& c : cases) {
        HouseAds::Settings s;
        QString why;
        EXPECT_EQ(s.apply(c.name, c.value, &why), c.ok) << c.name << "=" << c.value;
        // The reason is filled in exactly when the value is refused.
        EXPECT_EQ(why.isEmpty(), c.ok) << c.name << "=" << c.value;
    }
    HouseAds::Settings s;
    ASSERT_TRUE(s.apply("fail", "show", nullptr));
    EXPECT_FALSE(s.failLoad);
    EXPECT_TRUE(s.failShow);
    ASSERT_TRUE(s.apply("load-delay", "0.25", nullptr));
    EXPECT_DOUBLE_EQ(s.loadDelay, 0.25);
    EXPECT_FALSE(s.apply("load-delay", "-3", nullptr));
    EXPECT_DOUBLE_EQ(s.loadDelay, 0.25) << "a refused value changes nothing";

    qputenv("CASESIM_ADS_VIDEO_LENGTH", "0.75");
    qputenv("CASESIM_ADS_FAIL", "maybe");
    QStringList problems;
    const HouseAds::Settings fromEnv = HouseAds::Settings::fromEnvironment(&problems);
    // Removed right after reading, so later tests in the same process do not inherit them.
    qunsetenv("CASESIM_ADS_VIDEO_LENGTH");
    qunsetenv("CASESIM_ADS_FAIL");
    EXPECT_DOUBLE_EQ(fromEnv.videoLength, 0.75);
    EXPECT_FALSE(fromEnv.failLoad || fromEnv.failShow);
    // The bad variable costs only its own setting: the length of 0.75 is still taken, both failure
    // switches stay off, and the one problem starts with the variable's name.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith("CASESIM_ADS_FAIL"));
}

}  // namespace
