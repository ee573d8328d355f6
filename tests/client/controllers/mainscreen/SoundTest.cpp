/*
 * Checks which clips the button sounds play, how the sound switch changes the stored setting and
 * the widgets, and what a purchase does to the volume. The tests read a static record of played
 * clips, so it is cleared before each action whose clips are compared.
 */
#include "../GameFixture.h"
#include "engine/Audio.h"
#include "core/PlayerPrefs.h"
#include "controllers/presentation/ButtonsAudio.h"

#include <QMetaObject>

namespace {

class SoundTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        audio = ButtonsAudio::buttonsAudio;
        ASSERT_TRUE(audio);
        // Drops whatever the game's start has already played.
        platform::AudioSource::clearPlayed();
    }
    ButtonsAudio* audio = nullptr;
};

TEST_F(SoundTest, EveryEffectPlaysItsClipAndOnlySoundOffPlaysWhileOff) {
    const struct {
        const char* operation;
        // A pointer to member names the field and not its value, so the clip is read from the live
        // controller at the comparison.
        platform::AudioClip ButtonsAudio::*clip;
    } effects[] = {
        {"Sound", &ButtonsAudio::Click},          {"SoundLeft", &ButtonsAudio::clicktabs},
        {"Contractaft", &ButtonsAudio::Contract}, {"upcoin", &ButtonsAudio::coinUp},
        {"BuyS", &ButtonsAudio::BuySom},          {"SoundError", &ButtonsAudio::ErrorSound},
        {"SoundOff", &ButtonsAudio::Click},
    };
    for (bool on : {true, false}) {
        if (on) {
            audio->SoundOn();
        } else {
            audio->SoundDisable();
        }
        for (const auto& e : effects) {
            SCOPED_TRACE(std::string(e.operation) + (on ? " on" : " off"));
            // Cleared after the switch above and before each effect, so the list compared below
            // holds this one call's clips.
            platform::AudioSource::clearPlayed();
            ASSERT_TRUE(QMetaObject::invokeMethod(audio, e.operation));
            // With sound off, "Sound" must leave the record empty while "SoundOff" still plays the
            // same Click clip.
            const bool plays = on || QLatin1String(e.operation) == QLatin1String("SoundOff");
            EXPECT_EQ(platform::AudioSource::played(),
                      plays ? QStringList{(audio->*e.clip).name} : QStringList{});
        }
    }
}

TEST_F(SoundTest, TheSwitchShowsTheStateAndTheStartBeginsWithSoundOn) {
    EXPECT_EQ(platform::prefs().getInt("Sound"), 1);
    EXPECT_TRUE(shown("soundonobj"));
    EXPECT_FALSE(shown("soundoffobj"));
    // The switch's own controls: OFF turns sound off (and still clicks), ON turns it back on.
    platform::AudioSource::clearPlayed();
    ASSERT_TRUE(QMetaObject::invokeMethod(widget("Off"), "clicked"));
    EXPECT_EQ(platform::prefs().getInt("Sound"), 0);
    EXPECT_FALSE(shown("soundonobj"));
    EXPECT_TRUE(shown("soundoffobj"));
    // The setting is already 0 here, yet exactly one click must have been recorded.
    EXPECT_EQ(platform::AudioSource::played(), QStringList{audio->Click.name});
    ASSERT_TRUE(QMetaObject::invokeMethod(widget("On2"), "clicked"));
    EXPECT_EQ(platform::prefs().getInt("Sound"), 1);
    EXPECT_TRUE(shown("soundonobj"));
}

TEST_F(SoundTest, ThePurchaseSoundLowersTheVolumeForGood) {
    const float before = audio->source()->volume();
    audio->Sound();
    // An ordinary click must not touch the volume, so this compares exactly; the later checks
    // allow for float rounding around 0.4.
    EXPECT_EQ(audio->source()->volume(), before);
    audio->BuyS();
    EXPECT_FLOAT_EQ(audio->source()->volume(), 0.4f);
    // A second click after the purchase shows that the volume is not put back.
    audio->Sound();
    EXPECT_FLOAT_EQ(audio->source()->volume(), 0.4f);
}

}  // namespace
