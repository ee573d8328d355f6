#include "../GameFixture.h"
#include "controllers/menu/MainMenu.h"
#include "engine/Audio.h"
#include "core/PlayerPrefs.h"
#include "controllers/presentation/ButtonsAudio.h"

namespace ui = platform::ui;

namespace {

class NoticesTest : public GameFixture {};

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

}  // namespace
