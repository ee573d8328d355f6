// The first run of a phone that keeps its own identity: sign in, get some coins, quit.
ui.click("podklbut");
assert(game.until(() => !ui.shown("autpan"), 20), "signed in");
prefs.setInt("Coins", 4321);
SaveLoad.Saving(false);
assert(game.until(() => !DBManager.uploading, 20), "the save went out");
assert(!ui.shown("errorpan"), "no upload failed");
print("ACCOUNT " + prefs.getString("googleid"));
