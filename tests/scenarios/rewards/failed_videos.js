// Videos that fail on purpose (CASESIM_ADS_FAIL=load): the free opening is never offered and the
// waiting text stays once the cool-down is over; nothing is asked twice in one cool-down.
prefs.setInt("GoToTimer", 1);  // what the restore does at its end
MainMenu.TimerGo();
ui.find("autpan").visible = false;
ui.click("tabcases");
game.seconds(95, 0.1);
assert(HouseVideo.ads.failLoad, "the environment's setting");
assert(HouseVideo.ads.requests === 1, "asked once: " + HouseVideo.ads.requests);
assert(ui.text("caseslist/timeto") === "Wait for the video to load", ui.text("caseslist/timeto"));
assert(!ui.visible("caseslist/rewardbut"), "no free opening");
assert(prefs.getInt("precache") === 0, "nothing on offer");
print("no video, no offer");
