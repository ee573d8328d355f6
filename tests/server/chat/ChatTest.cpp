// The chat service of one server (in memory) against real WebSocket clients.

#include "ChatProbe.h"
#include "PlayerTag.h"
#include "ServerFixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// Each test runs its own server process on a fresh database and reaches it in two ways: VaultCalls
// sets up accounts, keys and names over HTTP, and ChatProbe clients connect, subscribe and read
// frames. An account has to be registered before join() can connect it, because connecting
// presents its key. next() takes the frame that is first in line, so it also shows that nothing
// came before it, while nextOp() passes over frames of other kinds. A wait that ends with no frame
// is how the tests show that something was not delivered.
class ChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<ServerProcess>(
            ServerProcess::Options{dir_.file("vault.sqlite"), "", "", {}}, dir_.file("server.log"));
        std::string why;
        // A fatal failure in SetUp keeps the test body from running, so no test talks to a server
        // that did not start.
        ASSERT_TRUE(server_->start(&why)) << why;
        // Each player holds the name it chats under.
        VaultCalls vault(server_->port());
        // Only the first entry spells out std::pair; the braces after it take that type.
        for (const auto& [id, name] : {std::pair{"ALICE", "alice"}, {"BOB", "bob"}, {"CAROL", "carol"}}) {
            ASSERT_EQ(vault.registerKey(id, VaultCalls::key(id)).body, "registered");
            ASSERT_EQ(vault.name(id, VaultCalls::key(id), name).body, "ok");
        }
    }

    // A registered account that holds no name.
    void registerNameless(const std::string& id) {
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(VaultCalls(server_->port()).registerKey(id, VaultCalls::key(id)).body, "registered");
    }

    // A connected client of account `id` speaking as `user`, subscribed to "general".
    std::unique_ptr<ChatProbe> join(const std::string& user, const std::string& id, int history = 0) {
        auto probe = std::make_unique<ChatProbe>(server_->port());
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to
        // return.
        EXPECT_TRUE(probe->open());
        EXPECT_TRUE(probe->connect(user, id, VaultCalls::key(id)));
        // With the default history of 0 nothing old is replayed, so the first frame a test reads
        // after join() is a live one.
        EXPECT_TRUE(probe->subscribe("general", history));
        return probe;
    }

    // Declared before server_ and so destroyed after it: the process object is gone before the
    // folder that holds its database and log.
    TempDir dir_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(ChatTest, JoiningGetsTheTenLatestMessagesOldestFirst) {
    auto alice = join("alice", "ALICE");
    auto bob = join("bob", "BOB");
    // Twelve messages are sent and ten are expected back, so the two oldest must be missing from
    // what carol gets.
    const Json latest = ChatProbe::publishAlternately(*alice, "alice", *bob, "bob", 12, 10);
    auto carol = std::make_unique<ChatProbe>(server_->port());
    ASSERT_TRUE(carol->connect("carol", "CAROL", VaultCalls::key("CAROL")));
    // Sent by hand, because the test wants to read the reply itself: first the confirmation, then
    // the whole history in a single frame.
    carol->send({{"op", "subscribe"}, {"channels", {"general"}}, {"history", 10}});
    EXPECT_EQ(carol->next(), Json({{"op", "subscribed"}, {"channels", {"general"}}, {"results", {true}}}));
    EXPECT_EQ(carol->next(), latest);
}

TEST_F(ChatTest, PublicMessagesReachEverySubscriberTheSenderIncluded) {
    auto alice = join("alice", "ALICE");
    auto bob = join("bob", "BOB");
    auto carol = join("carol", "CAROL");
    alice->publish("general", "joined.");
    const Json expected = ChatProbe::messages("general", {"alice"}, {"joined."});
    EXPECT_EQ(alice->next(), expected);
    EXPECT_EQ(bob->next(), expected);
    EXPECT_EQ(carol->next(), expected);
}

