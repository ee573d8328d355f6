// Driven by shots.sh, which puts `mode` in front of this file.
function signIn() {
    ui.click("podklbut");
    game.until(() => !ui.shown("autpan") || ui.shown("podklbut"), 20);
    game.frames(3);
}
function shoot(name) {
    game.frames(2);
    assert(game.screenshot("/tmp/casesim-sync-" + name + ".png"), "screenshot " + name);
}

if (mode === "account") {
    LokalizationManager.English();
    shoot("signin-en");
    signIn();
    assert(!ui.shown("autpan"), "signed in");
    LokalizationManager.Russian();
    MainMenu.profile();
    shoot("profile-ru");
    ui.click("movebut");
    game.until(() => !ui.shown("movepan/movebusy"), 20);
    shoot("code-panel-ru");
    LokalizationManager.Spanish();
    shoot("code-panel-es");
} else if (mode === "refused") {
    LokalizationManager.Korean();
    signIn();
    shoot("key-refused-ko");
    LokalizationManager.French();
    ui.click("codeopen");
    ui.type("codefield", "abc");
    ui.click("codesend");
    shoot("code-malformed-fr");
} else if (mode === "lost") {
    LokalizationManager.German();
    signIn();
    shoot("lost-de");
    LokalizationManager.Chinese();
    shoot("lost-zh");
    LokalizationManager.Portuguese();
    shoot("lost-pt");
} else if (mode === "unreachable") {
    LokalizationManager.Japanese();
    signIn();
    shoot("unreachable-ja");
}
