// The second run (the driver puts `account` in front of this file), after the
// device id file was cut short: the same account signs in, with its coins.
ui.click("podklbut");
assert(game.until(() => !ui.shown("autpan") || ui.shown("podklbut"), 20), "the sign-in is over");
assert(!ui.shown("autpan"), "signed in: " + ui.text("signinnote"));
assert(prefs.getString("googleid") === account, "the same account: " + prefs.getString("googleid"));
assert(prefs.getInt("Coins") === 4321, "the coins are back: " + prefs.getInt("Coins"));
assert(log.lines().some(l => l.startsWith("Device id: a damaged file was written again from its copy")),
       "the repair is logged");
print("the same account is back:", account);