TEST_F(ChatTest, TheServerStampsTheSender) {
    auto alice = join("alice", "ALICE");
    auto bob = join("bob", "BOB");
    // The frame carries forged sender fields. Bob must see "alice", the name of the connection,
    // whatever the client wrote there.
    alice->send({{"op", "publish"},
                 {"channel", "general"},
                 {"message", "I am bob"},
                 {"sender", "bob"},
                 {"senders", {"bob"}}});
    EXPECT_EQ(bob->next(), ChatProbe::messages("general", {"alice"}, {"I am bob"}));
    alice->send({{"op", "private"}, {"target", "bob"}, {"message", "psst"}, {"sender", "carol"}});
    const auto got = bob->nextOp("private");
    ASSERT_TRUE(got);
    EXPECT_EQ((*got)["sender"], "alice");
}

TEST_F(ChatTest, PrivateMessagesGoToTheTargetAndBackToTheSenderOnly) {
    auto alice = join("alice", "ALICE");
    auto bob = join("bob", "BOB");
    auto carol = join("carol", "CAROL");
    alice->privateTo("bob", "hi");
    // The channel of a private message is made of the sender's and the target's names, and both
    // sides get the same frame.
    const Json expected = {
        {"op", "private"}, {"sender", "alice"}, {"message", "hi"}, {"channel", "alice:bob"}};
    EXPECT_EQ(bob->next(), expected);
    EXPECT_EQ(alice->next(), expected);
    // Bob and alice already have their copies, so a stray one for carol would be on its way by
    // now; the wait gives it time to arrive.
    EXPECT_FALSE(carol->next(300ms)) << "a private message reached a third player";
    // To a player who is not connected: only the sender's copy.
    carol->disconnect();
    // Carol has left but still holds her name, so the message counts as sent and alice gets her
    // copy. A name without a holder is answered with a refusal instead.
    alice->privateTo("carol", "later?");
    EXPECT_EQ(alice->nextOp("private").value()["channel"], "alice:carol");
    // To a name nobody holds: refused, and nobody gets it.
    alice->privateTo("nobody", "anyone?");
    const auto refused = alice->next();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["op"], "refused");
    EXPECT_EQ((*refused)["reason"], "target");
    EXPECT_FALSE(bob->next(300ms));
}

TEST_F(ChatTest, MessagesOfOtherChannelsAreNotDelivered) {
    auto alice = join("alice", "ALICE");
    auto bob = std::make_unique<ChatProbe>(server_->port());
    ASSERT_TRUE(bob->connect("bob", "BOB", VaultCalls::key("BOB")));
    ASSERT_TRUE(bob->subscribe("trade"));
    bob->publish("trade", "selling a knife");
    EXPECT_EQ(bob->next(), ChatProbe::messages("trade", {"bob"}, {"selling a knife"}));
    EXPECT_FALSE(alice->next(300ms));

    // After unsubscribing, "general" is quiet for alice too.
    alice->send({{"op", "unsubscribe"}, {"channels", {"general"}}});
    // Waiting for the confirmation matters: without it carol's message could overtake the
    // unsubscribe and still reach alice.
    EXPECT_EQ(alice->next(), Json({{"op", "unsubscribed"}, {"channels", {"general"}}}));
    auto carol = join("carol", "CAROL");
    carol->publish("general", "anyone?");
    // Carol's own copy shows that the message went out, so alice's silence afterwards means
    // something.
    EXPECT_TRUE(carol->nextOp("messages"));
    EXPECT_FALSE(alice->next(300ms));
}

TEST_F(ChatTest, StatusIsAcceptedSilently) {
    auto alice = join("alice", "ALICE");
    alice->send({{"op", "status"}, {"status", 2}, {"message", {{"any", "thing"}}}});
    EXPECT_FALSE(alice->next(200ms));
    // Silence alone could also mean a dead connection; a message that still goes round rules that
    // out.
    alice->publish("general", "still here");
    EXPECT_EQ(alice->next(), ChatProbe::messages("general", {"alice"}, {"still here"}));
}

