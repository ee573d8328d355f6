#pragma once

#include "../GameFixture.h"
#include "ScriptedHttp.h"

#include "controllers/cases/CaseScript.h"
#include "controllers/cases/casechoose.h"
#include "controllers/menu/HouseVideo.h"
#include "controllers/menu/MainMenu.h"
#include "services/houseads/HouseAds.h"
#include "services/RewardedAds.h"

#include <cmath>

// The game started up as the player sees it, with the house videos made short for tests (a load takes
// half a second, a clip plays one second) and a scripted backend. Frames step 0.1 s of game time.
class RewardsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ads = dynamic_cast<platform::HouseAds*>(&platform::rewardedAds());
        ASSERT_TRUE(ads) << "the game runs on its house videos";
        ads->setLoadDelay(kLoadDelay);
        ads->setVideoLength(kVideoLength);
        platform::HttpClient::install(&backend);
    }
    void TearDown() override {
        GameFixture::TearDown();
        platform::HttpClient::install(nullptr);
    }

    static constexpr double kDt = 0.1;
    static constexpr double kLoadDelay = 0.5;
    static constexpr double kVideoLength = 1.0;

    // What the restore and the sync do once the player's state is loaded: the timer is released
    // ("GoToTimer" 1) and the first cool-down starts.
    void releaseTimer() {
        prefs.setInt("GoToTimer", 1);
        menu()->TimerGo();
    }
    // Frames of kDt until `seconds` of game time have passed.
    void run(double seconds) { frames(int(std::lround(seconds / kDt)), kDt); }
    // Released, then until the first video is on offer (asked for 10 s into the cool-down).
    void offerVideo() {
        releaseTimer();
        run(10.0 + kLoadDelay + 3 * kDt);
        ASSERT_EQ(prefs.getInt("precache"), 1) << "a video is on offer";
    }
    // Seconds left of the current cool-down, by the game's clock.
    static double remaining() { return menu()->now().msecsTo(menu()->timerEnd) / 1000.0; }

    static bool allShown(const QList<QPointer<QQuickItem>>& group, bool on) {
        for (const auto& w : group) {
            if (platform::ui::shown(w) != on)
                return false;
        }
        return !group.isEmpty();
    }
    static QStringList texts(const QList<QPointer<QQuickItem>>& group) {
        QStringList out;
        for (const auto& w : group)
            out.append(platform::ui::text(w));
        out.removeDuplicates();
        return out;
    }

    platform::HouseAds* ads = nullptr;
    ScriptedHttp backend;
};
