// Two servers sharing their chat through one real Redis: channels, history
// and private messages reach players on the other server.

#include "ChatProbe.h"
#include "PlayerTag.h"
#include "RedisProcess.h"
#include "ServerFixture.h"

#include <memory>

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// Each test gets its own Redis and two server processes over the same database file, so whatever
// passes between players on different servers has to go through what those two share. The tests
// join probes to either server and compare the JSON each one receives.
class SharedChatTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here returns from SetUp, and the test body does not run.
        if (RedisProcess::binary().empty()) {
            GTEST_SKIP()
                << "redis-server is not installed; install the redis-server package for the shared chat";
        }
        redis_ = std::make_unique<RedisProcess>(dir_.file("redis.log"));
        std::string why;
        // A fatal failure leaves SetUp at once and keeps the test body from running, so no test
        // dereferences a server that was never created.
        ASSERT_TRUE(redis_->start(&why)) << why;
        // Both servers on one store and one Redis, as behind a load balancer.
        for (auto* server : {&one_, &two_}) {
            *server = std::make_unique<ServerProcess>(
                ServerProcess::Options{dir_.file("vault.sqlite"), "", redis_->url(), {}},
                dir_.file(server == &one_ ? "one.log" : "two.log"));
            ASSERT_TRUE((*server)->start(&why)) << why;
        }
        // Accounts are registered through the first server only; the probes that later log in on
        // the second with the same keys rely on the common store.
        VaultCalls vault(one_->port());
        for (const auto& [id, name] : {std::pair{"ALICE", "alice"}, {"BOB", "bob"}, {"CAROL", "carol"}}) {
            ASSERT_EQ(vault.registerKey(id, VaultCalls::key(id)).body, "registered");
            ASSERT_EQ(vault.name(id, VaultCalls::key(id), name).body, "ok");
        }
        // DAVE stays nameless on purpose: the last test needs an account that is known by its tag
        // alone.
        ASSERT_EQ(vault.registerKey("DAVE", VaultCalls::key("DAVE")).body, "registered");  // no name
    }

    // Connects with the key of the given id while asking for any user name, so the two can
    // disagree, as the impostor's do. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value; a probe that failed to connect is still handed back.
    std::unique_ptr<ChatProbe> join(ServerProcess& server, const std::string& user, const std::string& id,
                                    int history = 0) {
        auto probe = std::make_unique<ChatProbe>(server.port());
        EXPECT_TRUE(probe->connect(user, id, VaultCalls::key(id)));
        EXPECT_TRUE(probe->subscribe("general", history));
        return probe;
    }

    // Members are destroyed in reverse order: the servers first, then Redis, and last the
    // directory that holds their database and logs.
    TempDir dir_;
    std::unique_ptr<RedisProcess> redis_;
    std::unique_ptr<ServerProcess> one_;
    std::unique_ptr<ServerProcess> two_;
};

TEST_F(SharedChatTest, ChannelMessagesCrossServers) {
    auto alice = join(*one_, "alice", "ALICE");
    auto bob = join(*two_, "bob", "BOB");
    alice->publish("general", "from one");
    EXPECT_EQ(bob->next(), ChatProbe::messages("general", {"alice"}, {"from one"}));
    // The sender gets its own message back as well, and it has to be read here or it would be
    // taken for the next one.
    EXPECT_EQ(alice->next(), ChatProbe::messages("general", {"alice"}, {"from one"}));
    // The sender field claims alice, yet both players must see bob: the name comes from the
    // connection, not from the message.
    bob->send({{"op", "publish"}, {"channel", "general"}, {"message", "from two"}, {"sender", "alice"}});
    EXPECT_EQ(alice->next(), ChatProbe::messages("general", {"bob"}, {"from two"}));
    EXPECT_EQ(bob->next(), ChatProbe::messages("general", {"bob"}, {"from two"}));
}

TEST_F(SharedChatTest, HistoryIsSharedAndCapped) {
    auto alice = join(*one_, "alice", "ALICE");
    auto bob = join(*two_, "bob", "BOB");
    // Published through both servers.
    const Json latest = ChatProbe::publishAlternately(*alice, "alice", *bob, "bob", 12, 10);
    // Carol connects only after all the publishing is done, so what she receives can only be
    // history, not live delivery.
    ChatProbe carol(two_->port());
    ASSERT_TRUE(carol.connect("carol", "CAROL", VaultCalls::key("CAROL")));
    carol.send({{"op", "subscribe"}, {"channels", {"general"}}, {"history", 10}});
    EXPECT_TRUE(carol.nextOp("subscribed"));
    EXPECT_EQ(carol.next(), latest);
}

TEST_F(SharedChatTest, PrivateMessagesFindTheTargetOnTheOtherServer) {
    auto alice = join(*one_, "alice", "ALICE");
    auto bob = join(*two_, "bob", "BOB");
    auto carol = join(*two_, "carol", "CAROL");
    alice->privateTo("bob", "across");
    const Json expected = {
        {"op", "private"}, {"sender", "alice"}, {"message", "across"}, {"channel", "alice:bob"}};
    EXPECT_EQ(bob->next(), expected);
    EXPECT_EQ(alice->next(), expected);
    // Silence can only be shown by waiting, so each check that nothing arrives costs its full 300
    // ms.
    EXPECT_FALSE(carol->next(300ms));
    EXPECT_FALSE(alice->next(300ms)) << "the sender got a second copy";
}

// A private message reaches the account its name stands for on whichever
// server it is connected to; an impostor there, asking under the same
// userId, gets nothing. A connected nameless player is found by tag the
// same way.
TEST_F(SharedChatTest, PrivateMessagesGoToTheAccountNotTheUserId) {
    auto alice = join(*one_, "alice", "ALICE");
    auto bob = join(*two_, "bob", "BOB");
    // Same server and same requested name as bob, but authenticated as DAVE.
    auto impostor = join(*two_, "bob", "DAVE");
    // The requested name was not granted; the rest of the test means nothing unless the impostor
    // goes by its tag, hence ASSERT.
    ASSERT_EQ(impostor->name(), PlayerTag::name("DAVE"));
    alice->privateTo("BOB", "for bob");
    // The target was written in capitals, while the channel carries the registered name. If
    // nothing arrives, value() throws and the test fails there.
    EXPECT_EQ(bob->nextOp("private").value()["channel"], "alice:bob");
    EXPECT_TRUE(alice->nextOp("private"));
    EXPECT_FALSE(impostor->nextOp("private", 300ms)) << "the impostor read a message meant for bob";

    alice->privateTo(PlayerTag::name("DAVE"), "for the nameless one");
    const Json expected = {{"op", "private"},
                           {"sender", "alice"},
                           {"message", "for the nameless one"},
                           {"channel", "alice:" + PlayerTag::name("DAVE")}};
    EXPECT_EQ(impostor->nextOp("private"), expected);
    EXPECT_EQ(alice->nextOp("private"), expected);
    // Bob sits on the same server as the target, so a delivery to everyone there would show up
    // here.
    EXPECT_FALSE(bob->nextOp("private", 300ms));
}

}  // namespace
