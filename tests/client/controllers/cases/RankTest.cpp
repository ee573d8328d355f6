/*
 * Drives the rank manager through stored preferences: each test writes Rank and Exp, calls the
 * manager or lets a frame pass, then reads back the preferences and the widgets' text. The cases
 * fix one rule: a rank-up needs 1000 experience times the current rank but takes only 1000 away.
 * Achievements and the progress bar are checked against the same threshold.
 */
#include "../GameFixture.h"

#include "controllers/progression/RankManager.h"

namespace {

class RankTest : public GameFixture {};

TEST_F(RankTest, OneRankUpPerCheck) {
    struct Case {
        const char* what;
        bool hasRank;
        int rank, exp;
        int calls;
        int expectRank, expectExp, notices;
    };
    // From rank 1 with 10000, the thresholds 1000, 2000, 3000, 4000 and 5000 are met while the
    // experience falls by 1000 a call to 5000. Rank 6 would need 6000, so further calls change
    // nothing. A missing or zero rank becomes 1 with its experience kept and no notice.
    const Case cases[] = {
        {"no rank yet", false, 0, 0, 1, 1, 0, 0},
        {"rank 0 counts as none", true, 0, 999, 1, 1, 999, 0},
        {"2 with 2500", true, 2, 2500, 1, 3, 1500, 1},
        {"and a second call changes nothing", true, 2, 2500, 2, 3, 1500, 1},
        {"1 with 10000, one call", true, 1, 10000, 1, 2, 9000, 1},
        {"1 with 10000, five calls", true, 1, 10000, 5, 6, 5000, 5},
        {"1 with 10000, until it stops", true, 1, 10000, 9, 6, 5000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the first case would not start with the Rank key absent, which differs from
        // a stored 0.
        prefs.deleteAll();
        if (c.hasRank) prefs.setInt("Rank", c.rank);
        prefs.setInt("Exp", c.exp);
        int notices = 0;
        for (int i = 0; i < c.calls; ++i) {
            // Emptied before each call, so text left by an earlier rank-up is not counted again.
            platform::ui::setText(widget("notetxt2"), "");
            RankManager::rankManager->Levels();
            if (!text("notetxt2").isEmpty()) ++notices;
        }
        EXPECT_EQ(prefs.getInt("Rank"), c.expectRank);
        EXPECT_EQ(prefs.getInt("Exp"), c.expectExp);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(text("rank"), "Level " + QString::number(c.expectRank));
    }
}

TEST_F(RankTest, RankUpNoticeEndsWithTheNewLevel) {
    prefs.setInt("Rank", 4);
    // Exactly 4 x 1000, so the threshold itself is enough.
    prefs.setInt("Exp", 4000);
    RankManager::rankManager->Levels();
    EXPECT_EQ(text("notetxt2"), "Congratulations! Your rank has gone up! Level 5!");
    EXPECT_TRUE(shown("Notelvl"));
}

TEST_F(RankTest, AchievementsOnlyAtTheirRanks) {
    // The unlock is announced when it happens, in the player's language.
    const struct {
        int from;
        const char* language;
        const char* announced;  // "" for none
    } cases[] = {
        {9, "English", "Achievement unlocked: Rookie Opener"},
        {10, "English", ""},
        {24, "German", "Erfolg freigeschaltet: Kistenjäger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        prefs.setString("Language", c.language);
        prefs.setInt("Rank", c.from);
        // Just enough for one rank-up, so the rank reached is from + 1.
        prefs.setInt("Exp", 1000 * c.from);
        platform::Log::clear();
        platform::ui::setText(widget("notetxt3"), "");
        RankManager::rankManager->Levels();
        frame();  // the platform answers later
        const QString id = RankManager::achievementFor(c.from + 1);
        if (c.from + 1 == 10 || c.from + 1 == 25) {
            ASSERT_EQ(id.size(), 18);
            EXPECT_TRUE(services.unlocked().contains(id));
            EXPECT_TRUE(logged("Получено достижение: " + id));
        } else {
            EXPECT_TRUE(id.isEmpty());
            EXPECT_FALSE(platform::Log::lines().join("\n").contains("Получено достижение"));
        }
        EXPECT_EQ(text("notetxt3"), QString::fromUtf8(c.announced));
        EXPECT_EQ(shown("Noteachiv"), *c.announced != 0);
        frames(5 * 60);  // the notice's time is up
        EXPECT_FALSE(shown("Noteachiv"));
    }
    // Unlocks add up over the loop: ranks 10 and 25 give one each, rank 11 none.
    EXPECT_EQ(services.unlocked().size(), 2);
}

TEST_F(RankTest, ProgressBarAndPercentage) {
    struct Case {
        int rank, exp;
        float fill;
        const char* percent;
    };
    // The fill is experience over 1000 times the rank, capped at 1 and 0 for rank 0; 123 / 7000
    // reads 1.76%, and whole percentages carry no decimals.
    const Case cases[] = {{2, 1500, 0.75f, "75%"}, {3, 1000, 1.0f / 3, "33.33%"}, {2, 5000, 1.0f, "100%"},
                          {1, 0, 0.0f, "0%"},      {0, 500, 0.0f, "0%"},          {7, 123, 123.0f / 7000, "1.76%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        prefs.setInt("Rank", c.rank);
        prefs.setInt("Exp", c.exp);
        frame();
        EXPECT_NEAR(platform::ui::fill(widget("progressim")), c.fill, 1e-6);
        EXPECT_EQ(text("process"), QString::fromLatin1(c.percent));
    }
}

TEST_F(RankTest, AchievementsButtonWarnsWithoutConnection) {
    services.setAuthenticated(false);
    RankManager::rankManager->AchivBut();
    EXPECT_EQ(services.achievementViews(), 1) << "the view is asked for first";
    EXPECT_EQ(text("notetxt"), "No connection to Google Play Services");
    // Cleared so that the empty text below proves the connected call wrote no warning.
    platform::ui::setText(widget("notetxt"), "");
    services.setAuthenticated(true);
    RankManager::rankManager->AchivBut();
    EXPECT_EQ(text("notetxt"), "");
}

}  // namespace
