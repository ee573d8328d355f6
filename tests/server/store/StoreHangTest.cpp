// The store stops answering in the middle of a stream of saves: PostgreSQL
// with every one of its processes stopped (SIGSTOP, as a frozen machine or a
// network that drops everything would leave it), or SQLite with its write
// lock held by another program. Every save is still answered, by the store
// deadline and a margin well below the hang, and so are fetches (refused on
// PostgreSQL, read as ever on SQLite); readiness says the store is
// away while it hangs and comes back after; no save answered as failed is
// stored afterwards, and no acknowledged save is missing.

#include "PostgresCluster.h"
#include "ServerFixture.h"
#include "SqliteConnection.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <mutex>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(1);
constexpr auto kHang = std::chrono::seconds(4);
// Far more than the server needs past its deadline, and still well short of the hang.
constexpr auto kAnsweredWithin = kDeadline + std::chrono::seconds(2);

// One account's saves: exp counts them up; the account is left at its first
// save that is not acknowledged, so what the store holds of it afterwards
// tells whether that save was stored.
struct Account {
    std::string id;
    int acknowledged = 0;   // the last save answered "saved"
    int failed = 0;         // the save answered 503: nothing written
    std::set<int> unknown;  // answered 504: written or not
};

class StoreHangTest : public ::testing::TestWithParam<Backend> {};

