/*
 * Checks the key-value store on its own, then as the store the game reaches through
 * platform::prefs(). A table of small setups covers reads, overwrites and deletion, and a separate
 * test installs a local store and removes it again.
 */
#include "core/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace {

using platform::PlayerPrefs;

// The key is read both as int and as string whatever was stored; the wrong type gives the default,
// so "German" reads as 0 and -42 as "".
struct PrefsCase {
    const char* what;
    std::function<void(PlayerPrefs&)> setup;
    const char* key;
    int expectInt;
    const char* expectString;
    bool expectHas;
};

TEST(PlayerPrefsTest, KeysReadAsTheyWereWritten) {
    const PrefsCase cases[] = {
        {"missing int", [](PlayerPrefs&) {}, "Coins", 0, "", false},
        {"missing string", [](PlayerPrefs&) {}, "AnotherName", 0, "", false},
        {"stored 0", [](PlayerPrefs& p) { p.setInt("Rank", 0); }, "Rank", 0, "", true},
        {"stored empty string", [](PlayerPrefs& p) { p.setString("AnotherName", ""); }, "AnotherName", 0, "", true},
        {"stored int", [](PlayerPrefs& p) { p.setInt("Coins", -42); }, "Coins", -42, "", true},
        {"stored string", [](PlayerPrefs& p) { p.setString("Language", "German"); }, "Language", 0, "German", true},
        {"overwrite", [](PlayerPrefs& p) { p.setInt("Exp", 5); p.setInt("Exp", 7); }, "Exp", 7, "", true},
        {"case of keys", [](PlayerPrefs& p) { p.setInt("Exp", 5); }, "exp", 0, "", false},
        {"after delete-all", [](PlayerPrefs& p) { p.setInt("Coins", 9); p.setString("googleid", "X"); p.deleteAll(); },
         "Coins", 0, "", false},
        {"extreme int", [](PlayerPrefs& p) { p.setInt("Coins", 2147483647); }, "Coins", 2147483647, "", true},
    };
    for (const PrefsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each row, since several rows reuse "Coins" and the missing-key row needs
        // it absent.
        PlayerPrefs p;
        c.setup(p);
        EXPECT_EQ(p.getInt(c.key), c.expectInt);
        EXPECT_EQ(p.getString(c.key), QString::fromUtf8(c.expectString));
        EXPECT_EQ(p.hasKey(c.key), c.expectHas);
    }
}

TEST(PlayerPrefsTest, InstalledStoreServesTheGame) {
    PlayerPrefs mine;
    PlayerPrefs::install(&mine);
    platform::prefs().setInt("Coins", 3);
    EXPECT_EQ(mine.getInt("Coins"), 3);
    // The installed store is a local, so it must be uninstalled before it goes out of scope.
    PlayerPrefs::install(nullptr);
    // "Coins" is still in mine, so this fails exactly when prefs() still returns it.
    EXPECT_FALSE(platform::prefs().hasKey("Coins") && &platform::prefs() == &mine);
}

}  // namespace
