// Every case from 0 to 24, from the charge to keeping the drop and to selling
// it, with coins, the inventory, experience and the snapshot consistent.
function snapshot() { return JSON.parse(prefs.getString("SaveData")); }
function rest() { assert(game.until(() => CaseScript.temp === 1 || !CaseScript.opencase, 25), "the strip came to rest"); }

prefs.setInt("Rank", 1);
MainMenu.caseandshop();
game.frame();
for (let n = 0; n <= 24; ++n) {
    for (const keep of [true, false]) {
        prefs.setInt("Coins", 10000);
        const coins = prefs.getInt("Coins");
        const items = SaveWeapon.count;
        const opened = prefs.getInt("CaseCount");
        const exp = prefs.getInt("Exp") + 1000 * (prefs.getInt("Rank") - 1);
        let paid = 0;
        if (n >= 6) {
            casechoose.opencase(n);
            game.frame();
            ui.click("caseview" + n + "/opencasesbut");
            assert(ui.shown("podtvwin"), "case " + n + ": the confirmation opens");
            ui.click("podtvYes");
            paid = coins - prefs.getInt("Coins");
            assert(paid > 0, "case " + n + " is charged");
        } else {
            // What a watched video does: the case's screen, then the free opening.
            casechoose.opencase(n);
            CaseScript.caseBttnRew(n);
        }
        assert(prefs.getInt("CaseCount") === opened + 1, "case " + n + " is counted");
        rest();
        if (n === 2) {
            // The coin case pays by itself and closes.
            assert(!CaseScript.opencase, "the coin case closes at once");
            assert(prefs.getInt("Coins") > coins - paid, "coins paid out");
            break;
        }
        const sale = CaseScript.sellcost;
        if (keep) {
            ui.click("savebttn");
            game.frame();
            const known = CaseScript.nametemp !== "" && n > 5;
            if (known) assert(SaveWeapon.count === items + 1, "case " + n + ": the drop is in the inventory");
            assert(prefs.getInt("Coins") === coins - paid, "keeping pays nothing");
        } else {
            ui.click("sellbttn");
            game.frame();
            assert(SaveWeapon.count === items, "case " + n + ": a sold drop is not kept");
            assert(prefs.getInt("Coins") === coins - paid + sale, "case " + n + ": selling pays " + sale);
        }
        const s = snapshot();
        assert(s.money === prefs.getInt("Coins"), "the snapshot has the coins");
        assert(s.shopList.length === SaveWeapon.count, "the snapshot has the inventory");
        assert(s.cases === prefs.getInt("CaseCount"), "the snapshot has the count of cases");
        const expNow = prefs.getInt("Exp") + 1000 * (prefs.getInt("Rank") - 1);
        if (n > 5) assert(expNow > exp, "case " + n + " gives experience");
        assert(!CaseScript.opencase && ui.shown("caseslist"), "the case screen is closed");
    }
}
print("opened", prefs.getInt("CaseCount"), "cases; inventory", SaveWeapon.count, "items; rank", prefs.getInt("Rank"));
