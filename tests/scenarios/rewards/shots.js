// Screenshots of the free opening's house video, the promo-code entry, the daily reward and the game services' views.
// Not a test: run it under a display, e.g.
//   xvfb-run -a -s "-screen 0 1560x720x24" build/bin/casesim --scenario tests/scenarios/rewards/shots.js
// (tests/scenarios/rewards/shots.sh runs it against a vault-server with a dozen players on the
// leaderboard) and open /tmp/casesim-rewards-*.png.
const dir = "/tmp/casesim-rewards-";

// Pictures reach the screen in real time: let some pass with the game's clock stopped.
function settle() {
    game.setTimeScale(0);
    const start = Date.now();
    game.until(function () { return Date.now() - start > 600; }, 60);
    game.setTimeScale(1);
}
function shot(name, now) {
    if (!now)
        settle();  // (a shot of a moment that the network would end is taken at once)
    assert(game.screenshot(dir + name + ".png"), "screenshot " + name);
    print(dir + name + ".png");
}

ui.click("podklbut");
const signedIn = game.until(function () { return !ui.shown("autpan"); }, 15);
if (!signedIn) {
    print("no backend: shooting without an account");
    ui.find("autpan").visible = false;
    prefs.setInt("GoToTimer", 1);
    MainMenu.TimerGo();
}
ui.find("noverspan").visible = false;
if (signedIn) {
    ui.type("profilepanel/IF", "Alex");
    ui.click("namebut");
    prefs.setInt("Rank", 69);
    prefs.setInt("Exp", 69000);
    RankManager.Levels();  // rank 70
    prefs.setInt("Rank", 74);
    prefs.setInt("Exp", 74000);
    RankManager.Levels();  // rank 75: an achievement
    game.until(function () { return !DBManager.uploading; }, 10);
}

// ---- the free opening ----
ui.click("tabcases");
game.seconds(3);
shot("cases-countdown");
game.until(function () { return ui.visible("caseslist/rewardbut"); }, 15);
shot("cases-offer");
casechoose.opencase(12);
game.frames(2);
shot("case-offer");
ui.click("caseview12/rewardbut");
let played = 0;
for (const t of [1.2, 3.5, 7.4, 9.6, 12.5, 14.2]) {
    game.seconds(t - played);
    played = t;
    shot("video-" + t.toFixed(1));
}
game.until(function () { return CaseScript.opencase; }, 5);
game.seconds(1.5);
shot("free-roll");
game.until(function () { return CaseScript.temp === 1; }, 30);
game.frame();
ui.click("savebttn");

// ---- the daily reward, offered on the profile once the day is known; put off for later ----
ui.click("tabprofile");
if (game.until(function () { return ui.shown("dailypan"); }, 3)) {
    shot("daily-reward");
    ui.click("dailylater");
    game.until(function () { return !ui.shown("dailypan"); }, 3);
}

// ---- the promo-code entry ----
shot("promo-idle");
ui.click("vvestpromo");
ui.type("inputpromo", "FIRSTSPIN");
shot("promo-entry");
ui.click("sendpromo");
shot("promo-checking", true);
game.until(function () { return !ui.shown("progbar"); }, 10);
shot("promo-done");
game.seconds(5);

// ---- achievements and leaderboard ----
RankManager.AchivBut();
game.until(function () { return !ServicesPanels.waiting; }, 10);
shot("achievements");
ServicesPanels.Close();
MainMenu.LeaderBut();
game.until(function () { return !ServicesPanels.waiting; }, 10);
shot("leaderboard");
LokalizationManager.Japanese();
MainMenu.LeaderBut();
game.until(function () { return !ServicesPanels.waiting; }, 10);
shot("leaderboard-ja");
ServicesPanels.Close();
LokalizationManager.Russian();
RankManager.AchivBut();
game.until(function () { return !ServicesPanels.waiting; }, 10);
shot("achievements-ru");
ServicesPanels.Close();
