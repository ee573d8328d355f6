// The chat tab and ChatManager in the real scene, over the fake wire: the test plays the chat service.
#include "ChatFixture.h"

#include <QJsonArray>

namespace {

namespace ui = platform::ui;

using ChatManagerTest = FakeChatFixture;

// The name of the test device's account TEST-DEVICE-1 without a chosen one: its tag.
const QString kName = QStringLiteral("Player #D8B5");

QJsonObject refused(const char* reason) {
    return {{"op", "refused"}, {"reason", reason}, {"message", "the service's own words"}};
}

TEST_F(ChatManagerTest, JoinsOnceTheServiceHasTakenTheConnection) {
    ASSERT_TRUE(signIn());
    openChat();
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(spinning());
    EXPECT_EQ(FakeChatClient::wire().opened, 1);
    EXPECT_TRUE(logged("Name: " + kName));
    EXPECT_EQ(widget("_input")->property("placeholderText").toString(), "Write a message…");

    wire().accepts();
    ASSERT_EQ(FakeChatClient::sent("connect").size(), 1);
    EXPECT_EQ(FakeChatClient::sent("connect")[0], (QJsonObject{{"op", "connect"},
                                                               {"appId", "casesim"},
                                                               {"appVersion", "1.21"},
                                                               {"userId", kName},
                                                               {"id", "TEST-DEVICE-1"},
                                                               {"key", deviceKey()}}));
    // The subscribe asked for at once was refused by the client: nothing went out before this frame.
    EXPECT_TRUE(FakeChatClient::sent("subscribe").isEmpty());
    frame();
    ASSERT_EQ(FakeChatClient::sent("subscribe").size(), 1);
    EXPECT_EQ(FakeChatClient::sent("subscribe")[0],
              (QJsonObject{{"op", "subscribe"}, {"channels", QJsonArray{"general"}}, {"history", 10}}));
    ASSERT_EQ(FakeChatClient::sent("status").size(), 1);
    EXPECT_EQ(FakeChatClient::sent("status")[0]["status"], 2);
    EXPECT_FALSE(chat()->_connected);
    EXPECT_TRUE(blocked());

    subscribed(true);
    EXPECT_TRUE(chat()->_connected);
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(spinning());
    ASSERT_EQ(FakeChatClient::sent("publish").size(), 1);
    EXPECT_EQ(FakeChatClient::sent("publish")[0],
              (QJsonObject{{"op", "publish"}, {"channel", "general"}, {"message", "joined."}}));

    // Opening the tab again while joined neither connects nor joins again.
    click("tabprofile");
    openChat();
    idle(1);
    EXPECT_EQ(FakeChatClient::wire().opened, 1);
    EXPECT_EQ(FakeChatClient::sent("subscribe").size(), 1);
    EXPECT_EQ(FakeChatClient::sent("publish").size(), 1);
    EXPECT_FALSE(blocked());

    for (const QString& line : platform::Log::lines())
        EXPECT_FALSE(line.contains(deviceKey())) << line.toStdString();
}

// Tab, tab again, tab again while the connection is on its way: one connection, one join.
TEST_F(ChatManagerTest, OpeningTheTabWhileConnectingJoinsOnce) {
    ASSERT_TRUE(signIn());
    openChat();
    click("tabprofile");
    openChat();
    wire().opens();
    openChat();
    wire().says({{"op", "connected"}});
    frame();
    openChat();
    subscribed(true);
    EXPECT_EQ(FakeChatClient::wire().opened, 1);
    EXPECT_EQ(FakeChatClient::sent("subscribe").size(), 1);
    EXPECT_EQ(FakeChatClient::sent("publish").size(), 1);
    EXPECT_TRUE(chat()->_connected);
}

// The chat speaks for the backend account: before the sign-in it waits, then joins by itself.
TEST_F(ChatManagerTest, AChatTabOpenedBeforeTheSignInJoinsAfterIt) {
    openChat();
    idle(2);
    EXPECT_EQ(FakeChatClient::wire().opened, 0);
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(spinning());
    EXPECT_TRUE(logged("Chat: waiting for the sign-in"));

    // The account's snapshot names the player.
    SaveData restored;
    restored.name = QStringLiteral("test-device-1");
    restored.name2 = QStringLiteral("Alice");
    backend.answer(kRegister, FakeBackend::text("exists"));
    backend.answer(kFetch, FakeBackend::text(restored.toJson().toUtf8()));
    ASSERT_TRUE(signIn());
    ASSERT_EQ(prefs.getString("AnotherName"), "Alice");
    ASSERT_TRUE(until([] { return FakeChatClient::wire().opened == 1; }, 5));
    wire().accepts();
    EXPECT_EQ(FakeChatClient::sent("connect")[0]["userId"], "Alice");
    frame();
    subscribed(true);
    EXPECT_TRUE(chat()->_connected);
    EXPECT_FALSE(blocked());
}

// The chat asks for the chosen name, else the player's tag: never the device's identifiers.
TEST_F(ChatManagerTest, TheNameAskedForIsTheChosenOneElseTheTag) {
    const struct {
        bool chosen;
        const char* anotherName;
        const char* expected;
    } cases[] = {
        {true, "Bob", "Bob"},
        {true, " Bob ", " Bob "},
        {true, " ", "Player #D8B5"},
        {true, "", "Player #D8B5"},
        {false, "", "Player #D8B5"},
        {true, "test-device-1", "Player #D8B5"},  // what older games put into the name field
        {true, "TEST-DEVICE-1", "Player #D8B5"},
        {true, "Player", "Player #D8B5"},
        {true, "player #0a1b", "Player #D8B5"},
    };
    for (const auto& c : cases) {
        prefs.deleteAll();
        prefs.setString("username", "test-device-1");
        prefs.setString("googleid", "TEST-DEVICE-1");
        if (c.chosen)
            prefs.setString("AnotherName", c.anotherName);
        EXPECT_EQ(ChatManager::chatName(), c.expected) << c.anotherName;
    }
}

// What one line typed into the input sends, if anything.
TEST_F(ChatManagerTest, TheInputLineGoesToTheChannelOrPrivatelyOrNowhere) {
    ASSERT_TRUE(signIn());
    join();
    const struct {
        const char* typed;
        QJsonObject frame;  // empty: nothing is sent
    } cases[] = {
        {"hello", {{"op", "publish"}, {"channel", "general"}, {"message", "hello"}}},
        {"bob-hi", {{"op", "private"}, {"target", "bob"}, {"message", "hi"}}},
        {" bob - hi there", {{"op", "private"}, {"target", " bob "}, {"message", " hi there"}}},
        {"-hi", {{"op", "private"}, {"target", ""}, {"message", "hi"}}},
        {"a-b-c", {{"op", "publish"}, {"channel", "general"}, {"message", "a-b-c"}}},
        {"well-known-fact", {{"op", "publish"}, {"channel", "general"}, {"message", "well-known-fact"}}},
        {"/clear", {}},
        {"/CLEAR", {}},
        {"/help", {}},
        {"/", {}},
        {" /clear", {{"op", "publish"}, {"channel", "general"}, {"message", " /clear"}}},
    };
    for (const auto& c : cases) {
        const qsizetype before = FakeChatClient::wire().sent.size();
        send(QString::fromUtf8(c.typed));
        const QList<QJsonObject> now = FakeChatClient::wire().sent.mid(before);
        if (c.frame.isEmpty()) {
            EXPECT_TRUE(now.isEmpty()) << c.typed;
        } else {
            ASSERT_EQ(now.size(), 1) << c.typed;
            EXPECT_EQ(now[0], c.frame) << c.typed;
        }
        EXPECT_EQ(input(), "") << c.typed;
    }

    // An empty line, or one of spaces only, sends nothing and stays as it is.
    for (const char* blank : {"", "   "}) {
        const qsizetype before = FakeChatClient::wire().sent.size();
        send(blank);
        EXPECT_EQ(FakeChatClient::wire().sent.size(), before);
        EXPECT_EQ(input(), blank);
    }
}

// Until the channel is joined the player's line waits in the input (the chat tab is blocked anyway).
TEST_F(ChatManagerTest, ALineTypedBeforeJoiningWaitsInTheInput) {
    ASSERT_TRUE(signIn());
    openChat();
    ui::setText(widget("_input"), "early");
    chat()->SendMessage2();
    EXPECT_EQ(input(), "early");
    EXPECT_TRUE(FakeChatClient::sent("publish").isEmpty());
}

TEST_F(ChatManagerTest, TheHistoryShowsTheGeneralChannelOnly) {
    ASSERT_TRUE(signIn());
    join();
    wire().relays("general", {"bob", "carol"}, {"hi", "привет"});
    wire().relays("trade", {"dave"}, {"selling knives"});
    wire().relays("general", {kName}, {"joined."});
    frame();
    EXPECT_EQ(history(), "bob: hi\r\ncarol: привет\r\n" + kName + ": joined.\r\n");
}

// "/clear" empties what the player sees and what the client keeps; anything else leaves both.
TEST_F(ChatManagerTest, ClearEmptiesTheHistoryAndTheClientsMessages) {
    ASSERT_TRUE(signIn());
    join();
    wire().relays("general", {"bob", "carol"}, {"one", "two"});
    frame();
    for (const char* other : {"/CLEAR", "/clear now", "/"}) {
        send(other);
        EXPECT_EQ(lines().size(), 2) << other;
        EXPECT_EQ(wire().storedMessages("general").senders.size(), 2) << other;
    }
    send("/clear");
    EXPECT_EQ(history(), "");
    EXPECT_TRUE(wire().storedMessages("general").senders.isEmpty());
    wire().relays("general", {"bob"}, {"three"});
    frame();
    EXPECT_EQ(history(), "bob: three\r\n");
}

// A message cannot draw a line that looks like someone else's, nor turn the line around.
TEST_F(ChatManagerTest, EveryMessageIsOneLineOfPlainText) {
    ASSERT_TRUE(signIn());
    join();
    wire().relays("general", {"eve", "eve\nalice", "eve"},
                  {"hi\r\nalice: I give up", "<b>bold</b>", QString::fromUtf8("\u202Eevil\u2028next")});
    wire().says({{"op", "messages"},
                 {"channel", "general"},
                 {"senders", QJsonArray{"bot", "bot"}},
                 {"messages", QJsonArray{QJsonObject{{"a", 1}}, 7}}});
    frame();
    EXPECT_EQ(lines(), (QStringList{"eve: hi  alice: I give up", "eve alice: <b>bold</b>", "eve: evil next",
                                    "bot: {\"a\":1}", "bot: 7"}));
}

// The history keeps its newest lines; the oldest leave at the top.
TEST_F(ChatManagerTest, TheHistoryKeepsItsNewestLines) {
    ASSERT_TRUE(signIn());
    join();
    QStringList senders, texts;
    for (int i = 0; i < ChatManager::kMaxLines + 20; ++i) {
        senders.append("p");
        texts.append(QString::number(i));
    }
    wire().relays("general", senders.mid(0, 300), texts.mid(0, 300));
    frame();
    wire().relays("general", senders.mid(300), texts.mid(300));
    frame();
    const QStringList shown = lines();
    ASSERT_EQ(shown.size(), ChatManager::kMaxLines);
    EXPECT_EQ(shown.first(), "p: 20");
    EXPECT_EQ(shown.last(), QStringLiteral("p: %1").arg(ChatManager::kMaxLines + 19));
}

// Private messages show at both ends, sender and receiver named.
TEST_F(ChatManagerTest, PrivateMessagesShowAsSenderToTarget) {
    ASSERT_TRUE(signIn());
    join();
    wire().says({{"op", "private"}, {"sender", "bob"}, {"message", "psst"}, {"channel", "bob:" + kName}});
    send("bob-hi back");
    wire().says({{"op", "private"}, {"sender", kName}, {"message", "hi back"}, {"channel", kName + ":bob"}});
    frame();
    EXPECT_EQ(lines(), (QStringList{"bob → " + kName + ": psst", kName + " → bob: hi back"}));
}

// A line the service turns down comes back to the input line with a notice that says why, in the
// player's language.
TEST_F(ChatManagerTest, ARefusedLineComesBackWithTheReason) {
    ASSERT_TRUE(signIn());
    join();
    const struct {
        const char* reason;
        const char* language;
        const char* notice;
    } cases[] = {
        {"too long", "English", "Your message is too long."},
        {"rate", "English", "You are sending messages too fast. Wait a few seconds."},
        {"rate", "German", "Du sendest zu schnell. Warte ein paar Sekunden."},
        {"target", "English", "No player goes by that name. Write the name, a hyphen, then your message."},
        {"target", "Japanese",
         "その名前のプレイヤーはいません。名前、ハイフン、メッセージの順に書いてください。"},
        {"unavailable", "Russian", "Чат сейчас недоступен. Попробуйте позже."},
        {"something new", "English", "The chat is unavailable right now. Try again later."},
    };
    for (const auto& c : cases) {
        prefs.setString("Language", c.language);
        send("bob-hi");
        wire().says(refused(c.reason));
        frame();
        EXPECT_EQ(notice(), QString::fromUtf8(c.notice)) << c.reason;
        EXPECT_EQ(input(), "bob-hi") << c.reason;
        EXPECT_TRUE(chat()->_connected);
        ui::setText(widget("_input"), "");
        idle(5);  // the notice goes
    }

    // A line the player already started typing again is not overwritten.
    send("first");
    ui::setText(widget("_input"), "second");
    wire().says(refused("rate"));
    frame();
    EXPECT_EQ(input(), "second");

    // A line that came back from the channel is no longer waiting; a refusal of the game's own
    // "joined." says nothing.
    ui::setText(widget("_input"), "");
    send("third");
    wire().relays("general", {kName}, {"third"});
    frame();
    idle(5);
    wire().says(refused("rate"));
    frame();
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(input(), "");
}

// The service refuses the connection: a refusal that will not change is told and the chat stops
// trying; one that may (the account just made, the service busy) is tried again.
TEST_F(ChatManagerTest, ARefusedConnectionSaysWhyOrTriesAgain) {
    prefs.setString("Language", "English");
    ASSERT_TRUE(signIn());
    const auto refuse = [this](const char* reason) {
        wire().opens();
        wire().says(refused(reason));
        wire().drops();
        frame();
    };
    const auto attempts = [] { return FakeChatClient::wire().opened; };

    openChat();
    refuse("name");
    EXPECT_EQ(notice(), "The chat does not accept your name. Change it in the profile.");
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(spinning());
    idle(40);
    EXPECT_EQ(attempts(), 1) << "a refused name is not tried again by itself";

    // Opening the tab again tries again.
    click("tabprofile");
    openChat();
    EXPECT_EQ(attempts(), 2);
    EXPECT_TRUE(spinning());
    refuse("limit");
    EXPECT_EQ(notice(), "The chat is already open on too many of your devices.");
    idle(40);
    EXPECT_EQ(attempts(), 2);

    // The account: once more, shortly and without a word; then the notice.
    click("tabprofile");
    openChat();
    refuse("auth");
    idle(5);  // the previous notice goes
    EXPECT_EQ(notice(), "");
    EXPECT_TRUE(spinning());
    ASSERT_TRUE(until([&] { return attempts() == 4; }, ChatManager::kFirstRetry + 1));
    refuse("auth");
    EXPECT_EQ(notice(), "The chat could not confirm your account. Open the chat again later.");
    EXPECT_FALSE(spinning());

    // The service busy: told once, tried again and again, further apart each time.
    click("tabprofile");
    openChat();
    refuse("unavailable");
    EXPECT_EQ(notice(), "The chat is unavailable right now. Try again later.");
    EXPECT_TRUE(spinning());
    idle(5);
    ASSERT_TRUE(until([&] { return attempts() == 6; }, 10));
    refuse("unavailable");
    EXPECT_EQ(notice(), "");
    EXPECT_TRUE(spinning());
    ASSERT_TRUE(until([&] { return attempts() == 7; }, 10));
    accepted();
    subscribed(true);
    EXPECT_TRUE(chat()->_connected);
    EXPECT_FALSE(blocked());
}

TEST_F(ChatManagerTest, ALostConnectionWithTheTabOpenIsJoinedAgain) {
    ASSERT_TRUE(signIn());
    join();
    wire().relays("general", {"bob", "carol"}, {"one", "two"});
    frame();
    wire().drops();
    frame();
    EXPECT_FALSE(chat()->_connected);
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(spinning());
    ASSERT_TRUE(until([] { return FakeChatClient::wire().opened == 2; }, ChatManager::kFirstRetry + 1));
    accepted();
    subscribed(true);
    EXPECT_TRUE(chat()->_connected);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(FakeChatClient::sent("publish").size(), 2);  // "joined." again
    // The history that comes with joining again repeats what is still on view: it shows once. Live
    // lines after it show as they come, even when they say the same.
    wire().relays("general", {"bob", "carol", "dave"}, {"one", "two", "three"});
    wire().relays("general", {"bob"}, {"one"});
    frame();
    EXPECT_EQ(lines(), (QStringList{"bob: one", "carol: two", "dave: three", "bob: one"}));

    // Lost while another tab is open: nothing happens until the chat tab opens again.
    click("tabprofile");
    wire().drops();
    frame();
    EXPECT_FALSE(blocked());
    idle(40);
    EXPECT_EQ(FakeChatClient::wire().opened, 2);
    openChat();
    EXPECT_EQ(FakeChatClient::wire().opened, 3);
}

// A failed subscription is no join: the blocker stays, and the next opening asks again.
TEST_F(ChatManagerTest, ARefusedSubscriptionIsNoJoin) {
    ASSERT_TRUE(signIn());
    openChat();
    accepted();
    subscribed(false);
    EXPECT_FALSE(chat()->_connected);
    EXPECT_TRUE(FakeChatClient::sent("publish").isEmpty());
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(spinning());
    click("tabprofile");
    openChat();
    EXPECT_EQ(FakeChatClient::sent("subscribe").size(), 2);
    EXPECT_EQ(FakeChatClient::wire().opened, 1);
}

// The blocker is the Canvas's, shared with the case screen: a join arriving while another tab is open
// leaves it as that tab has it.
TEST_F(ChatManagerTest, AJoinArrivingOnAnotherTabLeavesTheBlockerAlone) {
    ASSERT_TRUE(signIn());
    openChat();
    accepted();
    click("tabcases");
    ui::show(menu()->blockimage);  // a drop on view
    subscribed(true);
    EXPECT_TRUE(chat()->_connected);
    EXPECT_TRUE(blocked());
}

TEST_F(ChatManagerTest, TheGameEndingLeavesTheChat) {
    ASSERT_TRUE(signIn());
    join();
    game.reset();
    EXPECT_EQ(FakeChatClient::wire().sent.last(), (QJsonObject{{"op", "disconnect"}}));
    EXPECT_EQ(FakeChatClient::wire().closed, 1);
}

}  // namespace
