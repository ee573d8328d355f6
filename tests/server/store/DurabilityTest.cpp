// The server is killed with SIGKILL in the middle of a stream of saves; after
// a restart every save it had acknowledged is there. A disk that fills up
// refuses the saves it cannot hold, and only those.

#include "ServerFixture.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class DurabilityTest : public ServerFixture {};

TEST_P(DurabilityTest, EveryAcknowledgedSaveSurvivesAKill) {
    constexpr int kPlayers = 16;
    std::vector<int> acknowledged(kPlayers, 0);
    std::atomic<int> total{0};
    std::vector<std::thread> players;
    const unsigned short at = port();
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back([&, p] {
            VaultCalls vault(at);
            const std::string id = "DUR" + std::to_string(p);
            // Each save carries a counter in "exp"; one player's saves go one after the other.
            for (int n = 1;; ++n) {
                const HttpAnswer r = vault.save(id, VaultCalls::key(id), VaultCalls::snapshot(1, n, id, 20));
                if (r.status != 200) {
                    return;  // the server is gone
                }
                ASSERT_EQ(r.body, "saved");
                acknowledged[p] = n;
                ++total;
            }
        });
    }
    // Let the stream run, then pull the plug while saves are in flight.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (total < 400 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GE(total, 400) << "the saves did not get going";
    server_->kill();
    for (auto& t : players) {
        t.join();
    }
    startServer();
    VaultCalls vault = calls();
    for (int p = 0; p < kPlayers; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        const std::string id = "DUR" + std::to_string(p);
        const HttpAnswer r = vault.fetch(id, VaultCalls::key(id));
        ASSERT_EQ(r.status, 200);
        const auto snapshot = nlohmann::json::parse(r.body, nullptr, false);
        ASSERT_TRUE(snapshot.is_object()) << r.body.substr(0, 80);
        const int stored = snapshot["exp"].get<int>();
        // The acknowledged save, or the one that was in flight when the server died.
        EXPECT_GE(stored, acknowledged[p]);
        EXPECT_LE(stored, acknowledged[p] + 1);
    }
}

// The server may not grow a file past 512 KiB (a shell sets the limit and
// ignores SIGXFSZ, so a write past it fails as it does on a full disk). A
// snapshot of about 1 MB does not fit: its commit fails, and the player must
// hear so, whether the save was alone in its commit or shared it with others;
// a fetch still gives the last save that was acknowledged, and saves that fit
// go on working.
TEST(FullDiskTest, ASaveTheDiskCannotHoldIsRefusedAndTheLastAcknowledgedOneStays) {
    TempDir dir;
    ServerProcess::Options options{dir.file("vault.sqlite"), "", "", {}};
    options.launcher = {"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1024; exec \"$@\"", "vault-server"};
    ServerProcess server(options, dir.file("server.log"));
    std::string why;
    ASSERT_TRUE(server.start(&why)) << why;
    VaultCalls vault(server.port());
    const std::string kept = VaultCalls::snapshot(3, 40, "Kept", 2);
    const std::string big = VaultCalls::snapshot(3, 50, "Too big", 7000);
    ASSERT_GT(big.size(), 1000000u);
    ASSERT_EQ(vault.save("FULL", VaultCalls::key("FULL"), kept).body, "saved");

    // Alone in its commit.
    HttpAnswer r = vault.save("FULL", VaultCalls::key("FULL"), big);
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body, "storage unavailable");
    EXPECT_EQ(vault.fetch("FULL", VaultCalls::key("FULL")).body, kept);

    // Several at once, with a small save among them that fits.
    std::vector<HttpAnswer> answers(5);
    std::vector<std::thread> players;
    const unsigned short at = server.port();
    for (int p = 0; p < 5; ++p) {
        players.emplace_back([&, p] {
            VaultCalls mine(at);
            const std::string id = p == 0 ? "FULL" : "CROWD" + std::to_string(p);
            answers[p] = mine.save(id, VaultCalls::key(id), p == 4 ? kept : big);
        });
    }
    for (auto& t : players) {
        t.join();
    }
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE("big save " + std::to_string(p));
        EXPECT_EQ(answers[p].status, 503);
        EXPECT_EQ(answers[p].body, "storage unavailable");
    }
    EXPECT_EQ(answers[4].body, "saved") << "the save that fits is not sunk by the others";
    EXPECT_EQ(vault.fetch("FULL", VaultCalls::key("FULL")).body, kept);
    EXPECT_EQ(vault.fetch("CROWD1", VaultCalls::key("CROWD1")).body, "") << "nothing of it was stored";
    EXPECT_EQ(vault.fetch("CROWD4", VaultCalls::key("CROWD4")).body, kept);

    const std::string later = VaultCalls::snapshot(4, 0, "Later", 2);
    EXPECT_EQ(vault.save("FULL", VaultCalls::key("FULL"), later).body, "saved");
    EXPECT_EQ(vault.fetch("FULL", VaultCalls::key("FULL")).body, later);
    EXPECT_EQ(vault.http().get("/health").body, "ok");
    EXPECT_TRUE(server.running()) << server.log();
}

INSTANTIATE_TEST_SUITE_P(Stores, DurabilityTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
