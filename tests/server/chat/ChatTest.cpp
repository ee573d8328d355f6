// The chat service of one server (in memory) against real WebSocket clients.

#include "ChatProbe.h"
#include "ServerFixture.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

class ChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<ServerProcess>(
            ServerProcess::Options{dir_.file("vault.sqlite"), "", "", {}}, dir_.file("server.log"));
        std::string why;
        ASSERT_TRUE(server_->start(&why)) << why;
        VaultCalls vault(server_->port());
        for (const char* id : {"ALICE", "BOB", "CAROL"}) {
            ASSERT_EQ(vault.registerKey(id, VaultCalls::key(id)).body, "registered");
        }
    }

    // A connected client of account `id` speaking as `user`, subscribed to "general".
    std::unique_ptr<ChatProbe> join(const std::string& user, const std::string& id, int history = 0) {
        auto probe = std::make_unique<ChatProbe>(server_->port());
        EXPECT_TRUE(probe->open());
        EXPECT_TRUE(probe->connect(user, id, VaultCalls::key(id)));
        EXPECT_TRUE(probe->subscribe("general", history));
        return probe;
    }

    TempDir dir_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(ChatTest, JoiningGetsTheTenLatestMessagesOldestFirst) {
    auto alice = join("alice", "ALICE");
    auto bob = join("bob", "BOB");
    const Json latest = ChatProbe::publishAlternately(*alice, "alice", *bob, "bob", 12, 10);
    auto carol = std::make_unique<ChatProbe>(server_->port());
    ASSERT_TRUE(carol->connect("carol", "CAROL", VaultCalls::key("CAROL")));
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
    const Json expected = {
        {"op", "private"}, {"sender", "alice"}, {"message", "hi"}, {"channel", "alice:bob"}};
    EXPECT_EQ(bob->next(), expected);
    EXPECT_EQ(alice->next(), expected);
    EXPECT_FALSE(carol->next(300ms)) << "a private message reached a third player";
    // To a user nobody is connected as: only the sender's copy.
    alice->privateTo("nobody", "anyone?");
    EXPECT_EQ(alice->nextOp("private").value()["channel"], "alice:nobody");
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
    EXPECT_EQ(alice->next(), Json({{"op", "unsubscribed"}, {"channels", {"general"}}}));
    auto carol = join("carol", "CAROL");
    carol->publish("general", "anyone?");
    EXPECT_TRUE(carol->nextOp("messages"));
    EXPECT_FALSE(alice->next(300ms));
}

TEST_F(ChatTest, StatusIsAcceptedSilently) {
    auto alice = join("alice", "ALICE");
    alice->send({{"op", "status"}, {"status", 2}, {"message", {{"any", "thing"}}}});
    EXPECT_FALSE(alice->next(200ms));
    alice->publish("general", "still here");
    EXPECT_EQ(alice->next(), ChatProbe::messages("general", {"alice"}, {"still here"}));
}

TEST_F(ChatTest, ReconnectingAfterADisconnectWorks) {
    std::vector<std::unique_ptr<ChatProbe>> four;
    for (int i = 0; i < 4; ++i) {
        four.push_back(join("alice", "ALICE"));
    }
    for (auto& p : four) {
        p->send({{"op", "disconnect"}});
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
    alice->publish("general", std::string(501, 'a'));
    auto refused = alice->next();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["op"], "refused");
    EXPECT_EQ((*refused)["reason"], "too long");
    // 500 characters, counted as characters: 500 Cyrillic letters are fine.
    std::string cyrillic;
    for (int i = 0; i < 500; ++i) {
        cyrillic += "ж";
    }
    alice->publish("general", cyrillic);
    EXPECT_EQ(alice->next(), ChatProbe::messages("general", {"alice"}, {cyrillic}));

    for (int i = 2; i <= 10; ++i) {
        alice->publish("general", "n" + std::to_string(i));
        ASSERT_EQ(alice->next().value()["op"], "messages") << i;
    }
    alice->publish("general", "one too many");
    refused = alice->next();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["reason"], "rate");
    EXPECT_TRUE(alice->open());

    // A fifth connection of one account.
    std::vector<std::unique_ptr<ChatProbe>> more;
    for (int i = 0; i < 3; ++i) {
        more.push_back(join("alice", "ALICE"));
    }
    ChatProbe fifth(server_->port());
    fifth.sendConnect("alice", "ALICE", VaultCalls::key("ALICE"));
    refused = fifth.next();
    ASSERT_TRUE(refused);
    EXPECT_EQ((*refused)["op"], "refused");
    EXPECT_EQ((*refused)["reason"], "limit");
    EXPECT_EQ(fifth.closeCode(), 1008);
}

TEST_F(ChatTest, ConnectNeedsARegisteredAccountAndItsKey) {
    struct Attempt {
        const char* what;
        std::string user;
        std::string id;
        std::string key;
        std::string reason;
    };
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
        EXPECT_EQ((*reply)["reason"], a.reason);
        EXPECT_EQ(probe.closeCode(), 1008);
    }
}

TEST_F(ChatTest, MalformedFramesCloseThatConnectionOnly) {
    constexpr int kAnyClose = -2;
    struct Bad {
        const char* what;
        bool connectFirst;
        std::string frame;
        bool binary;
        int code;
    };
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
    auto bystander = join("bob", "BOB");
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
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

// An account chats under the name its last save chose, or under its device's
// identifier in any letter case; another account's name is refused.
TEST_F(ChatTest, AnAccountChatsUnderItsOwnNamesOnly) {
    VaultCalls vault(server_->port());
    ASSERT_EQ(vault.save("BOB", VaultCalls::key("BOB"), VaultCalls::snapshot(3, 10, "Bobby")).body, "saved");
    struct Case {
        const char* user;
        bool admitted;
    };
    for (const Case& c : {Case{"bob", true}, Case{"BOB", true}, Case{"Bobby", true}, Case{"alice", false},
                          Case{"bobby", false}, Case{"Bobby ", false}}) {
        SCOPED_TRACE(c.user);
        ChatProbe probe(server_->port());
        ASSERT_TRUE(probe.open());
        EXPECT_EQ(probe.connect(c.user, "BOB", VaultCalls::key("BOB")), c.admitted);
        if (!c.admitted) {
            EXPECT_EQ(probe.closeCode(), 1008);
        }
    }
}

}  // namespace
