// The game's chat against the real vault-server, with other players connected to it.
#include "ChatServerFixture.h"

namespace {

using ChatServerTest = ChatServerFixture;

TEST_F(ChatServerTest, JoiningShowsTheTenLatestMessagesThenOwnJoin) {
    ChatPeer* speakers[] = {&joinedPeer("bob", vault), &joinedPeer("carol", vault),
                            &joinedPeer("dave", vault)};
    QStringList said;
    for (int i = 1; i <= 12; ++i) {
        ChatPeer& p = *speakers[i % 3];
        const QString text = QStringLiteral("message %1").arg(i);
        p.say(text);
        said.append(p.name() + ": " + text);
        ASSERT_TRUE(hears(*speakers[0], said.last()));  // one after the other, in this order
    }
    joinGame(QStringLiteral("alice"));
    QStringList expected = said.mid(2);
    expected.append("alice: joined.");
    EXPECT_EQ(lines(), expected);
    EXPECT_TRUE(hears(*speakers[1], "alice: joined."));
}

// The player's lines come back from the channel under the player's name; the server names every sender,
// whatever a client claims.
TEST_F(ChatServerTest, OwnLinesComeBackAndTheServerNamesTheSender) {
    ChatPeer& bob = joinedPeer("bob", vault);
    joinGame(QStringLiteral("alice"));
    send("hello everyone");
    EXPECT_TRUE(gameShows("alice: hello everyone"));
    EXPECT_TRUE(hears(bob, "alice: hello everyone"));

    bob.sendRaw(R"({"op":"publish","channel":"general","message":"I am alice","sender":"alice"})");
    bob.sendRaw(R"({"op":"private","target":"alice","message":"psst","sender":"carol"})");
    EXPECT_TRUE(gameShows("bob: I am alice"));
    EXPECT_TRUE(gameShows("bob → alice: psst"));
    EXPECT_FALSE(lines().contains("alice: I am alice"));
}

// One hyphen: privately to that player. Two (or none): to everyone.
TEST_F(ChatServerTest, OneHyphenGoesToOnePlayerTwoGoToAll) {
    ChatPeer& bob = joinedPeer("bob", vault);
    ChatPeer& carol = joinedPeer("carol", vault);
    joinGame(QStringLiteral("alice"));

    send("bob-see you at nine");
    ASSERT_TRUE(until([&] { return !bob.whispers.isEmpty(); }, 30));
    EXPECT_EQ(bob.whispers[0].sender, "alice");
    EXPECT_EQ(bob.whispers[0].text, "see you at nine");
    EXPECT_EQ(bob.whispers[0].channel, "alice:bob");
    EXPECT_TRUE(gameShows("alice → bob: see you at nine"));
    bob.whisper("alice", "ok");
    EXPECT_TRUE(gameShows("bob → alice: ok"));

    send("a-b-c");
    EXPECT_TRUE(hears(bob, "alice: a-b-c"));
    EXPECT_TRUE(hears(carol, "alice: a-b-c"));
    EXPECT_TRUE(gameShows("alice: a-b-c"));
    // By now carol would have had the private line: she did not, and nobody saw it in public.
    EXPECT_TRUE(carol.whispers.isEmpty());
    for (const ChatPeer* p : {&bob, &carol})
        EXPECT_FALSE(p->lines().contains("alice: bob-see you at nine"));
    EXPECT_FALSE(lines().contains("alice: bob-see you at nine"));
}

// Commands never leave the device: "/clear" empties the history, anything else does nothing.
TEST_F(ChatServerTest, CommandsStayOnTheDevice) {
    ChatPeer& bob = joinedPeer("bob", vault);
    joinGame(QStringLiteral("alice"));
    bob.say("one");
    ASSERT_TRUE(gameShows("bob: one"));
    send("/clear");
    EXPECT_EQ(history(), "");
    EXPECT_TRUE(chat()->chatClient->storedMessages("general").senders.isEmpty());
    for (const char* other : {"/help", "/CLEAR", "/"})
        send(other);
    send("after the commands");
    // Bob may hear the line before it comes back to the game: wait for both ends.
    ASSERT_TRUE(hears(bob, "alice: after the commands"));
    ASSERT_TRUE(gameShows("alice: after the commands"));
    EXPECT_EQ(lines(), QStringList{"alice: after the commands"});
    EXPECT_EQ(bob.lines(), (QStringList{"alice: joined.", "bob: one", "alice: after the commands"}));
}

TEST_F(ChatServerTest, OtherChannelsAreNotShown) {
    ChatPeer& bob = joinedPeer("bob", vault);
    bob.subscribe({"trade"});
    ASSERT_TRUE(until([&] { return bob.joined("trade"); }));
    joinGame(QStringLiteral("alice"));
    bob.say("selling a karambit", "trade");
    bob.say("hi alice");
    ASSERT_TRUE(gameShows("bob: hi alice"));
    EXPECT_TRUE(bob.lines("trade").contains("bob: selling a karambit"));
    EXPECT_FALSE(history().contains("karambit"));
}

// Without a chosen name (or with an empty one) the player chats as the account's tag, and can be
// written to under it.
TEST_F(ChatServerTest, WithoutAChosenNameThePlayerChatsAsTheTag) {
    ChatPeer& bob = joinedPeer("bob", vault);
    joinGame(QString());
    EXPECT_EQ(chat()->_name, "Player #D8B5");
    EXPECT_TRUE(hears(bob, "Player #D8B5: joined."));
    bob.whisper("Player #D8B5", "found you");
    EXPECT_TRUE(gameShows("bob → Player #D8B5: found you"));
}

// The server goes away with the chat tab open: the tab blocks, and joins again once it is back.
TEST_F(ChatServerTest, TheChatJoinsAgainAfterTheServerComesBack) {
    joinGame(QStringLiteral("alice"));
    vault.stop();
    ASSERT_TRUE(until([this] { return !chat()->_connected; }, 30));
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(spinning());
    idle(3);  // a try or two against nobody
    bringVaultBack();
    ASSERT_TRUE(until([this] { return chat()->_connected; }, 90));
    EXPECT_FALSE(blocked());
    ChatPeer& bob = joinedPeer("bob", vault);
    send("back again");
    EXPECT_TRUE(hears(bob, "alice: back again"));
}

// The server's limits reach the player as notices, and the refused line goes back to the input.
TEST_F(ChatServerTest, TheServersLimitsAreShownToThePlayer) {
    prefs.setString("Language", "English");
    joinGame(QStringLiteral("alice"));

    chat()->SendMessage3(QString(501, u'x'));  // longer than the input line lets anyone type
    ASSERT_TRUE(until([this] { return !notice().isEmpty(); }, 30));
    EXPECT_EQ(notice(), "Your message is too long.");
    EXPECT_FALSE(history().contains("xxxxxxxxxx"));
    platform::ui::setText(widget("_input"), QString());
    idle(5);

    // Twelve lines at once: the service takes ten messages in ten seconds ("joined." was one).
    for (int i = 0; i < 12; ++i)
        send(QStringLiteral("line %1").arg(i));
    ASSERT_TRUE(until([this] { return !notice().isEmpty(); }, 30));
    EXPECT_EQ(notice(), "You are sending messages too fast. Wait a few seconds.");
    EXPECT_EQ(input(), "line 11");
    ASSERT_TRUE(gameShows("alice: line 8"));
    idle(2);
    EXPECT_FALSE(lines().contains("alice: line 9"));
    EXPECT_FALSE(lines().contains("alice: line 11"));
    EXPECT_TRUE(chat()->_connected) << "a refused line keeps the connection";
}

// An account may chat from a few devices at once; past that the chat says so and stops trying.
TEST_F(ChatServerTest, TooManyDevicesOfOneAccount) {
    prefs.setString("Language", "English");
    ASSERT_TRUE(signIn());
    for (int i = 0; i < 4; ++i) {
        // The player's other phones chat under the same device name.
        ChatPeer& other = peer(id().toLower());
        other.useAccount(id(), deviceKey());
        ASSERT_TRUE(other.connectTo(vault.url()));
        ASSERT_TRUE(until([&] { return other.connected(); }, 20));
    }
    openChat();
    ASSERT_TRUE(until([this] { return !notice().isEmpty(); }, 30));
    EXPECT_EQ(notice(), "The chat is already open on too many of your devices.");
    EXPECT_FALSE(chat()->_connected);
    EXPECT_TRUE(blocked());
    EXPECT_FALSE(spinning());
}

// Before the sign-in there is no account to chat for: the tab waits, and joins once it is through.
TEST_F(ChatServerTest, TheChatWaitsForTheSignIn) {
    openChat();
    idle(2);
    EXPECT_EQ(chat()->chatClient->state(), platform::ChatState::Uninitialized);
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(spinning());
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(until([this] { return chat()->_connected; }, 30));
    EXPECT_FALSE(blocked());
    EXPECT_TRUE(gameShows("Player #D8B5: joined."));
}

}  // namespace
