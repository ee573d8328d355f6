// Screenshots of the knife shop, a buy panel, an inventory card's large view
// and a contract's result, for looking at them as a player would. Not a test:
// run it under a display, e.g.
//   xvfb-run -a -s "-screen 0 1560x720x24" build/bin/casesim --scenario tests/scenarios/shop/shots.js
// and open /tmp/casesim-shots/shop-*.png.
const dir = "/tmp/casesim-shots/";
function shot(name) {
    // Frames with a little real time between them, so that pictures load.
    game.until(() => false, 5);
    assert(game.screenshot(dir + "shop-" + name + ".png"), "screenshot " + name);
    print(dir + "shop-" + name + ".png");
}
// The first candidate of the contract of that quality.
function candidate(tag) {
    const list = ui.find("weap-list").children;
    for (let i = 0; i < list.length; ++i) if (list[i].tag === tag) return list[i];
    return null;
}
function controllerOf(card) {
    for (let i = 0; i < card.resources.length; ++i) {
        if (typeof card.resources[i].ViewBuy === "function") return card.resources[i];
    }
    return null;
}

ui.find("autpan").visible = false;
prefs.setInt("Coins", 250000);
ui.click("tabinventory");
ui.click("shopbut");
game.until(() => false, 20);  // the first pictures of the run take a moment to load
shot("list");
ui.click("Shop/rightb");
ui.click("Shop/rightb");
shot("list-page3");
ui.click("showall2");
Knifeshop.ViewRed();
shot("knives");
ui.click("showall2");

// A StatTrack card's buy panel, at quantity 3.
ui.find("Shop/Content").children[7].clicked();
ui.click("buyplus");
ui.click("buyplus");
shot("buy");
ui.click("buyknife");
shot("bought");
ui.click("buycancel");
// A knife's panel, in Russian.
LokalizationManager.Russian();
ui.type("Shop/IF", "afterglow");
game.frame();
for (let i = 0; i < ui.find("Shop/Content").children.length; ++i) {
    const c = ui.find("Shop/Content").children[i];
    if (c.visible) { c.clicked(); break; }
}
shot("buy-ru");
ui.click("buycancel");
ui.type("Shop/IF", "");
LokalizationManager.English();

// Something to look at in the inventory: ten of a blue StatTrack skin and a knife.
ui.find("Shop/Content").children[1].clicked();
ui.type("quantity", "10");
ui.click("buyknife");
ui.click("buycancel");
ui.click("tabinventory");
// The inventory sub-tab's list, which the shop's list covers until the tab shows it again.
ui.find("inventorypan").visible = true;
ui.find("Shop/content1").visible = false;
game.frame();
controllerOf(ui.find("Content2").children[0]).ViewBuy();
shot("large-view");
ui.click("closeitem");

// The contract: ten chosen, then the result.
ui.click("contrbut");
game.frame();
for (let i = 0; i < 6; ++i) controllerOf(candidate("blue")).ViewBuy();
shot("contract-choosing");
for (let i = 0; i < 4; ++i) controllerOf(candidate("blue")).ViewBuy();
game.frame();
shot("contract-ten");
ui.click("contrpan/obmen");
shot("contract-result");
ui.click("okcontract");
shot("after-contract");
