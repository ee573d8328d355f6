// One side of a chat between two players, Alice (device "alice-phone") and Bob ("bob-phone"), each in a game
// of their own against the real server: sign in, take a name and open the chat tab at once, wait for
// the other, then talk in turns, in public and privately. two_players.sh runs both at once.
const me = device.id.replace(/-phone$/, "");
const names = { alice: "Alice", bob: "Bob" };
const myName = names[me];
const otherName = names[me === "alice" ? "bob" : "alice"];
assert(myName !== undefined, "the device is alice or bob, not " + me);

// Who speaks, what they type, and the line it makes in both histories.
const turns = [
    ["alice", "Hi Bob! I just pulled a Karambit out of case 12.", "Alice: Hi Bob! I just pulled a Karambit out of case 12."],
    ["bob", "Привет! Поздравляю, а мне опять выпал синий пистолет.", "Bob: Привет! Поздравляю, а мне опять выпал синий пистолет."],
    ["alice", "Try a contract: ten blues make one purple.", "Alice: Try a contract: ten blues make one purple."],
    ["bob", "Спасибо, попробую прямо сейчас! Если выпадет розовый нож, сразу напишу сюда, а пока пойду продавать свои синие пистолеты.",
        "Bob: Спасибо, попробую прямо сейчас! Если выпадет розовый нож, сразу напишу сюда, а пока пойду продавать свои синие пистолеты."],
    ["alice", "Bob-psst, the promo code still works", "Alice → Bob: psst, the promo code still works"],
    ["bob", "Alice-спасибо, друг!", "Bob → Alice: спасибо, друг!"],
];

function lines() { return ui.text("_chatText").split("\r\n"); }
function shows(line) { return lines().indexOf(line) >= 0; }

ui.click("podklbut");
assert(game.until(() => !ui.shown("autpan"), 60), myName + " signs in");
ui.click("tabprofile");
ui.type("IF", myName);
ui.click("namebut");

// The chat at once, while the backend is still asked for the name: the chat waits for it.
ui.click("tabchat");
assert(game.until(() => ChatManager._connected, 120), myName + " joins the chat");
assert(ChatManager._name === myName, myName + " speaks as " + ChatManager._name);
assert(ui.text("playername") === myName, "the profile has the name: " + ui.text("playername"));
assert(!ui.shown("loadcirclechat"), "the spinner is gone once joined");
assert(game.until(() => shows(myName + ": joined."), 60), myName + " sees the own join");
// The other's join is live, or in the history of the last ten when they were first.
assert(game.until(() => shows(otherName + ": joined."), 120), myName + " sees " + otherName + " join");

for (const [who, typed, line] of turns) {
    if (who === me) {
        ui.type("_input", typed);
        ui.click("chatsend");
        assert(ui.text("_input") === "", "the input line empties after sending");
    }
    assert(game.until(() => shows(line), 120), myName + " sees: " + line);
}
// No private line shows as a public one.
assert(!shows("Alice: Bob-psst, the promo code still works"), "the private line stays private");
print(myName + " saw the whole conversation");

if (typeof shotsDir !== "undefined") {
    game.frames(10);
    assert(game.screenshot(shotsDir + me + ".png"), "screenshot");
    print(shotsDir + me + ".png");
}
