// The game started with its texts file missing or broken: it comes up all the same, the language
// routines still run, the labels keep the texts the scene gives them, a message shows the key of its
// text, and the log says what is wrong with the file.
const lines = log.lines();
assert(lines.some(l => l.indexOf("Texts: ") >= 0 && l.indexOf("texts.json") >= 0),
       "no diagnostic about texts.json:\n" + lines.join("\n"));
assert(prefs.getString("Language") === "German", "stored: " + prefs.getString("Language"));
assert(ui.text("casebut") === "Cases" && ui.text("invbut") === "Inventory", "the scene's labels: " + ui.text("casebut"));
assert(ui.text("rank") === "rank.level1", "rank line: " + ui.text("rank"));
LokalizationManager.French();
game.frame();
assert(prefs.getString("Language") === "French" && ui.text("rank") === "rank.level1", "French applied");
print("ok");
