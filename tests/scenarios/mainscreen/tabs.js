// The tab row as a player uses it, after signing in: each tab shows its panel, its sub-tab bar and the
// money frame where coins are spent; the profile reads the player's state back; the name (without a
// backend to give it), the language and the sound switch work from their controls.
ui.find("autpan").visible = false;

const panels = ["profilepanel", "casepan", "inventorypanel", "settingspan", "chatpan", "contrpan"];
const tabs = [
    { control: "tabprofile", panel: "profilepanel", bar: null, money: false },
    { control: "tabcases", panel: "casepan", bar: "upcase", money: true },
    { control: "tabinventory", panel: "inventorypanel", bar: "upinv", money: true },
    { control: "tabsettings", panel: "settingspan", bar: null, money: false },
    { control: "tabchat", panel: "chatpan", bar: null, money: false },
];
for (const t of tabs) {
    ui.click(t.control);
    game.frame();
    for (const p of panels) {
        assert(ui.shown(p) === (p === t.panel), t.control + ": " + p + " shown is " + ui.shown(p));
    }
    for (const bar of ["upcase", "upinv"]) {
        assert(ui.shown(bar) === (bar === t.bar), t.control + ": " + bar);
    }
    assert(ui.shown("MoneyFrame") === t.money, t.control + ": money frame");
}

// The contract sub-tab, then back to the cases: one marker lit at a time.
ui.click("tabinventory");
ui.click("contrbut");
assert(ui.shown("contrpan") && !ui.shown("inventorypanel"), "the contract screen replaces the inventory");
assert(ui.find("ContrAct").pictureName === "Active", "contract marker lit");
ui.click("tabcases");
assert(!ui.shown("contrpan"), "a tab leaves the contract screen");
for (const m of ["InvAct", "ShopAct", "ContrAct"]) {
    assert(ui.find(m).pictureName === "Noactive", m + " dark on the cases tab");
}
assert(ui.find("CaseAct").pictureName === "Active", "cases marker lit");

// The profile reads the counters when it opens.
prefs.setInt("Coins", 1234);
prefs.setInt("CaseCount", 5);
ui.click("tabprofile");
assert(ui.text("MoneyCount") === "1234" && ui.text("moneytxt") === "1234", "coins: " + ui.text("MoneyCount"));
assert(ui.text("CaseCount") === "5", "cases opened");

// A new name, with no backend to give it: the field says the name could not be checked, the player's
// name stays as it was.
ui.type("profilepanel/IF", "Ace");
ui.click("namebut");
game.frame();
assert(ui.text("playername") === "Player" && ui.text("playername2") === "Player", "both names stay");
assert(!prefs.hasKey("AnotherName"), "no name is kept");
assert(ui.text("profilepanel/IF") === "Ace", "the typed name stays for another try");
assert(ui.shown("profilepanel/namestate") &&
       ui.text("profilepanel/namestate") === "The name could not be checked. Your name has not changed.",
       "the field says why: " + ui.text("profilepanel/namestate"));

// The language, picked from the settings' drop-down; the list closes.
ui.click("tabsettings");
ui.click("langdrop");
assert(ui.find("Dropdown List") !== null, "the list opens");
ui.click("Dropdown List/German");
game.frame();
assert(ui.find("Dropdown List") === null && ui.find("Blocker") === null, "the list closes");
assert(prefs.getString("Language") === "German", "German kept");
assert(ui.text("dropcur") === "Deutsch", "caption: " + ui.text("dropcur"));
assert(ui.text("sound") === "Ton:" && ui.text("invbut") === "Inventar", "German texts");

// The sound switch.
ui.click("Off");
assert(prefs.getInt("Sound") === 0 && ui.shown("soundoffobj") && !ui.shown("soundonobj"), "sound off");
ui.click("On2");
assert(prefs.getInt("Sound") === 1 && ui.shown("soundonobj"), "sound on again");
print("ok");
