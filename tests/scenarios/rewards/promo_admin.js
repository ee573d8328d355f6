// Slot 25 was given the code SPRING-24 with the server's admin command. The player redeems it once;
// the second try says it is used, and the code the slot held before no longer works.
ui.click("podklbut");
assert(game.until(() => !ui.shown("autpan"), 20), "signed in");
ui.click("tabprofile");

function send(code) {
    ui.click("vvestpromo");
    ui.type("inputpromo", code);
    ui.click("sendpromo");
    assert(game.until(() => !ui.shown("progbar"), 20), "the check of " + code + " ends");
}

send("SPRING-24");
assert(prefs.getInt("Coins") === 3000, "slot 25 grants 3000: " + prefs.getInt("Coins"));
assert(ui.text("notetxt") === "Congratulations! You have successfully used your promotional code! + 3000", ui.text("notetxt"));
assert(ui.text("moneytxt") === "3000", "the balance shows");
game.seconds(5);

send("SPRING-24");
assert(prefs.getInt("Coins") === 3000, "once only");
assert(ui.text("notetxt") === "You have already used this promotional code.", ui.text("notetxt"));
game.seconds(5);

send("LASTCASE");
assert(prefs.getInt("Coins") === 3000, "the old code of slot 25 is gone");
assert(ui.text("notetxt") === "There is no such promotional code.", ui.text("notetxt"));

const saved = JSON.parse(prefs.getString("SaveData"));
assert(saved.promo.length === 1 && saved.promo[0].name === "SPRING-24" && saved.promo[0].boolean === 1,
       "the used code is in the snapshot: " + JSON.stringify(saved.promo));
assert(game.until(() => !DBManager.uploading, 20) && !ui.shown("errorpan"), "and the snapshot is on the backend");
print("SPRING-24 redeemed once");