TEST_F(ChatTest, ReconnectingAfterADisconnectWorks) {
    std::vector<std::unique_ptr<ChatProbe>> four;
    // Four is as many connections as one account may hold, so the join after the loop works only
    // if the closed ones were given back.
    for (int i = 0; i < 4; ++i) {
        four.push_back(join("alice", "ALICE"));
    }
    for (auto& p : four) {
        p->send({{"op", "disconnect"}});
        // 1000 is WebSocket's code for a normal closure, as opposed to the 1008 of a refused
        // client.
        EXPECT_EQ(p->closeCode(), 1000);
    }
    // The account's connections are free again.
    auto again = join("alice", "ALICE");
    auto bob = join("bob", "BOB");
    bob->publish("general", "welcome back");
    EXPECT_EQ(again->next(), ChatProbe::messages("general", {"bob"}, {"welcome back"}));
}

TEST_F(ChatTest, LimitsAreRefusedWithAFrame) {
    auto alice = join("alice", "ALICE");
    // One character over the limit of 500.
    alice->publish("general", std::string(501, 'a'));
    auto refused = alice->next();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["op"], "refused");
    EXPECT_EQ((*refused)["reason"], "too long");
    // 500 characters, counted as characters: 500 Cyrillic letters are fine.
    std::string cyrillic;
    // Each of these letters takes two bytes in UTF-8, so the text is 1000 bytes long and would be
    // refused if bytes were counted.
    for (int i = 0; i < 500; ++i) {
        cyrillic += "ж";
    }
    alice->publish("general", cyrillic);
    EXPECT_EQ(alice->next(), ChatProbe::messages("general", {"alice"}, {cyrillic}));

    // The Cyrillic message was the first accepted one, so this loop brings the count to ten and
    // the next message is refused. Each reply is read before the next send, which leaves the
    // refusal first in line.
    for (int i = 2; i <= 10; ++i) {
        alice->publish("general", "n" + std::to_string(i));
        ASSERT_EQ(alice->next().value()["op"], "messages") << i;
    }
    alice->publish("general", "one too many");
    refused = alice->next();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["reason"], "rate");
    // A refused message costs only that message; the connection stays open.
    EXPECT_TRUE(alice->open());

    // A fifth connection of one account.
    std::vector<std::unique_ptr<ChatProbe>> more;
    // Three more with alice's first make four, the most an account may have at once.
    for (int i = 0; i < 3; ++i) {
        more.push_back(join("alice", "ALICE"));
    }
    ChatProbe fifth(server_->port());
    // Only sends the frame, so that the test can read the refusal itself.
    fifth.sendConnect("alice", "ALICE", VaultCalls::key("ALICE"));
    refused = fifth.next();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["op"], "refused");
    EXPECT_EQ((*refused)["reason"], "limit");
    // Unlike a refused message, a refused connect ends the connection, with 1008, WebSocket's code
    // for a policy violation.
    EXPECT_EQ(fifth.closeCode(), 1008);
}

TEST_F(ChatTest, AConnectionListensToSixteenChannelsAtMost) {
    auto alice = join("alice", "ALICE");  // "general" is one
    std::vector<std::string> channels;
    // Sixteen rooms on top of "general" make seventeen, one too many: room1 to room15 are accepted
    // and room16 is not. The results stand in the order of the requested channels.
    for (int i = 1; i <= 16; ++i) {
        channels.push_back("room" + std::to_string(i));
    }
    alice->send({{"op", "subscribe"}, {"channels", channels}});
    std::vector<bool> results(15, true);
    results.push_back(false);
    EXPECT_EQ(alice->nextOp("subscribed"),
              Json({{"op", "subscribed"}, {"channels", channels}, {"results", results}}));
    // Leaving one makes room for another; the connection stays meanwhile.
    alice->send({{"op", "unsubscribe"}, {"channels", {"room1"}}});
    ASSERT_TRUE(alice->nextOp("unsubscribed"));
    alice->send({{"op", "subscribe"}, {"channels", {"room16"}}});
    EXPECT_EQ(alice->nextOp("subscribed"),
              Json({{"op", "subscribed"}, {"channels", {"room16"}}, {"results", {true}}}));
    alice->publish("room16", "made it");
    EXPECT_TRUE(alice->nextWith("made it"));
    const std::string metrics = VaultCalls(server_->port()).http().get("/metrics").body;
    // Only room16 was refused, so the counter must be exactly 1; the line break in the search text
    // keeps 10 or 12 from matching.
    EXPECT_NE(metrics.find("vault_refusals_total{limit=\"chat_channels\"} 1\n"), std::string::npos)
        << metrics;
}

