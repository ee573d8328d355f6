// The installed game, told nothing but where its backend is: it finds its art
// and its data where it is installed, signs in, opens a case, keeps the drop
// and saves it to the server. The driver puts `installedArt` (the installed
// Resources/ folder) in front of this file.
assert(ui.shown("autpan"), "the sign-in panel covers the game");
// Its texts come from the installed data too: a missing one would show its key and be logged.
assert(!log.lines().some(l => l.indexOf("Texts: ") === 0), "the texts were read: " + log.lines().join("\n"));
assert(ui.text("rank") !== "" && ui.text("rank").indexOf("rank.") !== 0, "the rank line: " + ui.text("rank"));
ui.click("podklbut");
assert(game.until(() => !ui.shown("autpan"), 20), "signed in");
MainMenu.caseandshop();
casechoose.opencase(6);
CaseScript.caseBttnRew(6);
assert(game.until(() => CaseScript.temp === 1, 25), "the case comes to rest");
game.frame();
const logo = ui.find("dropPan/collectImage");
assert(logo && logo.status === 1 /* Image.Ready */, "the collection's logo of the drop is loaded");
assert(String(logo.source).indexOf(installedArt) >= 0, "the logo comes from " + installedArt + ", not " + logo.source);
ui.click("savebttn");
game.frame();
assert(game.until(() => !DBManager.uploading, 20), "the save went out");
assert(!ui.shown("errorpan"), "no upload failed");
assert(SaveWeapon.count === 1, "the drop is kept");
print("kept " + SaveWeapon.count + " item; snapshot of " + prefs.getString("SaveData").length + " characters saved");
