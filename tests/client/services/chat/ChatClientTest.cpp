// The chat client on its own: what it sends, when its listener hears, what it keeps.
#include "../../QStringPrinter.h"
#include "FakeChatClient.h"
#include "FreePort.h"

#include "services/chat/QtChatClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using platform::ChatState;

// Writes down every call, one line each.
class Recorder : public platform::ChatListener {
public:
    // Callbacks in arrival order as plain strings, so a test can compare a whole run with one list
    // and so check content and order together.
    QStringList calls;
    // Debug texts are kept apart from calls, so the expected call lists do not depend on
    // diagnostic wording.
    QStringList notes;
    void DebugReturn(platform::ChatDebugLevel level, const QString& message) override {
        notes.append(QString::number(int(level)) + u' ' + message);
    }
    void OnChatStateChange(ChatState state) override {
        calls.append(QStringLiteral("state %1").arg(int(state)));
    }
    void OnConnected() override { calls.append(QStringLiteral("connected")); }
    void OnDisconnected() override { calls.append(QStringLiteral("disconnected")); }
    void OnGetMessages(const QString& channel, const QStringList& senders,
                       const QVariantList& messages) override {
        // A batch becomes one line however many messages it holds: senders bob and carol with hi
        // and yo give "messages general bob,carol hi,yo".
        QStringList texts;
        for (const QVariant& m : messages)
            texts.append(m.toString());
        calls.append(QStringLiteral("messages %1 %2 %3").arg(channel, senders.join(u','), texts.join(u',')));
    }
    void OnPrivateMessage(const QString& sender, const QVariant& message, const QString& channel) override {
        calls.append(QStringLiteral("private %1 %2 %3").arg(sender, message.toString(), channel));
    }
    void OnSubscribed(const QStringList& channels, const QList<bool>& results) override {
        // Results stand at the same positions as the channels, so general joined and x refused
        // reads "subscribed general,x yes,no".
        QStringList r;
        for (bool b : results)
            r.append(b ? QStringLiteral("yes") : QStringLiteral("no"));
        calls.append(QStringLiteral("subscribed %1 %2").arg(channels.join(u','), r.join(u',')));
    }
    void OnUnsubscribed(const QStringList& channels) override {
        calls.append(QStringLiteral("unsubscribed ") + channels.join(u','));
    }
    // These three leave no trace, so an empty calls list says nothing about status updates or
    // users coming and going.
    void OnStatusUpdate(const QString&, int, bool, const QVariant&) override {}
    void OnUserSubscribed(const QString&, const QString&) override {}
    void OnUserUnsubscribed(const QString&, const QString&) override {}
    void OnRefused(const QString& reason, const QString& message) override {
        calls.append(QStringLiteral("refused %1: %2").arg(reason, message));
    }
};

// The fields go in the order app id, app version, user id, account id, key, as the connect frame
// in the first test shows.
const platform::ChatCredentials kAlice{QStringLiteral("casesim"), QStringLiteral("1.21"),
                                       QStringLiteral("alice"), QStringLiteral("ALICE-ID"),
                                       QStringLiteral("0123456789abcdef0123")};

// Gives a test its own client on a freshly emptied fake wire. The wire is static, so what it
// counts would otherwise carry over from one test to the next.
class ChatClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the client is made: install() replaces the wire, and the client's
        // constructor then enters itself in it as the live one.
        FakeChatClient::install();
        client = std::make_unique<FakeChatClient>(&heard);
    }
    void TearDown() override {
        // The client goes while the wire still knows it, and its destructor takes it out of there
        // before the factory is reset.
        client.reset();
        FakeChatClient::uninstall();
    }
    // Connected as alice, with the listener's calls so far taken.
    void connected() {
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(client->connectAs(kAlice));
        client->accepts();
        // Hands over the calls that connecting queued, so that the clear() below removes them.
        // Otherwise they would turn up at the test's own first service().
        client->service();
        ASSERT_TRUE(client->canChat());
        heard.calls.clear();
        heard.notes.clear();
    }
    // A reference to the live list, not a snapshot: frames sent later show up in it. Index 0 is
    // the connect frame once the transport has opened.
    static QList<QJsonObject>& sent() { return FakeChatClient::wire().sent; }

    // Declared before the client, so it is destroyed after it, and the listener pointer the client
    // was given stays valid for the client's whole life.
    Recorder heard;
    std::unique_ptr<FakeChatClient> client;
};