TEST_F(ChatTest, ConnectNeedsARegisteredAccountAndItsKey) {
    struct Attempt {
        const char* what;
        std::string user;
        std::string id;
        std::string key;
        std::string reason;
    };
    // The wrong key is the real key of another account, so being valid somewhere is not enough.
    // The last two have the right key and fail on the name alone: it has to be well formed even
    // though the account decides what name is used.
    const std::vector<Attempt> attempts = {
        {"unknown account", "zed", "NOBODY", VaultCalls::key("NOBODY"), "auth"},
        {"wrong key", "alice", "ALICE", VaultCalls::key("BOB"), "auth"},
        {"empty key", "alice", "ALICE", "", "auth"},
        {"empty name", "", "ALICE", VaultCalls::key("ALICE"), "name"},
        {"name too long", std::string(65, 'n'), "ALICE", VaultCalls::key("ALICE"), "name"},
    };
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.what);
        ChatProbe probe(server_->port());
        probe.sendConnect(a.user, a.id, a.key);
        const auto reply = probe.next();
        ASSERT_TRUE(reply);
        EXPECT_EQ((*reply)["op"], "refused");
        // A connected reply has no reason: read it without reaching past the object.
        EXPECT_EQ(reply->value("reason", std::string()), a.reason);
        EXPECT_EQ(probe.closeCode(), 1008);
    }
}

TEST_F(ChatTest, MalformedFramesCloseThatConnectionOnly) {
    // Kept apart from -1, which closeCode() gives for a connection that is still open.
    constexpr int kAnyClose = -2;
    struct Bad {
        const char* what;
        bool connectFirst;
        std::string frame;
        bool binary;
        int code;
    };
    // The codes are WebSocket's own: 1003 for a kind of data that is not accepted, 1007 for text
    // that is not valid UTF-8, 1008 for a frame that breaks the rules of the chat. A case that
    // does not connect first tests the first frame of a connection.
    const std::vector<Bad> cases = {
        {"op before connect", false, R"({"op":"subscribe","channels":["general"],"history":10})", false,
         1008},
        {"not JSON", true, "hello", false, 1008},
        {"a JSON list", true, R"(["op","publish"])", false, 1008},
        {"no op", true, R"({"channel":"general","message":"x"})", false, 1008},
        {"op not text", true, R"({"op":5})", false, 1008},
        {"unknown op", true, R"({"op":"shout","message":"x"})", false, 1008},
        {"message not text", true, R"({"op":"publish","channel":"general","message":12})", false, 1008},
        {"channels not a list", true, R"({"op":"subscribe","channels":"general"})", false, 1008},
        {"history not a number", true, R"({"op":"subscribe","channels":["general"],"history":"ten"})", false,
         1008},
        {"status not a number", true, R"({"op":"status","status":"online"})", false, 1008},
        {"connect without key", false,
         R"({"op":"connect","appId":"casesim","appVersion":"1.21","userId":"a","id":"ALICE"})", false, 1008},
        {"binary frame", true, "\x01\x02\x03", true, 1003},
        {"text that is not UTF-8", true,
         "{\"op\":\"publish\",\"channel\":\"general\",\"message\":\"\xC3\x28\"}", false, 1007},
        // The server stops reading at the limit, so its close frame may be lost to a reset.
        {"frame over 64 KiB", true, std::string(70000, ' ') + "{}", false, kAnyClose},
    };
    // Connected before the first bad frame and used after the last, so it shows that neither the
    // server nor another player's connection suffered.
    auto bystander = join("bob", "BOB");
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        // A new probe for each case. More cases connect as alice than one account may have open at
        // once, so this also relies on the earlier connections being given back.
        ChatProbe probe(server_->port());
        if (c.connectFirst) {
            ASSERT_TRUE(probe.connect("alice", "ALICE", VaultCalls::key("ALICE")));
        }
        if (c.binary) {
            probe.sendBinary(c.frame);
        } else {
            probe.sendText(c.frame);
        }
        const int code = probe.closeCode();
        if (c.code == kAnyClose) {
            EXPECT_NE(code, -1) << "still open";
        } else {
            EXPECT_EQ(code, c.code);
        }
    }
    bystander->publish("general", "still up");
    EXPECT_EQ(bystander->next(), ChatProbe::messages("general", {"bob"}, {"still up"}));
}

