// Slow, stalled and idle clients: the server closes what does not finish in
// time, keeps thousands of idle connections without trouble, and serves the
// rest meanwhile.

#include "ChatProbe.h"
#include "RawConnection.h"
#include "ServerFixture.h"

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<ServerProcess>(
            // Thousands of idle connections come from this one address here.
            ServerProcess::Options{
                dir_.file("vault.sqlite"), "", "", {"--timeout", "1", "--connections-per-address", "0"}},
            dir_.file("server.log"));
        std::string why;
        ASSERT_TRUE(server_->start(&why)) << why;
    }

    TempDir dir_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(ConnectionTest, StalledRequestsAreAnsweredWithATimeoutAndClosed) {
    struct Stall {
        const char* what;
        std::string bytes;
        std::string replyStarts;  // "" when the connection just closes
    };
    const std::vector<Stall> cases = {
        {"silent after connecting", "", ""},
        {"half a header", "POST /vault/getdata3.php HTTP/1.1\r\nHost: a\r\nContent-Le", "HTTP/1.1 408"},
        {"half a body", "POST /vault/getdata3.php HTTP/1.1\r\nHost: a\r\nContent-Length: 100\r\n\r\nId=VIC",
         "HTTP/1.1 408"},
    };
    for (const Stall& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection conn(server_->port());
        ASSERT_TRUE(conn.connected());
        conn.send(c.bytes);
        const auto started = std::chrono::steady_clock::now();
        const std::string reply = conn.receive(6s);
        EXPECT_TRUE(conn.closedWithin(1s)) << "the server kept a stalled connection";
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
        if (c.replyStarts.empty()) {
            EXPECT_EQ(reply, "");
        } else {
            EXPECT_EQ(reply.rfind(c.replyStarts, 0), 0u) << reply;
        }
    }
}

TEST_F(ConnectionTest, KeptAliveConnectionsServeSeveralRequestsThenIdleOut) {
    RawConnection conn(server_->port());
    ASSERT_TRUE(conn.connected());
    const std::string health = "GET /health HTTP/1.1\r\nHost: a\r\n\r\n";
    conn.send(health + health);
    // Both answered on the one connection, which then closes when idle.
    const std::string replies = conn.receive(4s);
    std::size_t answered = 0;
    for (std::size_t at = replies.find("HTTP/1.1 200"); at != std::string::npos;
         at = replies.find("HTTP/1.1 200", at + 1)) {
        ++answered;
    }
    EXPECT_EQ(answered, 2u) << replies;
    EXPECT_TRUE(conn.closedWithin(1s));
}

TEST_F(ConnectionTest, ThousandsOfIdleConnectionsDoNotStopTheService) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    // The server and this test share the machine's limit; both need room.
    const std::size_t count =
        std::min<std::size_t>(3000, limit.rlim_cur > 400 ? (limit.rlim_cur - 400) / 2 : 0);
    if (count < 500) {
        GTEST_SKIP() << "this machine allows only " << limit.rlim_cur
                     << " open files per process (ulimit -Hn); the idle-connection test needs about 1,400";
    }

    std::vector<std::unique_ptr<RawConnection>> idle;
    for (std::size_t i = 0; i < count; ++i) {
        idle.push_back(std::make_unique<RawConnection>(server_->port()));
        ASSERT_TRUE(idle.back()->connected()) << "connection " << i;
    }
    VaultCalls vault(server_->port());
    EXPECT_EQ(vault.http().get("/health").body, "ok");
    EXPECT_EQ(vault.save("BUSY", VaultCalls::key("busy"), "while idle ones wait").body, "saved");
    EXPECT_EQ(vault.fetch("BUSY", VaultCalls::key("busy")).body, "while idle ones wait");
    // They all time out; the server is still there afterwards.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    std::size_t closed = 0;
    for (auto& c : idle) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        closed += c->closedWithin(std::max(left, std::chrono::milliseconds(1))) ? 1 : 0;
    }
    EXPECT_EQ(closed, count);
    EXPECT_EQ(vault.http().get("/health").body, "ok");
}

TEST_F(ConnectionTest, StoppingWithOpenConnectionsEndsCleanly) {
    VaultCalls vault(server_->port());
    ASSERT_EQ(vault.registerKey("STAY", VaultCalls::key("STAY")).body, "registered");
    ChatProbe chat(server_->port());
    ASSERT_TRUE(chat.connect("stay", "STAY", VaultCalls::key("STAY")));
    ASSERT_TRUE(chat.subscribe("general"));
    RawConnection idle(server_->port());
    RawConnection halfway(server_->port());
    halfway.send("POST /vault/getdata3.php HTTP/1.1\r\nHost: a\r\nContent-Length: 50\r\n\r\nId=");
    server_->stop();
    EXPECT_EQ(server_->exitStatus(), 0) << server_->log();
    EXPECT_NE(server_->log().find("vault-server: stopped"), std::string::npos);
}

// The transport hands a WebSocket upgrade to the chat only on the chat's own
// path; a plain request there is told to upgrade, and an upgrade anywhere
// else is an ordinary request for the routes.
TEST_F(ConnectionTest, UpgradesGoToTheChatAndEverythingElseToTheRoutes) {
    const std::string upgrade =
        "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n";
    struct Case {
        const char* what;
        std::string request;
        std::string replyStarts;
        std::string replyHolds;
        bool chat;  // taken over by the chat, which closes when no connect comes
    };
    const std::vector<Case> cases = {
        {"the chat upgraded", "GET /chat HTTP/1.1\r\nHost: a\r\n" + upgrade + "\r\n", "HTTP/1.1 101",
         "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=", true},
        {"the chat upgraded, with a query", "GET /chat?from=menu HTTP/1.1\r\nHost: a\r\n" + upgrade + "\r\n",
         "HTTP/1.1 101", "Upgrade: websocket", true},
        {"the chat without the upgrade", "GET /chat HTTP/1.1\r\nHost: a\r\n\r\n", "HTTP/1.1 426",
         "\r\n\r\nthe chat speaks WebSocket", false},
        {"a post to the chat", "POST /chat HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 426",
         "the chat speaks WebSocket", false},
        {"an upgrade asked of a route", "GET /health HTTP/1.1\r\nHost: a\r\n" + upgrade + "\r\n",
         "HTTP/1.1 200", "\r\n\r\nok", false},
        {"an upgrade asked of no route", "GET /vault/chat HTTP/1.1\r\nHost: a\r\n" + upgrade + "\r\n",
         "HTTP/1.1 404", "\r\n\r\nnot found", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection conn(server_->port());
        ASSERT_TRUE(conn.connected());
        conn.send(c.request);
        if (c.chat) {
            // The chat's close frame when the connect does not come within the one-second timeout.
            const std::string reply = conn.receiveUntil("no connect in time", 10s);
            EXPECT_EQ(reply.rfind(c.replyStarts, 0), 0u) << reply.substr(0, 80);
            EXPECT_NE(reply.find(c.replyHolds), std::string::npos) << reply;
            EXPECT_NE(reply.find("no connect in time"), std::string::npos) << reply;
            continue;
        }
        // Closed after the reply, or when the kept-alive connection idles out.
        const std::string reply = conn.receive(4s);
        EXPECT_EQ(reply.rfind(c.replyStarts, 0), 0u) << reply.substr(0, 80);
        EXPECT_NE(reply.find(c.replyHolds), std::string::npos) << reply;
        EXPECT_TRUE(conn.closedWithin(1s));
    }
}

}  // namespace
