// The server is killed with SIGKILL in the middle of a stream of saves; after
// a restart every save it had acknowledged is there.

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

INSTANTIATE_TEST_SUITE_P(Stores, DurabilityTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
