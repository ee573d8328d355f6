// Two vault-servers sharing one Redis: the game on one, another player on the other.
#include "ChatServerFixture.h"
#include "RedisProcess.h"

#include <QTemporaryDir>

namespace {

class SharedChatTest : public ChatServerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(logs_.isValid());
        ASSERT_FALSE(RedisProcess::binary().empty()) << "redis-server is not installed";
        std::string why;
        ASSERT_TRUE(redis_.start(&why)) << why;
        // Both servers take the shared chat from their environment.
        qputenv("VAULT_REDIS", QByteArray::fromStdString(redis_.url()));
        ChatServerFixture::SetUp();
        // Private messages find their player through the accounts, so the
        // servers of one chat serve one database.
        other.shareStoreOf(vault);
        QString error;
        const bool started = other.start(&error);
        qunsetenv("VAULT_REDIS");
        ASSERT_TRUE(started) << error.toStdString();
    }
    void TearDown() override {
        if (HasFailure())
            std::fprintf(stderr, "the other vault-server said:\n%s\n", other.output().toUtf8().constData());
        ChatServerFixture::TearDown();
        other.stop();
        qunsetenv("VAULT_REDIS");
    }

    QTemporaryDir logs_;
    RedisProcess redis_{logs_.filePath(QStringLiteral("redis.log")).toStdString()};
    VaultProcess other;
};

TEST_F(SharedChatTest, PlayersOnTwoServersTalk) {
    ASSERT_NE(vault.url(), other.url());
    ChatPeer& bob = joinedPeer("bob", other);
    bob.say("anyone from the first server?");
    ASSERT_TRUE(hears(bob, "bob: anyone from the first server?"));

    // The history comes from the shared list, then everything goes both ways.
    joinGame(QStringLiteral("alice"));
    EXPECT_EQ(lines(), (QStringList{"bob: anyone from the first server?", "alice: joined."}));
    EXPECT_TRUE(hears(bob, "alice: joined."));
    send("yes, me");
    EXPECT_TRUE(hears(bob, "alice: yes, me"));
    bob.say("nice");
    EXPECT_TRUE(gameShows("bob: nice"));

    send("bob-a secret");
    ASSERT_TRUE(until([&] { return !bob.whispers.isEmpty(); }, 30));
    EXPECT_EQ(bob.whispers[0].sender, "alice");
    EXPECT_EQ(bob.whispers[0].text, "a secret");
    EXPECT_TRUE(gameShows("alice → bob: a secret"));
    bob.whisper("alice", "kept");
    EXPECT_TRUE(gameShows("bob → alice: kept"));
}

}  // namespace
