/*
 * Runs a table of stored and device languages through the three choice functions, first with the
 * values passed as arguments, then through the overloads that read them from an installed
 * PlayerPrefs and Device. Both routes must give the row's expected texts. A second test takes the
 * languages of all() to their stored names and back.
 */
#include "model/LanguageChoice.h"
#include "core/Device.h"
#include "core/PlayerPrefs.h"

#include <gtest/gtest.h>

using localisation::Language;
using localisation::LanguageChoice;

namespace {
// Each language's text is its own stored name, so a result says which language was chosen.
localisation::Messages namesTable() {
    localisation::Messages m;
    // The slot is the enum's integer value, so a text looked up by language is that language's
    // name.
    for (Language l : LanguageChoice::all())
        m[static_cast<int>(l)] = LanguageChoice::storedName(l);
    return m;
}
const localisation::RuEnMessages ruEn{"Russian", "English"};

struct ChoiceRow {
    // Tells a missing key from a stored empty text: with device German both give German in full,
    // but keyed gives German for the missing key and nothing for the empty one.
    bool hasStored;
    const char* stored;
    const char* device;
    const char* full;
    const char* keyed;  // nullptr: nothing is written
    // A stored Russian or English decides; with anything else stored, a Russian device gives
    // Russian and other devices English. Stored German on a Russian device thus gives Russian.
    const char* ruEn;
};

// Stored language (absent, empty, one of the nine, a value outside them) x device language.
const ChoiceRow kRows[] = {
    {false, "", "German", "German", "German", "English"},
    {false, "", "Russian", "Russian", "Russian", "Russian"},
    {false, "", "Dutch", "English", "English", "English"},
    {false, "", "", "English", "English", "English"},
    {true, "", "German", "German", nullptr, "English"},
    {true, "", "Russian", "Russian", nullptr, "Russian"},
    {true, "German", "Russian", "German", "German", "Russian"},
    {true, "German", "English", "German", "German", "English"},
    {true, "Portuguese", "German", "Portuguese", "Portuguese", "English"},
    {true, "Portuguese", "Russian", "Portuguese", "Portuguese", "Russian"},
    {true, "English", "Russian", "English", "English", "English"},
    {true, "Russian", "French", "Russian", "Russian", "Russian"},
    {true, "Japanese", "Dutch", "Japanese", "Japanese", "English"},
    {true, "Korean", "Korean", "Korean", "Korean", "English"},
    {true, "Chinese", "Spanish", "Chinese", "Chinese", "English"},
    {true, "Klingon", "French", "French", nullptr, "English"},
    {true, "Klingon", "Russian", "Russian", nullptr, "Russian"},
    {true, "Klingon", "Dutch", "English", nullptr, "English"},
    {true, "german", "Spanish", "Spanish", nullptr, "English"},
};
}  // namespace

TEST(LanguageChoice, TheThreeFormsOverStoredAndDeviceLanguage) {
    const localisation::Messages table = namesTable();
    for (const ChoiceRow& r : kRows) {
        SCOPED_TRACE(QString("stored %1\"%2\", device %3")
                         .arg(r.hasStored ? "" : "(absent) ", r.stored, r.device)
                         .toStdString());
        EXPECT_EQ(LanguageChoice::fullChoice(r.hasStored, r.stored, r.device, table), QString(r.full));
        const std::optional<QString> keyed =
            LanguageChoice::keyedChoice(r.hasStored, r.stored, r.device, table);
        // The null pointer is tested before a QString is made from it, because a null QString is
        // still a value and would not equal nullopt.
        if (r.keyed) {
            EXPECT_EQ(keyed, QString(r.keyed));
        } else {
            EXPECT_EQ(keyed, std::nullopt);
        }
        EXPECT_EQ(LanguageChoice::russianOrEnglishChoice(r.hasStored, r.stored, r.device, ruEn),
                  QString(r.ruEn));

        // The overloads that read the player state store and the device agree.
        platform::PlayerPrefs prefs;
        platform::Device device;
        // For an absent row the key stays unset, so the overloads meet a missing key and not an
        // empty text.
        if (r.hasStored)
            prefs.setString("Language", r.stored);
        device.setLanguage(r.device);
        platform::PlayerPrefs::install(&prefs);
        platform::Device::install(&device);
        EXPECT_EQ(LanguageChoice::fullChoice(table), QString(r.full));
        EXPECT_EQ(LanguageChoice::keyedChoice(table), keyed);
        EXPECT_EQ(LanguageChoice::russianOrEnglishChoice(ruEn), QString(r.ruEn));
        // Both objects are locals of this pass and were installed by address, so they are taken
        // out before they are destroyed.
        platform::PlayerPrefs::install(nullptr);
        platform::Device::install(nullptr);
    }
}

TEST(LanguageChoice, StoredNamesRoundTrip) {
    for (Language l : LanguageChoice::all()) {
        EXPECT_EQ(LanguageChoice::fromStoredName(LanguageChoice::storedName(l)), l);
        EXPECT_EQ(LanguageChoice::fromDeviceLanguage(LanguageChoice::storedName(l)), l);
    }
    // Case counts in a stored name, as in the "german" row above.
    EXPECT_EQ(LanguageChoice::fromStoredName("ENGLISH"), std::nullopt);
}
