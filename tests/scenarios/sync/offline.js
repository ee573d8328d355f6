// The game with no backend: every request fails as when offline.
assert(ui.shown("autpan"), "the sign-in panel covers the game");

// A save before sign-in stays on the device: nothing is sent for no account.
SaveLoad.Saving(false);
assert(log.lines().includes("SAVE: not signed in yet; the save is not uploaded"), "the save before sign-in is not uploaded");
assert(!ui.shown("errorpan"), "no error panel for it");

// Connect: the fetch fails, the connect control comes back for another try.
ui.click("podklbut");
assert(game.until(() => ui.shown("podklbut"), 10), "the connect control is back");
assert(ui.shown("autpan"), "the sign-in panel stays");
assert(prefs.getString("googleid") === "OFFLINE-1", "the account id is the device id in upper case");
assert(log.lines().some(l => l.startsWith("Ошибка")), "the failure is logged");
assert(prefs.getInt("GoToTimer") === 0, "nothing was restored");

// Reconnect without network: the notice in the stored language, the error sound.
device.online = false;
audio.clear();
DBManager.Reconnect();
game.frame();
assert(ui.text("notetxt") === "Keine Verbindung zu den Google Play-Diensten", "the no-connection notice: " + ui.text("notetxt"));
assert(ui.shown("Note"), "the notice shows");
assert(audio.played().includes("error"), "the error sound plays");
print("offline sign-in and reconnect behave");
