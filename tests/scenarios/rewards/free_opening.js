// A player signs in, waits out the cool-down, watches a house video to the end and gets the free
// opening of the case they chose, then keeps the drop. Run with --ads-load-delay 1 --ads-video-length 2.
assert(ui.shown("autpan"), "the sign-in panel covers the game");
ui.click("podklbut");
assert(game.until(() => !ui.shown("autpan"), 20), "signed in");
ui.click("tabcases");
game.frames(2);
assert(ui.text("caseslist/timeto").indexOf("Time to free open: 01:") === 0, "counting down: " + ui.text("caseslist/timeto"));
assert(!ui.visible("caseslist/rewardbut"), "no free opening before a video is ready");

// Ten seconds into the cool-down a video is asked for; a second later it is ready.
assert(game.until(() => ui.visible("caseslist/rewardbut"), 13), "the free opening is offered");
assert(HouseVideo.ads.requests === 1, "one request: " + HouseVideo.ads.requests);
assert(ui.shown("noteVideo"), "the video-ready notice");
const coins = prefs.getInt("Coins");

ui.click("caseslist/rewardbut");  // the first case of the list: the Gift Box
assert(ui.visible("housevideo"), "the house video plays");
assert(ui.text("housevideo/videotime") === "2", "two seconds to go: " + ui.text("housevideo/videotime"));
game.seconds(1);
assert(ui.text("housevideo/videotime") === "1", "one second to go: " + ui.text("housevideo/videotime"));
assert(!CaseScript.opencase, "nothing rolls before the video ends");
assert(game.until(() => CaseScript.opencase, 3), "watched to the end: the case opens");
assert(!ui.visible("housevideo"), "the video is gone");
assert(CaseScript.currentCase === 0, "the chosen case: " + CaseScript.currentCase);
assert(prefs.getInt("CaseCount") === 1, "one case opened");
assert(!ui.visible("caseslist/rewardbut"), "the offer is used up");

assert(game.until(() => CaseScript.temp === 1, 25), "the strip comes to rest");
game.frame();
ui.click("savebttn");
game.frame();
assert(SaveWeapon.count === 1, "the free drop is in the inventory");
assert(prefs.getInt("Coins") === coins, "nothing was charged");
assert(game.until(() => !DBManager.uploading, 20), "the save went out");
assert(!ui.shown("errorpan"), "and got through");
print("free opening of case " + CaseScript.currentCase + " kept; cases opened: " + prefs.getInt("CaseCount"));