TEST_F(ChatClientTest, ConnectsWithTheGamesIdVersionUserAndAccount) {
    ASSERT_TRUE(client->connectAs(kAlice));
    // state() changes at once, without service(); only the listener has to wait for that call.
    EXPECT_EQ(client->state(), ChatState::ConnectingToServer);
    EXPECT_TRUE(sent().isEmpty());  // nothing before the line is open
    EXPECT_FALSE(client->connectAs(kAlice)) << "a second connect while the first is on its way";
    client->opens();
    EXPECT_EQ(client->state(), ChatState::Authenticating);
    ASSERT_EQ(sent().size(), 1);
    // Whole objects are compared, so a missing field fails the test and so does an extra one.
    EXPECT_EQ(sent()[0], (QJsonObject{{"op", "connect"},
                                      {"appId", "casesim"},
                                      {"appVersion", "1.21"},
                                      {"userId", "alice"},
                                      {"id", "ALICE-ID"},
                                      {"key", "0123456789abcdef0123"}}));
    client->says({{"op", "connected"}});
    EXPECT_TRUE(client->canChat());
    EXPECT_FALSE(client->connectAs(kAlice)) << "a second connect while connected";
    // openTransport() counts its successes, so a count of 1 shows that the two refused connects
    // did not open another transport.
    EXPECT_EQ(FakeChatClient::wire().opened, 1);
    // Nothing the client noted about itself holds the key.
    client->service();
    for (const QString& n : heard.notes)
        EXPECT_FALSE(n.contains(kAlice.key)) << n.toStdString();
}

// The listener hears only from inside service(), and in the order things came.
TEST_F(ChatClientTest, EveryListenerCallComesFromTheServiceCall) {
    ASSERT_TRUE(client->connectAs(kAlice));
    client->accepts();
    client->says({{"op", "subscribed"},
                  {"channels", QJsonArray{"general", "x"}},
                  {"results", QJsonArray{true, false}}});
    client->relays("general", {"bob", "carol"}, {"hi", "yo"});
    client->says({{"op", "private"}, {"sender", "bob"}, {"message", "psst"}, {"channel", "bob:alice"}});
    client->says({{"op", "refused"}, {"reason", "rate"}, {"message", "slow down"}});
    // The line is lost while the earlier frames are still undelivered; the list below shows that
    // they are handed over all the same, before the disconnect.
    client->drops();
    EXPECT_TRUE(heard.calls.isEmpty());

    client->service();
    // connectAs() gives the first state, opens() inside accepts() the second, and the "connected"
    // frame the third together with "connected". After that comes one line for each frame, and the
    // drop adds the last two.
    const QStringList expected = {
        QStringLiteral("state %1").arg(int(ChatState::ConnectingToServer)),
        QStringLiteral("state %1").arg(int(ChatState::Authenticating)),
        QStringLiteral("state %1").arg(int(ChatState::ConnectedToServer)),
        "connected",
        "subscribed general,x yes,no",
        "messages general bob,carol hi,yo",
        "private bob psst bob:alice",
        "refused rate: slow down",
        QStringLiteral("state %1").arg(int(ChatState::Disconnected)),
        "disconnected",
    };
    EXPECT_EQ(heard.calls, expected);
    EXPECT_EQ(client->state(), ChatState::Disconnected);
    heard.calls.clear();
    // A second round with nothing new must stay silent, which shows that service() empties what it
    // delivers.
    client->service();
    EXPECT_TRUE(heard.calls.isEmpty()) << "each call comes once";
}

// Until the service has taken the connection every operation is refused and sends nothing.
TEST_F(ChatClientTest, OperationsWaitForTheServiceToTakeTheConnection) {
    // Runs the five operations anew each time it is called. Elements of a braced list are
    // evaluated left to right, so the frames reach sent() in this order, which indexes 1 to 5
    // below rely on.
    const auto all = [this] {
        return QList<bool>{client->subscribe({"general"}, 10), client->unsubscribe({"general"}),
                           client->publishMessage("general", "hi"), client->sendPrivateMessage("bob", "hi"),
                           client->setOnlineStatus(platform::ChatClient::kOnline)};
    };
    const QList<bool> none(5, false);
    EXPECT_EQ(all(), none) << "before connecting";
    ASSERT_TRUE(client->connectAs(kAlice));
    EXPECT_EQ(all(), none) << "while connecting";
    client->opens();
    EXPECT_EQ(all(), none) << "while the service checks the account";
    EXPECT_EQ(sent().size(), 1);  // the connect frame only

    client->says({{"op", "connected"}});
    EXPECT_EQ(all(), QList<bool>(5, true));
    // One connect frame plus five operations. The three refused rounds before, fifteen calls in
    // all, added nothing.
    ASSERT_EQ(sent().size(), 6);
    EXPECT_EQ(sent()[1],
              (QJsonObject{{"op", "subscribe"}, {"channels", QJsonArray{"general"}}, {"history", 10}}));
    EXPECT_EQ(sent()[2], (QJsonObject{{"op", "unsubscribe"}, {"channels", QJsonArray{"general"}}}));
    EXPECT_EQ(sent()[3], (QJsonObject{{"op", "publish"}, {"channel", "general"}, {"message", "hi"}}));
    EXPECT_EQ(sent()[4], (QJsonObject{{"op", "private"}, {"target", "bob"}, {"message", "hi"}}));
    // Without a message the key is still sent, with a JSON null; an object that lacks the key
    // would not compare equal.
    EXPECT_EQ(sent()[5], (QJsonObject{{"op", "status"}, {"status", 2}, {"message", QJsonValue()}}));
    for (const QJsonObject& f : sent())
        EXPECT_FALSE(f.contains("sender")) << "the service names the sender, never the client";

    client->drops();
    EXPECT_EQ(all(), none) << "after the connection is gone";
}

