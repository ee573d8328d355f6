// The server is stopped with SIGTERM: it stops accepting, answers the
// requests it is working on (so every save it acknowledged is on the disk),
// sends its chats away with "going away" (1001), and ends by itself; what
// does not end by the deadline does not keep it.

#include "ChatProbe.h"
#include "RawConnection.h"
#include "ServerFixture.h"

#include <nlohmann/json.hpp>

#include <signal.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The line a server writes when every connection ended before the deadline.
bool stoppedCleanly(const std::string& log) {
    return log.find("vault-server: stopped\n") != std::string::npos &&
           log.find("at the deadline") == std::string::npos;
}

// The server no longer accepts: a new connection is refused.
bool refusesConnections(unsigned short port) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!RawConnection(port).connected()) {
            return true;
        }
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// What the server sends on `c` until it holds `text` (or 10 s pass).
std::string receiveUntil(RawConnection& c, const std::string& text) {
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (got.find(text) == std::string::npos && !c.closed() &&
           std::chrono::steady_clock::now() < deadline) {
        got += c.receive(50ms);
    }
    return got;
}

class ShutdownTest : public ServerFixture {};

TEST_P(ShutdownTest, EveryAcknowledgedSaveSurvivesAStopDuringASaveStream) {
    // Long enough that only a fault keeps the server to the deadline.
    startServer({"--shutdown-deadline", "10"});
    constexpr int kPlayers = 16;
    std::vector<int> acknowledged(kPlayers, 0);
    std::atomic<int> total{0};
    std::atomic<int> unanswered{0};
    std::vector<std::thread> players;
    const unsigned short at = port();
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back([&, p] {
            VaultCalls vault(at);
            const std::string id = "STOP" + std::to_string(p);
            for (int n = 1;; ++n) {
                const HttpAnswer r = vault.save(id, VaultCalls::key(id), VaultCalls::snapshot(1, n, id, 20));
                if (r.status != 200) {
                    ++unanswered;
                    return;  // the server has stopped accepting
                }
                ASSERT_EQ(r.body, "saved");
                acknowledged[p] = n;
                ++total;
            }
        });
    }
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (total < 400 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_GE(total, 400) << "the saves did not get going";
    server_->stop();
    for (auto& t : players) {
        t.join();
    }
    EXPECT_EQ(server_->exitStatus(), 0) << server_->log();
    EXPECT_TRUE(stoppedCleanly(server_->log())) << server_->log();
    EXPECT_EQ(unanswered, kPlayers);

    startServer();
    VaultCalls vault = calls();
    for (int p = 0; p < kPlayers; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        const std::string id = "STOP" + std::to_string(p);
        const HttpAnswer r = vault.fetch(id, VaultCalls::key(id));
        ASSERT_EQ(r.status, 200);
        const auto snapshot = nlohmann::json::parse(r.body, nullptr, false);
        ASSERT_TRUE(snapshot.is_object()) << r.body.substr(0, 80);
        // Exactly the last acknowledged save: the one in flight was answered,
        // the next one never reached the server.
        EXPECT_EQ(snapshot["exp"].get<int>(), acknowledged[p]);
    }
}

