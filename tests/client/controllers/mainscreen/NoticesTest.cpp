#include "../GameFixture.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/cases/casechoose.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/progression/RankManager.h"
#include "core/PlayerPrefs.h"
#include "engine/Audio.h"

#include <functional>

namespace ui = platform::ui;

namespace {

class NoticesTest : public GameFixture {};

// A case that costs coins (0 to 5 are free), and a player with none asking for it.
constexpr int kPricedCase = 6;
void noCoinsFor(int c) {
    platform::prefs().setInt("Coins", 0);
    casechoose::Casechoose->podtv(c);
}

TEST_F(NoticesTest, ASecondStartShowsItsTextUntilTheFirstStartsTimeIsUp) {
    MainMenu* menu = MainMenu::mainMenu;
    ui::setText(menu->notetxt, "first");
    menu->NoteApp();
    EXPECT_TRUE(shown("Note"));
    run(2.0);
    ui::setText(menu->notetxt, "second");
    menu->NoteApp();
    run(2.5 - 1.0 / 60.0);  // the last frame before 4.5 s
    EXPECT_TRUE(shown("Note"));
    EXPECT_EQ(text("notetxt"), "second");
    run(1.0 / 60.0);  // 4.5 s after the first start
    EXPECT_FALSE(shown("Note"));
    run(2.5);  // the second start's own hide changes nothing more
    EXPECT_FALSE(shown("Note"));
}

TEST_F(NoticesTest, TheRankNoticeChimesOnlyWithSoundOnAndShowsEitherWay) {
    for (int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        platform::prefs().setInt("Sound", sound);
        platform::AudioSource::clearPlayed();
        MainMenu::mainMenu->NoteAppLvl();
        EXPECT_TRUE(shown("Notelvl"));
        EXPECT_EQ(platform::AudioSource::played(),
                  sound ? QStringList{ButtonsAudio::buttonsAudio->coinUp.name} : QStringList{});
        run(4.5);
        EXPECT_FALSE(shown("Notelvl"));
    }
}

TEST_F(NoticesTest, TheVideoNoticeStaysTenSeconds) {
    MainMenu::mainMenu->NoteVideo();
    run(10.0 - 1.0 / 60.0);
    EXPECT_TRUE(shown("noteVideo"));
    run(1.0 / 60.0);
    EXPECT_FALSE(shown("noteVideo"));
}

// A notice on screen is written again in a language chosen while it shows; once it has gone, a
// language change leaves its text alone, and so it does a text its caller wrote itself.
TEST_F(NoticesTest, ANoticeOnScreenFollowsALanguageChange) {
    LokalizationManager* lm = LokalizationManager::lokalizationManager;
    ASSERT_TRUE(lm && CaseScript::cs && casechoose::Casechoose && RankManager::rankManager);
    const struct {
        const char* what;
        const char* panel;
        const char* text;
        std::function<void()> start;
    } kCases[] = {
        {"not enough coins for a case", "Note", "notetxt", [] { noCoinsFor(kPricedCase); }},
        {"a drop sold", "Note", "notetxt",
         [] {
             CaseScript::cs->nametemp = "Arrow Bite";
             CaseScript::cs->sellcost = 350;
             CaseScript::cs->Sellknife();
         }},
        {"a rank reached", "Notelvl", "notetxt2",
         [] {
             platform::prefs().setInt("Rank", 12);
             RankManager::rankManager->retitle();
             RankManager::rankManager->NoteRank();
         }},
        {"an achievement", "Noteachiv", "notetxt3",
         [] { RankManager::rankManager->announceAchievement(RankManager::rankManager->achiv.value(2)); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        lm->English();
        c.start();
        ASSERT_TRUE(shown(c.panel));
        const QString english = text(c.text);
        lm->German();
        const QString german = text(c.text);
        EXPECT_NE(german, english);
        EXPECT_FALSE(german.isEmpty());
        lm->English();
        EXPECT_EQ(text(c.text), english);  // the same notice, the same words
        run(4.5);
        ASSERT_FALSE(shown(c.panel));
        lm->German();
        EXPECT_EQ(text(c.text), english);
    }
    // A notice whose text its caller wrote keeps it, over a notice that could write its own.
    MainMenu* menu = MainMenu::mainMenu;
    lm->English();
    noCoinsFor(kPricedCase);
    ui::setText(menu->notetxt, "written by hand");
    menu->NoteApp();
    lm->French();
    EXPECT_EQ(text("notetxt"), "written by hand");
}

}  // namespace
