// Every global of the runner answers, and frames move game time.
assert(device.id === "dev-42", "device id from the command line: " + device.id);
assert(device.language === "German", "device language from the command line");
device.language = "Korean";
assert(device.language === "Korean", "device language is settable");

prefs.deleteAll();
assert(prefs.getInt("Coins") === 0 && !prefs.hasKey("Coins"), "missing int reads 0");
prefs.setInt("Coins", 70);
prefs.setString("AnotherName", "");
assert(prefs.getInt("Coins") === 70 && prefs.hasKey("AnotherName"), "store keeps what is set");

const t0 = game.time();
game.frame();
game.frames(9);
assert(Math.abs(game.time() - t0 - 10 / 60) < 1e-9, "ten frames of 1/60 s");
game.seconds(0.5, 0.1);
assert(Math.abs(game.time() - t0 - 10 / 60 - 0.5) < 1e-6, "half a second more: " + game.time());

rng.ints([7, 8]);
rng.floats([3.25]);

log.clear();
assert(log.lines().length === 0, "log cleared");
assert(typeof ui.find("Canvas") === "object" && ui.find("Canvas") !== null, "the canvas is found");
assert(ui.text("no-such-widget") === "", "a missing widget reads as empty");
print("ok");