TEST_F(ChatClientTest, KeepsTheNewestMessagesOfAChannelUntilCleared) {
    connected();
    client->says({{"op", "subscribed"}, {"channels", QJsonArray{"general"}}, {"results", QJsonArray{true}}});
    // With N as the limit this sends p0 to p(N+4), five too many. The oldest, p0 to p4, must go,
    // so the first one kept is p5 and the last message is m(N+4).
    for (int i = 0; i < platform::ChatClient::kStoredMessages + 5; ++i)
        client->relays("general", {QStringLiteral("p%1").arg(i)}, {QStringLiteral("m%1").arg(i)});
    // No "subscribed" frame came for this channel: its message is stored all the same, yet
    // publicChannels() below lists only general.
    client->relays("other", {"q"}, {"elsewhere"});

    // Read without a service() in between: messages are stored when the frame arrives, not when
    // the listener hears of it.
    platform::ChatClient::Stored kept = client->storedMessages("general");
    ASSERT_EQ(kept.senders.size(), platform::ChatClient::kStoredMessages);
    EXPECT_EQ(kept.senders.first(), "p5");
    EXPECT_EQ(kept.messages.last().toString(),
              QStringLiteral("m%1").arg(platform::ChatClient::kStoredMessages + 4));
    EXPECT_EQ(client->publicChannels(), QStringList{"general"});

    EXPECT_TRUE(client->clearMessages("general"));
    EXPECT_TRUE(client->storedMessages("general").senders.isEmpty());
    EXPECT_EQ(client->storedMessages("other").senders, QStringList{"q"}) << "other channels keep theirs";
    // The result tells whether the channel was known: true for general above, false for a name
    // that had no messages.
    EXPECT_FALSE(client->clearMessages("nowhere"));

    client->says({{"op", "unsubscribed"}, {"channels", QJsonArray{"other"}}});
    EXPECT_TRUE(client->storedMessages("other").senders.isEmpty());

    // Joined again after the line was lost: what it keeps starts from the history that comes with it.
    client->relays("general", {"bob"}, {"before"});
    // The drop has to come first, since connectAs() refuses while a connection stands.
    client->drops();
    ASSERT_TRUE(client->connectAs(kAlice));
    client->accepts();
    client->says({{"op", "subscribed"}, {"channels", QJsonArray{"general"}}, {"results", QJsonArray{true}}});
    client->relays("general", {"bob"}, {"history"});
    // Only "history" may be left. Had "before" survived the reconnect, there would be two senders
    // here.
    EXPECT_EQ(client->storedMessages("general").senders, QStringList{"bob"});
    EXPECT_EQ(client->storedMessages("general").messages, QVariantList{"history"});
}

// What the client cannot read is noted and dropped; the connection stays.
TEST_F(ChatClientTest, FramesItCannotReadAreDropped) {
    connected();
    // In turn: no JSON, an array instead of an object, two senders for one message, senders as a
    // plain string, no channel, channels as a plain string, and an unknown op. They go through
    // saysRaw() because says() can only produce valid objects.
    const QByteArray broken[] = {
        "not json",
        "[1,2]",
        R"({"op":"messages","channel":"general","senders":["a","b"],"messages":["one"]})",
        R"({"op":"messages","channel":"general","senders":"a","messages":["one"]})",
        R"({"op":"messages","senders":["a"],"messages":["one"]})",
        R"({"op":"subscribed","channels":"general","results":[true]})",
        R"({"op":"what"})",
    };
    for (const QByteArray& frame : broken)
        client->saysRaw(frame);
    client->service();
    EXPECT_TRUE(heard.calls.isEmpty()) << heard.calls.join(u'\n').toStdString();
    // One note for each bad frame, seven in all; connected() had cleared the notes of the connect
    // itself.
    EXPECT_EQ(heard.notes.size(), std::size(broken));
    EXPECT_TRUE(client->canChat());
    EXPECT_TRUE(client->storedMessages("general").senders.isEmpty());
}

