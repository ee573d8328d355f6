// The transport's limits, each hit by one client while the others are served
// meanwhile: connections per client address, the request bodies held at once,
// and the clock that tells a slow client (which finishes) from a stalled or
// trickling one (which is dropped). Real sockets, a real server and store.

#include "HttpProbe.h"
#include "RawConnection.h"
#include "ServerFixture.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string post(const std::string& path, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: a\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

const std::string kHealth = "GET /health HTTP/1.1\r\nHost: a\r\n\r\n";

// A save's form body whose snapshot brings the body to about `bytes`.
std::string saveBody(const std::string& id, std::size_t bytes) {
    const std::string snapshot = "{\"rank\":3,\"exp\":7,\"pad\":\"" + std::string(bytes, 'x') + "\"}";
    return HttpProbe::form({{"Id", id},
                            {"Key", VaultCalls::key(id)},
                            {"SaveFile", snapshot},
                            {"LastSeen", ""},
                            {"Coins", "0"},
                            {"DonateTime", "91"}});
}

class LimitsTest : public ::testing::Test {
protected:
    void start(std::vector<std::string> flags) {
        server_ = std::make_unique<ServerProcess>(
            ServerProcess::Options{dir_.file("vault.sqlite"), "", "", std::move(flags)},
            dir_.file("server.log"));
        std::string why;
        ASSERT_TRUE(server_->start(&why)) << why;
    }
    unsigned short port() const { return server_->port(); }

    TempDir dir_;
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(LimitsTest, AnAddressGetsItsShareOfConnectionsAndOthersStillGetIn) {
    start({"--connections-per-address", "4"});
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawConnection>(port()));
        ASSERT_TRUE(held.back()->connected());
        held.back()->send(kHealth);  // answered and kept alive: surely counted
        ASSERT_NE(held.back()->receiveUntil("\r\n\r\nok", 5s).find("\r\n\r\nok"), std::string::npos);
    }
    RawConnection fifth(port());
    const std::string refused = fifth.receive(5s);
    EXPECT_EQ(refused.rfind("HTTP/1.1 429", 0), 0u) << refused;
    EXPECT_NE(refused.find("Retry-After: 10"), std::string::npos) << refused;
    EXPECT_NE(refused.find("\r\n\r\ntoo many connections from your address"), std::string::npos) << refused;
    EXPECT_TRUE(fifth.closed());

    // Another address is served meanwhile, and so are the four.
    RawConnection other(port(), "127.0.0.2");
    ASSERT_TRUE(other.connected());
    other.send(post("/vault/getdata3.php", saveBody("ELSEWHERE", 100)));
    EXPECT_NE(other.receiveUntil("saved", 5s).find("\r\n\r\nsaved"), std::string::npos);
    held.front()->send(kHealth);
    EXPECT_NE(held.front()->receiveUntil("\r\n\r\nok", 5s).find("\r\n\r\nok"), std::string::npos);

    // Once one of them ends, the address may open another.
    held.pop_back();
    std::string reply;
    for (int attempt = 0; attempt < 50 && reply.find("\r\n\r\nok") == std::string::npos; ++attempt) {
        RawConnection again(port());
        again.send(kHealth);
        reply = again.receiveUntil("\r\n\r\nok", 2s);
        if (reply.find("HTTP/1.1 429") != std::string::npos) {
            std::this_thread::sleep_for(100ms);  // the server has not seen the close yet
        }
    }
    EXPECT_NE(reply.find("HTTP/1.1 200"), std::string::npos) << reply;
    EXPECT_TRUE(server_->logShows("server: 4 connections open from 127.0.0.1; closing new ones from there"))
        << server_->log();
}