TEST_P(ShutdownTest, ARequestOnItsWayIsAnsweredAndIdleConnectionsClose) {
    startServer({"--shutdown-deadline", "30"});
    VaultCalls vault = calls();
    ASSERT_EQ(vault.registerKey("LATE", VaultCalls::key("LATE")).body, "registered");
    const std::string body = HttpProbe::form({{"Id", "LATE"},
                                              {"SaveFile", VaultCalls::snapshot(3, 77, "LATE", 5)},
                                              {"LastSeen", ""},
                                              {"Coins", "12"},
                                              {"DonateTime", "91"},
                                              {"Key", VaultCalls::key("LATE")}});
    // One connection has sent half of a save (the server has read its header:
    // it asked for the body), another has had its answer and waits kept
    // alive, a third has sent nothing yet.
    RawConnection halfway(port());
    ASSERT_TRUE(
        halfway.send("POST /vault/getdata3.php HTTP/1.1\r\nHost: vault\r\nContent-Type: "
                     "application/x-www-form-urlencoded\r\nExpect: 100-continue\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\n\r\n"));
    ASSERT_NE(receiveUntil(halfway, "100 Continue\r\n\r\n").find("100 Continue"), std::string::npos);
    ASSERT_TRUE(halfway.send(body.substr(0, body.size() / 2)));
    RawConnection kept(port());
    ASSERT_TRUE(kept.send("GET /health HTTP/1.1\r\nHost: vault\r\n\r\n"));
    ASSERT_NE(receiveUntil(kept, "\r\n\r\nok").find("\r\n\r\nok"), std::string::npos);
    RawConnection fresh(port());
    ASSERT_TRUE(fresh.connected());

    server_->signal(SIGTERM);
    ASSERT_TRUE(refusesConnections(port())) << "still accepting after SIGTERM";
    ASSERT_TRUE(halfway.send(body.substr(body.size() / 2)));
    const std::string reply = receiveUntil(halfway, "saved");
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
    EXPECT_EQ(reply.substr(reply.size() - 5), "saved") << reply;
    EXPECT_TRUE(halfway.closedWithin(10s));
    EXPECT_TRUE(kept.closedWithin(10s));
    EXPECT_TRUE(fresh.closedWithin(10s));
    // With nothing left to wait for, the server ends long before its deadline.
    ASSERT_TRUE(server_->waitForExit(ServerProcess::kStopWait)) << server_->log();
    EXPECT_EQ(server_->exitStatus(), 0);
    EXPECT_TRUE(stoppedCleanly(server_->log())) << server_->log();

    startServer();
    EXPECT_EQ(calls().fetch("LATE", VaultCalls::key("LATE")).body, VaultCalls::snapshot(3, 77, "LATE", 5));
}

TEST_P(ShutdownTest, ChatsAreToldToGoAway) {
    startServer({"--shutdown-deadline", "30"});
    VaultCalls vault = calls();
    ASSERT_EQ(vault.registerKey("CHAT1", VaultCalls::key("CHAT1")).body, "registered");
    ASSERT_EQ(vault.registerKey("CHAT2", VaultCalls::key("CHAT2")).body, "registered");
    // Listening to a channel, connected only, and upgraded without a connect yet.
    ChatProbe listening(port());
    ASSERT_TRUE(listening.connect("chat1", "CHAT1", VaultCalls::key("CHAT1")));
    ASSERT_TRUE(listening.subscribe("general"));
    ChatProbe connected(port());
    ASSERT_TRUE(connected.connect("chat2", "CHAT2", VaultCalls::key("CHAT2")));
    ChatProbe silent(port());
    ASSERT_TRUE(silent.open());

    server_->signal(SIGTERM);
    const int goingAway = static_cast<int>(boost::beast::websocket::close_code::going_away);
    EXPECT_EQ(listening.closeCode(10s), goingAway);
    EXPECT_EQ(connected.closeCode(10s), goingAway);
    EXPECT_EQ(silent.closeCode(10s), goingAway);
    ASSERT_TRUE(server_->waitForExit(ServerProcess::kStopWait)) << server_->log();
    EXPECT_EQ(server_->exitStatus(), 0);
    EXPECT_TRUE(stoppedCleanly(server_->log())) << server_->log();
}

TEST_P(ShutdownTest, WhatDoesNotEndByTheDeadlineDoesNotKeepTheServer) {
    startServer({"--shutdown-deadline", "1"});
    VaultCalls vault = calls();
    ASSERT_EQ(vault.save("KEPT", VaultCalls::key("KEPT"), "before the stop").body, "saved");
    ASSERT_EQ(vault.registerKey("DEAF", VaultCalls::key("DEAF")).body, "registered");
    // A save that never finishes arriving, and a chat that never reads
    // (so it never answers the close).
    RawConnection stalled(port());
    ASSERT_TRUE(
        stalled.send("POST /vault/getdata3.php HTTP/1.1\r\nHost: vault\r\nContent-Length: 90\r\n\r\nId="));
    ChatProbe deaf(port());
    ASSERT_TRUE(deaf.connect("deaf", "DEAF", VaultCalls::key("DEAF")));

    server_->signal(SIGTERM);
    ASSERT_TRUE(server_->waitForExit(ServerProcess::kStopWait)) << server_->log();
    EXPECT_EQ(server_->exitStatus(), 0);
    EXPECT_NE(server_->log().find("connections still open at the deadline"), std::string::npos)
        << server_->log();

    startServer();
    EXPECT_EQ(calls().fetch("KEPT", VaultCalls::key("KEPT")).body, "before the stop");
}

INSTANTIATE_TEST_SUITE_P(Stores, ShutdownTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
