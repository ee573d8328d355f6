// A player in the inventory tab: buying in the knife shop, keeping a case's
// drop, selling from the inventory and trading ten items up in a contract,
// all through the controls, with the coins, the experience, the inventory and
// the snapshot agreeing after every step.
function snapshot() { return JSON.parse(prefs.getString("SaveData")); }
function experience() { return prefs.getInt("Exp") + 1000 * (prefs.getInt("Rank") - 1); }
function consistent(step) {
    const s = snapshot();
    assert(s.money === prefs.getInt("Coins"), step + ": the snapshot has the coins");
    assert(s.exp === prefs.getInt("Exp") && s.rank === prefs.getInt("Rank"), step + ": the snapshot has the experience");
    assert(s.shopList.length === SaveWeapon.count, step + ": the snapshot has the inventory");
    assert(prefs.getInt("WeapCount") === SaveWeapon.count, step + ": the weapon count");
}
// The controller a card carries (its tap runs the controller's ViewBuy).
function controllerOf(card) {
    for (let i = 0; i < card.resources.length; ++i) {
        if (typeof card.resources[i].ViewBuy === "function") return card.resources[i];
    }
    return null;
}
function inventoryCard(i) { return ui.find("Content2").children[i]; }
// 70 % of a price as the game computes it: single precision, halves to even.
function reduced(price) {
    const x = Math.fround(price);
    const r = Math.fround(x + Math.fround(x * Math.fround(-0.3)));
    const f = Math.floor(r);
    if (r - f !== 0.5) return Math.round(r);
    return f % 2 === 0 ? f : f + 1;
}

ui.find("autpan").visible = false;
prefs.setInt("Rank", 1);
prefs.setInt("Coins", 5000);

// ---- buying: ten of a blue StatTrack skin, then one more of something else ----
ui.click("tabinventory");
ui.click("shopbut");
game.frame();
assert(ui.visible("Shop/content1"), "the shop is on screen");
const shopCards = ui.find("Shop/Content").children;
const blueStatTrack = shopCards[1];  // the first entry's StatTrack card
assert(blueStatTrack.tag === "blue", "a blue card");
blueStatTrack.clicked();
game.frame();
assert(ui.visible("quantity") && ui.text("quantity") === "1", "the buy panel opens at quantity 1");
ui.click("buyplus");
ui.type("quantity", "10");
const unit = Number(ui.text("buytotal")) / 10;
assert(unit > 0, "the total follows the quantity");
let coins = prefs.getInt("Coins");
let exp = experience();
ui.click("buyknife");
game.frame();
assert(prefs.getInt("Coins") === coins - 10 * unit, "ten are paid for");
assert(SaveWeapon.count === 10, "ten items in the inventory");
assert(experience() === exp + 10 * 75, "75 experience a blue item");
assert(ui.text("notetxt").indexOf("(10) has bought for " + (10 * unit)) > 0, "the purchase notice");
assert(ui.text("quantity") === "1", "the quantity is back to 1");
consistent("purchase");

ui.type("quantity", "-3");
ui.click("buyknife");
assert(SaveWeapon.count === 10 && prefs.getInt("Coins") === coins - 10 * unit, "a negative quantity buys nothing");
ui.click("buycancel");
game.frame();
assert(!ui.find("quantity"), "the buy panel is closed");

// ---- keeping a case's drop ----
ui.click("tabcases");
casechoose.opencase(7);
CaseScript.caseBttnRew(7);
assert(game.until(() => CaseScript.temp === 1, 25), "the strip comes to rest");
const dropName = CaseScript.nametemp;
ui.click("savebttn");
game.frame();
assert(SaveWeapon.count === 11, "the drop is kept: " + dropName);
consistent("kept drop");

// ---- selling the kept drop from the inventory ----
ui.click("tabinventory");
game.frame();
ui.find("inventorypan").visible = true;  // the inventory sub-tab's list, which the shop replaced
const last = inventoryCard(10);
const record = snapshot().shopList[10];
coins = prefs.getInt("Coins");
exp = experience();
controllerOf(last).ViewBuy();
game.frame();
assert(ui.visible("sellitem"), "the large view is open");
const sale = Number(ui.text("sellprice"));
assert(sale === reduced(record.knifePrice), "70 % of the price: " + sale);
ui.click("sellitem");
game.frame();
assert(prefs.getInt("Coins") === coins + sale, "the sale pays " + sale);
assert(experience() > exp, "selling gives experience");
assert(SaveWeapon.count === 10, "the item is gone");
assert(!ui.find("sellitem"), "the large view is gone");
consistent("sale");

// ---- trading the ten blue StatTrack items up ----
ui.click("contrbut");
game.frame();
assert(ui.children("weap-list") === 10, "ten candidates");
exp = experience();
for (let i = 0; i < 10; ++i) {
    controllerOf(ui.find("weap-list").children[0]).ViewBuy();
    game.frame();
}
assert(ui.children("contract-list") === 10 && ui.shown("contrpan/obmen"), "ten chosen: the exchange is offered");
ui.click("contrpan/obmen");
game.frame();
assert(ui.shown("contractdrop"), "the result is shown");
assert(ui.text("contractdrop/itemStatTrack") === "FireStat", "a StatTrack result");
assert(ui.text("contractdrop/qualitydrop") === "Professional quality", "a purple result");
ui.click("okcontract");
game.frame();
assert(SaveWeapon.count === 1, "ten items fewer, the result more");
const result = snapshot().shopList[0];
assert(result.type === "purple" && result.stattrack, "the result is a purple StatTrack item");
assert(experience() === exp + 100, "100 experience a purple result");
consistent("contract");
print("coins", prefs.getInt("Coins"), "experience", experience(), "inventory", SaveWeapon.count);
