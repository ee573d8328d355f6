// A first start on a Japanese phone: the interface comes up in Japanese, before any sign-in the
// profile is a new player's.
assert(prefs.getString("Language") === "Japanese", "stored: " + prefs.getString("Language"));
assert(ui.text("dropcur") === "日本語", "caption: " + ui.text("dropcur"));
assert(ui.text("casebut") === "ケース" && ui.text("updatebut") === "更新する", "Japanese texts");
assert(ui.text("vvodbut") === "プロモーションコードを入力", "promo button: " + ui.text("vvodbut"));
assert(ui.text("playername") === "Player" && ui.text("MoneyCount") === "0" && ui.text("WeapCount") === "0",
       "a new player");
assert(prefs.getInt("Sound") === 1 && prefs.getInt("GoToTimer") === 0 && prefs.hasKey("cache2"), "start keys");
print("ok");
