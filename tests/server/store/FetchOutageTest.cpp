// Fetches keep going while PostgreSQL drops every connection of the server
// (as a restart of the database does), queries in flight included, and while
// it stops answering altogether (SIGSTOP): every fetch is answered, in time,
// either with the account's own snapshot or with 503 "storage unavailable"
// and Retry-After, and fetches succeed again once the database is back. Run
// for network threads that fetch on connections of their own (which ask a
// lookup again when its connection broke) and for fetches handed to the read
// threads.
#include "PostgresCluster.h"
#include "ServerFixture.h"

#include <atomic>
#include <csignal>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(1);
constexpr auto kHang = std::chrono::seconds(4);
// Far more than the server needs past its deadline, and still well short of the hang.
constexpr auto kAnsweredWithin = kDeadline + std::chrono::seconds(2);

// Ends every connection of the server's, and waits until they have gone;
// fails (and so returns false through executeSql) unless it ended at least
// one.
constexpr const char* kDropServerConnections = R"sql(
DO $$
BEGIN
    IF (SELECT count(*) FROM (SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity
        WHERE datname = current_database() AND application_name = 'vault-server') ended) = 0 THEN
        RAISE EXCEPTION 'no connection of the server was open';
    END IF;
END
$$)sql";

bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    while (!done() && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

struct Setup {
    const char* name;
    const char* fetchConnections;
    // A lookup whose connection broke goes again on a new one: none is refused for it.
    bool asksAgain;
};

class FetchOutageTest : public ::testing::TestWithParam<Setup> {};

TEST_P(FetchOutageTest, EveryFetchIsAnsweredInTimeThroughLostConnectionsAndAHang) {
    TempDir dir;
    const std::string db = freshDatabase(Backend::Postgres, dir);
    if (db.empty()) {
        return;
    }
    PostgresCluster* cluster = PostgresCluster::shared();
    ASSERT_NE(cluster, nullptr);
    ServerProcess server({db,
                          "",
                          "",
                          {"--store-deadline", std::to_string(kDeadline.count()), "--threads", "3",
                           "--fetch-connections", GetParam().fetchConnections, "--read-connections", "4"}},
                         dir.file("server.log"));
    std::string why;
    ASSERT_TRUE(server.start(&why)) << why;

    bool hanging = false;
    // Whatever fails below, the database goes on for the tests after this one.
    struct Release {
        bool& hanging;
        PostgresCluster& cluster;
        ~Release() {
            if (hanging) {
                cluster.signalAll(SIGCONT);
            }
        }
    } released{hanging, *cluster};

    constexpr int kAccounts = 24;
    std::vector<std::string> ids;
    std::vector<std::string> snapshots;
    {
        VaultCalls vault(server.port());
        for (int i = 0; i < kAccounts; ++i) {
            ids.push_back("OUTAGE" + std::to_string(i));
            snapshots.push_back(VaultCalls::snapshot(1, i + 1, ids.back(), i % 4));
            const HttpAnswer r = vault.save(ids.back(), VaultCalls::key(ids.back()), snapshots.back());
            ASSERT_EQ(r.status, 200) << r.body;
            ASSERT_EQ(r.body, "saved");
        }
    }

    constexpr int kFetchers = 8;
    std::atomic<bool> stopping{false};
    std::atomic<int> found{0};
    std::atomic<int> refused{0};
    std::mutex mutex;  // guards unexpected and slowest
    std::vector<std::string> unexpected;
    Clock::duration slowest{};
    std::vector<std::thread> fetchers;
    // However the test ends, the fetchers stop first.
    struct Join {
        std::atomic<bool>& stopping;
        std::vector<std::thread>& threads;
        ~Join() {
            stopping = true;
            for (auto& t : threads) {
                if (t.joinable()) {
                    t.join();
                }
            }
        }
    } joined{stopping, fetchers};
    for (int f = 0; f < kFetchers; ++f) {
        fetchers.emplace_back([&, f] {
            VaultCalls vault(server.port());
            for (int n = 0; !stopping; ++n) {
                const int i = (f * 5 + n) % kAccounts;
                const auto sent = Clock::now();
                const HttpAnswer r = vault.fetch(ids[i], VaultCalls::key(ids[i]));
                const auto took = Clock::now() - sent;
                std::lock_guard lock(mutex);
                slowest = std::max(slowest, took);
                if (r.status == 200 && r.body == snapshots[i]) {
                    ++found;
                } else if (r.status == 503 && r.body == "storage unavailable" &&
                           r.headers.count("retry-after") == 1) {
                    ++refused;
                } else {
                    unexpected.push_back(ids[i] + ": " + std::to_string(r.status) + " " +
                                         r.body.substr(0, 60));
                }
            }
        });
    }
    EXPECT_TRUE(waitFor([&] { return found >= 200; }, std::chrono::seconds(30)))
        << "the fetches did not get going";

    // The database ends the server's connections under the fetches, a few times.
    const int refusedBeforeDrops = refused;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const int before = found;
        ASSERT_TRUE(executeSql(db, kDropServerConnections));
        EXPECT_TRUE(waitFor([&] { return found >= before + 100; }, std::chrono::seconds(30)))
            << "the fetches did not come back after the connections were dropped";
    }

    if (GetParam().asksAgain) {
        EXPECT_EQ(refused, refusedBeforeDrops) << "a fetch was refused for a dropped connection";
    }

    // The database stops answering: the fetches are refused by their deadline.
    const int refusedBefore = refused;
    ASSERT_TRUE(cluster->signalAll(SIGSTOP));
    hanging = true;
    std::this_thread::sleep_for(kHang);
    const int refusedWhileHanging = refused - refusedBefore;
    cluster->signalAll(SIGCONT);
    hanging = false;
    const int before = found;
    EXPECT_TRUE(waitFor([&] { return found >= before + 100; }, std::chrono::seconds(30)))
        << "the fetches did not come back after the hang";
    stopping = true;
    for (auto& t : fetchers) {
        t.join();
    }
    fetchers.clear();

    EXPECT_GE(refusedWhileHanging, kFetchers) << "every fetcher waits on the hung database at least once";
    EXPECT_TRUE(unexpected.empty()) << unexpected.size()
                                    << " unexpected answers, the first: " << unexpected[0];
    EXPECT_LT(slowest, kAnsweredWithin)
        << "a fetch took " << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms";
    std::cout << "[          ] " << found << " fetches found their snapshot, " << refused << " were refused ("
              << refusedWhileHanging << " while the database hung)\n";
}

INSTANTIATE_TEST_SUITE_P(Fetchers, FetchOutageTest,
                         ::testing::Values(Setup{"OwnConnections", "3", true},
                                           Setup{"ReadThreads", "0", false}),
                         [](const ::testing::TestParamInfo<Setup>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