// The account decides the name it chats under: the name it holds, else its
// nameless tag. Whatever the client puts as its userId changes nothing, and a
// userId that is not the account's own name no longer keeps it out.
TEST_F(ChatTest, TheAccountDecidesTheNameItChatsUnder) {
    VaultCalls vault(server_->port());
    // A save renames the account to the name in its snapshot, so BOB, registered as "bob", holds
    // "Bobby" from here on.
    ASSERT_EQ(vault.save("BOB", VaultCalls::key("BOB"), VaultCalls::snapshot(3, 10, "Bobby")).body, "saved");
    registerNameless("DAVE");
    struct Case {
        const char* id;
        const char* user;
        std::string speaksAs;
    };
    // BOB tries its old name, its own, another player's and one with a trailing space; DAVE, who
    // holds none, tries his Id and another player's name. The result depends on the account alone.
    const std::vector<Case> cases = {
        {"BOB", "bob", "Bobby"},
        {"BOB", "Bobby", "Bobby"},
        {"BOB", "alice", "Bobby"},
        {"BOB", "Bobby ", "Bobby"},
        {"DAVE", "DAVE", PlayerTag::name("DAVE")},
        {"DAVE", "alice", PlayerTag::name("DAVE")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " as " + c.user);
        ChatProbe probe(server_->port());
        ASSERT_TRUE(probe.connect(c.user, c.id, VaultCalls::key(c.id)));
        // The name is known as soon as the connection stands, and the published message below must
        // carry the same one.
        EXPECT_EQ(probe.name(), c.speaksAs);
        ASSERT_TRUE(probe.subscribe("general"));
        probe.publish("general", "who am I");
        EXPECT_EQ(probe.nextWith("who am I"), ChatProbe::messages("general", {c.speaksAs}, {"who am I"}));
    }
}

// Mallory saves and asks for Bob's name in every disguise: the saves are
// stored, the name stays Bob's, and what Mallory says or receives is never
// under it.
TEST_F(ChatTest, AnImpostorCannotSpeakOrReadAsTheHoldersName) {
    VaultCalls vault(server_->port());
    registerNameless("MALLORY");
    const std::string key = VaultCalls::key("MALLORY");
    // The name as it is, in capitals, with look-alike letters, in full-width letters, with a
    // zero-width space inside and with blanks around it. All of them have to count as the same
    // name as "bob".
    const std::vector<std::string> disguises = {"bob", "BOB", "Воb", "ｂｏｂ", "b\u200Bob", " bob "};
    for (const std::string& d : disguises) {
        SCOPED_TRACE(d);
        const std::string snapshot = VaultCalls::snapshot(2, 0, d);
        // The save succeeds and the snapshot comes back unchanged, disguise included; only the
        // claim to the name fails. Progress is never lost over a name conflict in this case.
        EXPECT_EQ(vault.save("MALLORY", key, snapshot).body, "saved");
        EXPECT_EQ(vault.fetch("MALLORY", key).body, snapshot);
        EXPECT_EQ(vault.name("MALLORY", key, d).status, 409);
        EXPECT_EQ(vault.nameCheck("MALLORY", key, d).body, "taken");
    }
    auto bob = join("bob", "BOB");
    // Asks for "bob" as userId but proves to be MALLORY, and so speaks under the nameless tag.
    auto mallory = join("bob", "MALLORY");
    EXPECT_EQ(mallory->name(), PlayerTag::name("MALLORY"));
    mallory->publish("general", "I am bob");
    EXPECT_EQ(bob->next(), ChatProbe::messages("general", {PlayerTag::name("MALLORY")}, {"I am bob"}));

    auto carol = join("carol", "CAROL");
    for (const std::string& d : disguises) {
        SCOPED_TRACE(d);
        // The same folding works for the target: a message to any disguise goes to the holder, and
        // the channel shows the holder's own spelling.
        carol->privateTo(d, "for bob only");
        const auto got = bob->nextOp("private");
        ASSERT_TRUE(got);
        EXPECT_EQ((*got)["message"], "for bob only");
        EXPECT_EQ((*got)["channel"], "carol:bob");
        EXPECT_TRUE(carol->nextOp("private"));
    }
    EXPECT_FALSE(mallory->nextOp("private", 300ms)) << "the impostor read a message meant for bob";
}