TEST_F(LimitsTest, BodiesPastTheBudgetWaitForRoomOrAreToldToComeBack) {
    start({"--body-memory", "1M"});
    // One upload holds almost all of the budget while it arrives.
    const std::string large = saveBody("LARGE", 1000 * 1000);
    const std::string largeRequest = post("/vault/getdata3.php", large);
    const std::size_t half = largeRequest.size() / 2;
    RawConnection holder(port());
    ASSERT_TRUE(holder.send(largeRequest.substr(0, half)));

    // A second one finds no room: it waits, then is told to come back.
    const std::string second = post("/vault/getdata3.php", saveBody("SECOND", 100 * 1000));
    RawConnection refused(port(), "127.0.0.2");
    ASSERT_TRUE(refused.send(second));
    // Small requests are served meanwhile, bodies and all.
    VaultCalls calls(port());
    EXPECT_EQ(calls.save("SMALL", VaultCalls::key("SMALL"), "{\"rank\":1}").body, "saved");
    EXPECT_EQ(calls.fetch("SMALL", VaultCalls::key("SMALL")).body, "{\"rank\":1}");
    const std::string busy = refused.receive(15s);
    EXPECT_EQ(busy.rfind("HTTP/1.1 503", 0), 0u) << busy.substr(0, 200);
    EXPECT_NE(busy.find("Retry-After: 5"), std::string::npos) << busy.substr(0, 200);
    EXPECT_NE(busy.find("\r\n\r\nserver busy: too many uploads at once; try again shortly"),
              std::string::npos)
        << busy;
    EXPECT_EQ(calls.fetch("SECOND", VaultCalls::key("SECOND")).body, "") << "a refused save was stored";

    // One that waits while the first finishes gets the room it frees.
    RawConnection waiting(port(), "127.0.0.3");
    ASSERT_TRUE(waiting.send(second));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(holder.send(largeRequest.substr(half)));
    EXPECT_NE(holder.receiveUntil("saved", 15s).find("\r\n\r\nsaved"), std::string::npos);
    EXPECT_NE(waiting.receiveUntil("saved", 15s).find("\r\n\r\nsaved"), std::string::npos);
    EXPECT_EQ(calls.fetch("LARGE", VaultCalls::key("LARGE")).body.size(), 1000 * 1000 + 27u);
}

// A slow uplink that keeps sending finishes, however long the whole request
// takes; a client that stops, or trickles below the minimum rate, is dropped.
// The three run at once, with a quick client served beside them.
TEST_F(LimitsTest, ASlowClientFinishesAndStalledOrTricklingOnesAreDropped) {
    start({"--timeout", "2", "--min-rate", "2K"});
    const std::string request = post("/vault/getdata3.php", saveBody("SLOWPOKE", 60 * 1000));
    std::string slowReply;
    std::thread slow([&] {
        RawConnection conn(port());
        // About 6 KB a second for ten seconds: five times the old whole-request timeout of 2 s.
        for (std::size_t at = 0; at < request.size(); at += 3000) {
            conn.send(request.substr(at, 3000));
            std::this_thread::sleep_for(500ms);
        }
        slowReply = conn.receiveUntil("saved", 10s);
    });
    std::string stalledReply;
    bool stalledClosed = false;
    std::thread stalled([&] {
        RawConnection conn(port());
        conn.send(request.substr(0, request.size() / 2));  // and nothing more
        stalledReply = conn.receive(20s);
        stalledClosed = conn.closed();
    });
    std::string trickleReply;
    bool trickleClosed = false;
    std::thread trickle([&] {
        RawConnection conn(port());
        // A byte every half second: never silent for the timeout, far below the rate.
        for (std::size_t at = 0; at < 60 && !conn.closed(); ++at) {
            if (!conn.send(request.substr(at, 1))) {
                break;
            }
            trickleReply += conn.receive(500ms);
        }
        trickleReply += conn.receive(5s);
        trickleClosed = conn.closed();
    });
    VaultCalls calls(port());
    EXPECT_EQ(calls.save("QUICK", VaultCalls::key("QUICK"), "{\"rank\":2}").body, "saved");
    slow.join();
    stalled.join();
    trickle.join();
    EXPECT_NE(slowReply.find("\r\n\r\nsaved"), std::string::npos) << slowReply;
    EXPECT_EQ(stalledReply.rfind("HTTP/1.1 408", 0), 0u) << stalledReply;
    EXPECT_NE(stalledReply.find("request not received in time"), std::string::npos) << stalledReply;
    EXPECT_TRUE(stalledClosed);
    EXPECT_EQ(trickleReply.rfind("HTTP/1.1 408", 0), 0u) << trickleReply;
    EXPECT_NE(trickleReply.find("request arriving too slowly (under 2048 bytes a second)"), std::string::npos)
        << trickleReply;
    EXPECT_TRUE(trickleClosed);
    EXPECT_EQ(calls.fetch("SLOWPOKE", VaultCalls::key("SLOWPOKE")).body.size(), 60 * 1000 + 27u);
}

}  // namespace
