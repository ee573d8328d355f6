// Screenshots of every tab in English, Russian and Japanese, for looking at the screen as a player would.
// Not a test: run it under a display, e.g.
//   xvfb-run -a -s "-screen 0 1560x720x24" build/bin/casesim --scenario tests/scenarios/mainscreen/shots.js
// and open /tmp/casesim-shots/*.png.
const dir = "/tmp/casesim-shots/";
const tabs = [
    ["profile", "tabprofile"],
    ["cases", "tabcases"],
    ["inventory", "tabinventory"],
    ["settings", "tabsettings"],
    ["chat", "tabchat"],
];
const languages = [["en", "English"], ["ru", "Russian"], ["ja", "Japanese"]];

function shot(name) {
    game.frames(3);
    assert(game.screenshot(dir + name + ".png"), "screenshot " + name);
    print(dir + name + ".png");
}

// The sign-in is shot on its own below; the tabs are shot as after it.
ui.find("autpan").visible = false;

for (const [code, language] of languages) {
    LokalizationManager[language]();
    for (const [tab, button] of tabs) {
        ui.click(button);
        shot(code + "-" + tab);
    }
    ui.click("tabinventory");
    ui.click("contrbut");
    shot(code + "-contract");
    ui.click("tabsettings");
    ui.click("langdrop");
    shot(code + "-language-list");
    ui.click("tabprofile");
    for (const panel of ["autpan", "errorpan", "noverspan"]) {
        ui.find(panel).visible = true;
        shot(code + "-" + panel);
        ui.find(panel).visible = false;
    }
    LokalizationManager.mmenu3();
    MainMenu.NoteApp();
    ui.find("rank").text = "Level 7";
    LokalizationManager.rmanager();
    MainMenu.NoteAppLvl();
    MainMenu.NoteVideo();
    // Let their entrance finish in real time, well inside the 4.5 s they stay.
    game.until(function () { return false; }, 2);
    shot(code + "-notices");
    game.seconds(11);
}
