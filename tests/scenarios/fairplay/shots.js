// Screenshots of the odds panel, skip and open again, the history, the statistics and the daily reward,
// in several languages. Not a test: run it under a display against a backend,
//   tests/scenarios/fairplay/shots.sh build
// and open /tmp/casesim-fairplay-*.png.
const dir = "/tmp/casesim-fairplay-";

function settle() {
    game.setTimeScale(0);
    const start = Date.now();
    game.until(function () { return Date.now() - start > 600; }, 60);
    game.setTimeScale(1);
}
function shot(name) {
    settle();
    assert(game.screenshot(dir + name + ".png"), "screenshot " + name);
    print(dir + name + ".png");
}
const languages = ["English", "German", "Russian", "French", "Spanish", "Portuguese", "Chinese", "Japanese", "Korean"];
function language(name) { LokalizationManager[name](); game.frames(2); }

ui.click("podklbut");
assert(game.until(function () { return !ui.shown("autpan"); }, 15), "signed in");
ui.find("noverspan").visible = false;
game.until(function () { return ui.shown("dailypan"); }, 5);
shot("daily-English");
language("German"); shot("daily-German");
language("Japanese"); shot("daily-Japanese");
ui.click("dailyclaim");
language("English");
prefs.setInt("Coins", 5000);

// ---- the odds ----
ui.click("tabcases");
game.frames(2);
casechoose.opencase(7);
game.frames(2);
shot("case7-view");
OddsPanel.Open(7);
for (const l of languages) { language(l); shot("odds7-" + l); }
language("English");
OddsPanel.Open(19); shot("odds19-English");
OddsPanel.Open(2); shot("odds2-English");
language("Russian"); OddsPanel.Open(16); shot("odds16-Russian");
language("English");
OddsPanel.Close();

// ---- a paid opening, skipped, then open again ----
casechoose.opencase(7);
casechoose.podtv(7);
game.frames(2);
shot("confirm");
ui.click("podtvYes");
game.seconds(1.5);
shot("strip-skip");
ui.click("skipbttn");
game.seconds(2);
shot("drop-again");
language("German"); shot("drop-again-German");
language("Korean"); shot("drop-again-Korean");
language("English");
CaseScript.Sellknife();
for (let i = 0; i < 6; ++i) {
    casechoose.opencase(i % 2 ? 9 : 16);
    casechoose.podtv(i % 2 ? 9 : 16);
    casechoose.Ok();
    game.frames(2);
    CaseScript.Skip();
    game.frames(3);
    if (i % 3 === 0) CaseScript.Sellknife(); else CaseScript.SaveKnife();
    game.frames(2);
}
casechoose.opencase(2);
CaseScript.caseBttnRew(2);
CaseScript.Skip();
game.frames(5);

// ---- the history and the statistics ----
MainMenu.profile();
game.frames(2);
shot("profile");
language("Russian"); shot("profile-Russian");
language("French"); shot("profile-French");
language("German"); shot("profile-German");
language("English");
ui.click("histbut");
for (const l of ["English", "French", "Chinese"]) { language(l); shot("history-" + l); }
ui.click("histpanclose");
ui.click("statsbut");
for (const l of languages) { language(l); shot("stats-" + l); }
