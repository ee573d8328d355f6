// The first run: sign in, play a little, quit. The last line tells the driver
// what the game held at the end.
assert(ui.shown("autpan"), "the sign-in panel covers the game");
ui.click("podklbut");
assert(game.until(() => !ui.shown("autpan"), 20), "signed in");
// A new account starts from an empty snapshot, which is on the server at once.
const fresh = JSON.parse(prefs.getString("SaveData"));
assert(fresh.money === 0 && fresh.shopList.length === 0 && fresh.name === "phone-7",
       "a new account starts from nothing: " + prefs.getString("SaveData"));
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
