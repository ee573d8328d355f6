// The second run (the driver puts `atQuit`, what the first run held at the end,
// in front of this file): start again, press connect, everything is back.
assert(prefs.getInt("Coins") === 0 && SaveWeapon.count === 0, "a new start begins empty");
ui.click("podklbut");
assert(game.until(() => !ui.shown("autpan"), 20), "signed in");
assert(prefs.getString("SaveData") === atQuit.snapshot, "the snapshot is back as it was saved");
assert(prefs.getInt("Coins") === atQuit.coins, "coins: " + prefs.getInt("Coins") + ", expected " + atQuit.coins);
assert(prefs.getInt("CaseCount") === atQuit.cases, "cases opened: " + prefs.getInt("CaseCount"));
assert(SaveWeapon.count === atQuit.items, "items: " + SaveWeapon.count + ", expected " + atQuit.items);
assert(ui.text("playername") === atQuit.name, "name: " + ui.text("playername"));
print("everything is back:", atQuit.items, "items,", atQuit.coins, "coins");