TEST_F(ChatTest, TheSecondPlayerToAskForANameIsRefused) {
    registerNameless("DAVE");
    registerNameless("ERIN");
    VaultCalls vault(server_->port());
    EXPECT_EQ(vault.name("DAVE", VaultCalls::key("DAVE"), "Zed").body, "ok");
    // Differs from the held name only in case, which is enough to be taken.
    const HttpAnswer second = vault.name("ERIN", VaultCalls::key("ERIN"), "zed");
    EXPECT_EQ(second.status, 409);
    EXPECT_EQ(second.body, "taken");
    auto dave = join("Zed", "DAVE");
    auto erin = join("Zed", "ERIN");
    EXPECT_EQ(dave->name(), "Zed");
    EXPECT_EQ(erin->name(), PlayerTag::name("ERIN"));
    auto alice = join("alice", "ALICE");
    alice->privateTo("zed", "hello Zed");
    // The target was typed "zed", yet the channel carries "Zed", as its holder wrote it.
    EXPECT_EQ(dave->nextOp("private").value()["channel"], "alice:Zed");
    EXPECT_FALSE(erin->nextOp("private", 300ms));
}

// Two Ids whose tags are the same (found by trying).
std::pair<std::string, std::string> twoIdsWithOneTag() {
    // Maps each tag to the first Id that had it. emplace leaves an existing entry alone, so on a
    // repeat `at` still points to the earlier Id and both can be returned. The loop has no bound
    // of its own; it ends because tags have far fewer values than there are Ids.
    std::unordered_map<std::string, std::string> seen;
    for (int i = 0;; ++i) {
        const std::string id = "TWIN" + std::to_string(i);
        const auto [at, fresh] = seen.emplace(PlayerTag::of(id), id);
        if (!fresh) {
            return {at->second, id};
        }
    }
}

TEST_F(ChatTest, APrivateMessageFindsANamelessPlayerByTag) {
    registerNameless("DAVE");
    auto alice = join("alice", "ALICE");
    auto dave = join("DAVE", "DAVE");
    auto bob = join("bob", "BOB");
    const std::string tag = PlayerTag::of("DAVE");
    std::string lower = "player #" + tag;
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char may have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    // Case and the space before "#" do not matter in a target, while the frame always shows the
    // tag in its standard form.
    for (const std::string& target : {"Player #" + tag, lower, "Player#" + tag}) {
        SCOPED_TRACE(target);
        alice->privateTo(target, "hi stranger");
        const Json expected = {{"op", "private"},
                               {"sender", "alice"},
                               {"message", "hi stranger"},
                               {"channel", "alice:Player #" + tag}};
        EXPECT_EQ(dave->next(), expected);
        EXPECT_EQ(alice->next(), expected);
    }
    EXPECT_FALSE(bob->next(300ms));

    // A tag that stands for nobody connected, or for two players: refused.
    const auto [first, second] = twoIdsWithOneTag();
    registerNameless(first);
    registerNameless(second);
    auto one = join(first, first);
    // The refusal has to be the very next frame alice reads, so her copies of earlier messages
    // must be read before this is called.
    auto refusedTo = [&](const std::string& target) {
        alice->privateTo(target, "which one?");
        const auto reply = alice->next();
        return reply && (*reply)["op"] == "refused" && (*reply)["reason"] == "target";
    };
    // Looks for a tag that belongs to neither connected nameless player. Should "0000" be taken, n
    // = 0 gives "0000" again and n = 1 moves on to "0001".
    std::string unused = "0000";
    for (int n = 0; unused == tag || unused == PlayerTag::of(first); ++n) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%04X", n);
        unused = hex;
    }
    EXPECT_TRUE(refusedTo("Player #" + unused));
    // Both twins are registered, but only the first is connected, so the tag is clear. Once the
    // second joins, the same target means two players and is refused, and neither of them gets the
    // message.
    alice->privateTo(PlayerTag::name(first), "just one");
    EXPECT_EQ(one->nextOp("private").value()["message"], "just one");
    // Takes alice's own copy out of the way; otherwise refusedTo would read it in place of the
    // refusal.
    EXPECT_TRUE(alice->nextOp("private"));
    auto other = join(second, second);
    EXPECT_TRUE(refusedTo(PlayerTag::name(first)));
    EXPECT_FALSE(one->next(300ms));
    EXPECT_FALSE(other->next(300ms));
}

