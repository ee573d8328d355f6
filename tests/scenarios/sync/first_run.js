// The first run: sign in, play a little, quit. The last line tells the driver
// what the game held at the end.
assert(ui.shown("autpan"), "the sign-in panel covers the game");
ui.click("podklbut");
assert(game.until(() => !ui.shown("autpan"), 20), "signed in");
assert(prefs.getString("SaveData") === "", "a new account has no snapshot");
MainMenu.caseandshop();

for (const [n, keep] of [[6, true], [9, false], [12, true]]) {
    casechoose.opencase(n);  // the case's view, as the player opens it
    CaseScript.caseBttnRew(n);
    assert(game.until(() => CaseScript.temp === 1, 25), "case " + n + " comes to rest");
    game.frame();
    ui.click(keep ? "savebttn" : "sellbttn");
    game.frame();
}
MainMenu.profile();
ui.type("IF", "Alice");
ui.click("namebut");
assert(game.until(() => ui.text("playername") === "Alice", 20), "the backend gives the name");
assert(game.until(() => !DBManager.uploading, 20), "every save went out");
assert(!ui.shown("errorpan"), "no upload failed");
assert(SaveWeapon.count >= 1, "something was kept");

print("STATE " + JSON.stringify({
    snapshot: prefs.getString("SaveData"),
    coins: prefs.getInt("Coins"),
    cases: prefs.getInt("CaseCount"),
    items: SaveWeapon.count,
    name: ui.text("playername"),
}));