TEST_F(ChatClientTest, LeavingSaysSoAndCloses) {
    connected();
    client->disconnectFromServer();
    // The frame has to leave before the transport closes, or the service would not be told.
    EXPECT_EQ(sent().last(), (QJsonObject{{"op", "disconnect"}}));
    EXPECT_EQ(FakeChatClient::wire().closed, 1);
    // The fake reports the close from inside closeTransport(), so the state has changed by the
    // time disconnectFromServer() returns.
    EXPECT_EQ(client->state(), ChatState::Disconnected);
    client->service();
    EXPECT_EQ(heard.calls.last(), "disconnected");
    // And a new connection may start.
    EXPECT_TRUE(client->connectAs(kAlice));
}

// A service that opens the line but never takes the connection does not keep the client waiting.
TEST_F(ChatClientTest, AConnectionTheServiceNeverTakesTimesOut) {
    client->setConnectTimeoutMs(50);
    ASSERT_TRUE(client->connectAs(kAlice));
    // Only the transport opens. No "connected" frame follows, so the client stays in
    // Authenticating until its timeout.
    client->opens();
    QElapsedTimer t;
    t.start();
    // The timeout needs a running event loop, so events are processed here by hand. The 5000 ms
    // are only a ceiling that turns a hang into a failure; the client's own limit is 50 ms.
    while (client->state() != ChatState::Disconnected && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(client->state(), ChatState::Disconnected);
    // The count rises only in closeTransport(), so it was the client that hung up, not the
    // service.
    EXPECT_EQ(FakeChatClient::wire().closed, 1);
    client->service();
    EXPECT_EQ(heard.calls.last(), "disconnected");
    EXPECT_TRUE(heard.notes.join(u'\n').contains("did not take the connection in time"));
}

// http turns into ws and https into wss. A path is kept, a trailing slash is not doubled and a
// query is dropped: /game?x=1 gives /game/chat. A refused address gives an empty URL, whose text
// is "".
TEST(ChatAddress, TheChatLivesAtTheBackendsHost) {
    const struct {
        const char* backend;
        const char* chat;
    } cases[] = {
        {"http://127.0.0.1:8480", "ws://127.0.0.1:8480/chat"},
        {"http://localhost:9000/", "ws://localhost:9000/chat"},
        {"https://vault.example.org", "wss://vault.example.org/chat"},
        {"https://vault.example.org/game/", "wss://vault.example.org/game/chat"},
        {"https://vault.example.org/game?x=1", "wss://vault.example.org/game/chat"},
        {"http://vault.example.org", ""},  // plain HTTP to another machine is not allowed
        {"ftp://127.0.0.1", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::QtChatClient::chatUrl(QUrl(QString::fromLatin1(c.backend))).toString(),
                  QString::fromLatin1(c.chat))
            << c.backend;
    }
}

// The WebSocket client toward a port where nobody listens: the listener hears that it is gone.
TEST(QtChatClient, AServiceThatIsNotThereEndsInADisconnect) {
    Recorder heard;
    platform::QtChatClient client(&heard);
    client.setServer(QUrl(QStringLiteral("ws://127.0.0.1:%1/chat").arg(freeLoopbackPort())));
    ASSERT_TRUE(client.connectAs(kAlice));
    QElapsedTimer t;
    t.start();
    // The loop waits for the listener's call rather than for the state, so it needs both steps:
    // the event loop moves the socket along, and service() hands the calls over.
    while (!heard.calls.contains("disconnected") && t.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        client.service();
    }
    EXPECT_TRUE(heard.calls.contains("disconnected"));
    // contains() on a string list compares whole entries, so "disconnected" does not count as
    // "connected".
    EXPECT_FALSE(heard.calls.contains("connected"));
    EXPECT_EQ(client.state(), ChatState::Disconnected);
    EXPECT_TRUE(client.connectAs(kAlice)) << "and may try again";
    // Ends the attempt just begun, so that it is not still under way when the client is destroyed.
    client.disconnectFromServer();

    // Without a backend host there is nothing to connect to.
    platform::QtChatClient nowhere(&heard);
    // setServer() was not called on this one, so the connect is refused at once and the state does
    // not move.
    EXPECT_FALSE(nowhere.connectAs(kAlice));
    EXPECT_EQ(nowhere.state(), ChatState::Disconnected);
}

}  // namespace