// A rename shows in the chat at once: the connection speaks under the new
// name, the old one finds nobody, and a release brings back the tag.
TEST_F(ChatTest, TheNameFollowsARenameWhileConnected) {
    VaultCalls vault(server_->port());
    auto bob = join("bob", "BOB");
    auto alice = join("alice", "ALICE");
    struct Step {
        const char* what;
        // A function and not a finished answer, so that each rename happens in its turn in the
        // loop and not while the list is built.
        std::function<HttpAnswer()> rename;
        std::string speaksAs;
    };
    const std::string key = VaultCalls::key("BOB");
    // The order counts, as each step starts from the name the last one left: bob, Robert, Bobby,
    // then the tag. An empty name releases the held one.
    const std::vector<Step> steps = {
        {"name.php", [&] { return vault.name("BOB", key, "Robert"); }, "Robert"},
        {"a save", [&] { return vault.save("BOB", key, VaultCalls::snapshot(1, 0, "Bobby")); }, "Bobby"},
        {"a release", [&] { return vault.name("BOB", key, ""); }, PlayerTag::name("BOB")},
    };
    std::string before = "bob";
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_EQ(s.rename().status, 200);
        // Published on the connection opened before any rename, so a new name here shows that the
        // server does not keep the one from the connect.
        bob->publish("general", std::string("after ") + s.what);
        EXPECT_EQ(alice->nextWith(std::string("after ") + s.what),
                  ChatProbe::messages("general", {s.speaksAs}, {std::string("after ") + s.what}));
        alice->privateTo(s.speaksAs, "found you");
        EXPECT_EQ(bob->nextOp("private").value()["channel"], "alice:" + s.speaksAs);
        EXPECT_TRUE(alice->nextOp("private"));
        // In the first round this goes to "bob", which nobody holds once BOB is "Robert", so it
        // must be refused and not follow him.
        alice->privateTo(before, "still there?");
        EXPECT_EQ(alice->nextOp("refused").value()["reason"], "target");
        before = s.speaksAs;
    }
}

// Once a transfer code moves an account, its chat connections on the old
// key are closed, and the new device chats under the same name.
TEST_F(ChatTest, AMovedAccountsOldConnectionsAreClosed) {
    VaultCalls vault(server_->port());
    // Opened with the old key before the move; this is the connection the claim has to end.
    auto old = join("alice", "ALICE");
    auto bob = join("bob", "BOB");
    const std::string code = vault.transfer("ALICE", VaultCalls::key("ALICE")).body;
    const std::string newKey = VaultCalls::key("alice's new phone");
    // The account keeps its Id and only changes its key, which is why the new device connects as
    // ALICE below and not as NEWPHONE.
    ASSERT_EQ(vault.claim(code, "NEWPHONE", newKey).body, "moved ALICE");
    // The old connection is first told why and then closed, so the refusal has to be read before
    // the close code.
    const auto refused = old->nextOp("refused");
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["reason"], "auth");
    EXPECT_EQ(old->closeCode(), 1008);
    ChatProbe stale(server_->port());
    // The old key must also fail for a new connection, not just lose the one it had.
    stale.sendConnect("alice", "ALICE", VaultCalls::key("ALICE"));
    EXPECT_EQ(stale.nextOp("refused").value()["reason"], "auth");
    ChatProbe moved(server_->port());
    ASSERT_TRUE(moved.connect("alice", "ALICE", newKey));
    EXPECT_EQ(moved.name(), "alice");
    // The name moved with the account: a message to "alice" now reaches the new device.
    bob->privateTo("alice", "welcome back");
    EXPECT_EQ(moved.nextOp("private").value()["message"], "welcome back");
}

}  // namespace