TEST_P(StoreHangTest, EverySaveIsAnsweredInTimeAndNoneAnsweredFailedIsStoredLater) {
    TempDir dir;
    const std::string db = freshDatabase(GetParam(), dir);
    if (db.empty()) {
        return;
    }
    ServerProcess server({db,
                          "",
                          "",
                          {"--store-deadline", std::to_string(kDeadline.count()), "--read-connections", "4",
                           "--write-connections", "2"}},
                         dir.file("server.log"));
    std::string why;
    ASSERT_TRUE(server.start(&why)) << why;

    PostgresCluster* cluster = GetParam() == Backend::Postgres ? PostgresCluster::shared() : nullptr;
    std::unique_ptr<SqliteConnection> locker;
    bool hanging = false;
    const auto hang = [&] {
        if (cluster != nullptr) {
            ASSERT_TRUE(cluster->signalAll(SIGSTOP));
        } else {
            locker = std::make_unique<SqliteConnection>(db);
            locker->exec("BEGIN IMMEDIATE");
        }
        hanging = true;
    };
    const auto release = [&] {
        if (!hanging) {
            return;
        }
        hanging = false;
        if (cluster != nullptr) {
            cluster->signalAll(SIGCONT);
        } else {
            locker->exec("ROLLBACK");
            locker.reset();
        }
    };
    // Whatever fails below, the database goes on for the tests after this one.
    struct Release {
        std::function<void()> release;
        ~Release() { release(); }
    } released{release};

    constexpr int kPlayers = 8;
    std::vector<std::vector<Account>> accounts(kPlayers);
    std::mutex mutex;  // guards accounts, unexpected and slowest
    std::vector<std::string> unexpected;
    Clock::duration slowest{};
    std::atomic<int> acknowledged{0};
    std::atomic<int> refused{0};   // 503 and 504 together
    std::atomic<int> unknowns{0};  // 504
    std::atomic<bool> stopping{false};
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back([&, p] {
            VaultCalls vault(server.port());
            for (int n = 1; !stopping; ++n) {
                std::string id;
                {
                    std::lock_guard lock(mutex);
                    if (accounts[p].empty() || accounts[p].back().failed ||
                        !accounts[p].back().unknown.empty()) {
                        accounts[p].push_back(
                            {"HANG" + std::to_string(p) + "-" + std::to_string(accounts[p].size()),
                             0,
                             0,
                             {}});
                    }
                    id = accounts[p].back().id;
                }
                const auto sent = Clock::now();
                const HttpAnswer r = vault.save(id, VaultCalls::key(id), VaultCalls::snapshot(1, n, id, 10));
                const auto took = Clock::now() - sent;
                std::lock_guard lock(mutex);
                slowest = std::max(slowest, took);
                Account& a = accounts[p].back();
                const bool retryAfter = r.headers.count("retry-after") > 0;
                if (r.status == 200 && r.body == "saved") {
                    a.acknowledged = n;
                    ++acknowledged;
                } else if (r.status == 503 && r.body == "storage unavailable" && retryAfter) {
                    a.failed = n;
                    ++refused;
                } else if (r.status == 504 && r.body == "storage timeout" && retryAfter) {
                    a.unknown.insert(n);
                    ++refused;
                    ++unknowns;
                } else {
                    unexpected.push_back(std::to_string(r.status) + " " + r.body.substr(0, 60));
                    a.failed = n;
                }
            }
        });
    }
    HttpProbe http(server.port());
    const auto waitFor = [](const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto until = Clock::now() + limit;
        while (!done() && Clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return done();
    };
    EXPECT_TRUE(waitFor([&] { return acknowledged >= 200; }, std::chrono::seconds(60)))
        << "the saves did not get going";
    EXPECT_EQ(http.get("/health/ready").status, 200);

    hang();
    const auto hungAt = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto asked = Clock::now();
    // Fetches asked while it hangs are refused by the deadline too, however
    // many wait for the store together.
    constexpr int kFetchers = 6;
    std::vector<HttpAnswer> fetched(kFetchers);
    std::vector<Clock::duration> fetchTook(kFetchers);
    std::vector<std::thread> fetchers;
    for (int f = 0; f < kFetchers; ++f) {
        fetchers.emplace_back([&, f] {
            VaultCalls vault(server.port());
            const std::string id = "HANG" + std::to_string(f) + "-0";
            const auto sent = Clock::now();
            fetched[f] = vault.fetch(id, VaultCalls::key(id));
            fetchTook[f] = Clock::now() - sent;
        });
    }
    const HttpAnswer ready = http.get("/health/ready");
    const auto readyTook = Clock::now() - asked;
    for (auto& t : fetchers) {
        t.join();
    }
    for (int f = 0; f < kFetchers; ++f) {
        SCOPED_TRACE(f);
        EXPECT_LT(fetchTook[f], kAnsweredWithin);
        if (GetParam() == Backend::Sqlite) {
            EXPECT_EQ(fetched[f].status, 200);  // a held write lock leaves the reads alone
            continue;
        }
        EXPECT_EQ(fetched[f].status, 503) << fetched[f].body.substr(0, 60);
        EXPECT_EQ(fetched[f].body, "storage unavailable");
        EXPECT_EQ(fetched[f].headers.count("retry-after"), 1u);
    }
    EXPECT_EQ(ready.status, 503) << ready.body;
    EXPECT_EQ(ready.body, "store unreachable");
    EXPECT_LT(readyTook, kAnsweredWithin);
    EXPECT_EQ(http.get("/health").status, 503);
    const HttpAnswer live = http.get("/health/live");
    EXPECT_EQ(live.status, 200);
    EXPECT_EQ(live.body, "ok");
    std::this_thread::sleep_for(kHang - (Clock::now() - hungAt));
    const int refusedWhileHanging = refused;
    release();

    EXPECT_TRUE(waitFor([&] { return http.get("/health/ready").status == 200; }, std::chrono::seconds(30)))
        << "readiness did not come back";
    const int before = acknowledged;
    EXPECT_TRUE(waitFor([&] { return acknowledged >= before + 5 * kPlayers; }, std::chrono::seconds(30)))
        << "the saves did not go on after the store came back";
    stopping = true;
    for (auto& t : players) {
        t.join();
    }

    EXPECT_GT(refusedWhileHanging, 0) << "no save was in flight while the store hung";
    EXPECT_TRUE(unexpected.empty()) << unexpected.size()
                                    << " unexpected answers, the first: " << unexpected[0];
    EXPECT_LT(slowest, kAnsweredWithin)
        << "a save took " << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";
    VaultCalls vault(server.port());
    int checked = 0;
    for (const auto& player : accounts) {
        for (const Account& a : player) {
            SCOPED_TRACE(a.id);
            const HttpAnswer r = vault.fetch(a.id, VaultCalls::key(a.id));
            ASSERT_EQ(r.status, 200);
            if (r.body.empty()) {
                EXPECT_EQ(a.acknowledged, 0) << "an acknowledged save is missing";
                continue;
            }
            const auto stored = nlohmann::json::parse(r.body, nullptr, false);
            ASSERT_TRUE(stored.is_object()) << r.body.substr(0, 80);
            const int exp = stored["exp"].get<int>();
            EXPECT_NE(exp, a.failed) << "a save answered as failed was stored";
            EXPECT_TRUE(exp == a.acknowledged || (exp > a.acknowledged && a.unknown.count(exp) > 0))
                << "stored " << exp << ", acknowledged " << a.acknowledged;
            ++checked;
        }
    }
    EXPECT_GT(checked, kPlayers);
    std::cout << "[          ] " << refusedWhileHanging << " saves answered 503 or 504 while the store hung ("
              << unknowns << " of them 504); " << acknowledged << " acknowledged; the slowest answer took "
              << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms\n";
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreHangTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
