// The health checks as a load balancer sees them: liveness answers without
// the store; /health and readiness answer "ok" only while the store can be
// read and written, 503 while it cannot (an SQLite file that can grow no
// more, a PostgreSQL database turned read-only), and "ok" again after.
// Readiness also covers the chat's Redis when the server shares its chat.

#include "PostgresCluster.h"
#include "RedisProcess.h"
#include "ServerFixture.h"

#include <sys/resource.h>

#include <functional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Checks {
    int health;
    int ready;
    int live;
};

Checks checks(HttpProbe& http) {
    return {http.get("/health").status, http.get("/health/ready").status, http.get("/health/live").status};
}

// Polls until the checks answer `want` (a store comes back a moment after it is let go).
bool becomes(HttpProbe& http, int want) {
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < until) {
        const Checks c = checks(http);
        if (c.health == want && c.ready == want && c.live == 200) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class HealthTest : public ::testing::TestWithParam<Backend> {};

TEST_P(HealthTest, HealthIsOkOnlyWhileTheStoreCanBeWritten) {
    TempDir dir;
    const std::string db = freshDatabase(GetParam(), dir);
    if (db.empty()) {
        return;
    }
    ServerProcess::Options options{db, "", "", {"--store-deadline", "2"}};
    if (GetParam() == Backend::Sqlite) {
        // The file may not grow past 1 MiB (a shell sets the soft limit, as a full disk would; the test lifts
        // it later).
        options.launcher = {"/bin/sh", "-c", "trap '' XFSZ; ulimit -S -f 2048; exec \"$@\"", "vault-server"};
    }
    ServerProcess server(options, dir.file("server.log"));
    std::string why;
    ASSERT_TRUE(server.start(&why)) << why;
    HttpProbe http(server.port());
    VaultCalls vault(server.port());
    const HttpAnswer first = http.get("/health");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(first.body, "ok");
    EXPECT_EQ(http.get("/health/ready").body, "ok");

    std::function<void()> writable;
    if (GetParam() == Backend::Sqlite) {
        // Large saves until one does not fit, then one-byte saves until not even those do.
        const std::string big = VaultCalls::snapshot(1, 1, "Big", 400);
        bool full = false;
        for (int i = 0; i < 200 && !full; ++i) {
            const std::string id = "FILL" + std::to_string(i);
            full = vault.save(id, VaultCalls::key(id), big).status == 503;
        }
        ASSERT_TRUE(full) << "the file never filled up";
        full = false;
        for (int i = 0; i < 2000 && !full; ++i) {
            full = vault.save("FILL0", VaultCalls::key("FILL0"), "x").status == 503;
        }
        ASSERT_TRUE(full) << "small saves still fit";
        writable = [pid = server.pid()] {
            const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
            ASSERT_EQ(prlimit(pid, RLIMIT_FSIZE, &unlimited, nullptr), 0);
        };
    } else {
        ASSERT_TRUE(executeSql(db, "ALTER SYSTEM SET default_transaction_read_only = on"));
        ASSERT_TRUE(executeSql(db, "SELECT pg_reload_conf()"));
        writable = [db] {
            executeSql(db, "ALTER SYSTEM RESET default_transaction_read_only");
            executeSql(db, "SELECT pg_reload_conf()");
        };
    }
    // The cluster is shared by the program's tests: it is writable again whatever fails below.
    struct Restore {
        std::function<void()>& writable;
        ~Restore() { writable(); }
    } restore{writable};

    EXPECT_TRUE(becomes(http, 503)) << "the checks did not notice the store cannot be written";
    const HttpAnswer down = http.get("/health");
    EXPECT_EQ(down.body, "store unreachable");
    EXPECT_EQ(down.headers.count("retry-after"), 1u);
    EXPECT_EQ(http.get("/health/ready").body, "store unreachable");
    const HttpAnswer save = vault.save("LATE", VaultCalls::key("LATE"), VaultCalls::snapshot(1, 2, "Late"));
    EXPECT_EQ(save.status, 503);
    EXPECT_EQ(save.body, "storage unavailable");

    writable();
    EXPECT_TRUE(becomes(http, 200)) << "the checks did not come back";
    EXPECT_EQ(http.get("/health").body, "ok");
    EXPECT_EQ(vault.save("LATE", VaultCalls::key("LATE"), VaultCalls::snapshot(1, 3, "Late")).body, "saved");
    EXPECT_TRUE(server.running()) << server.log();
}

// With a shared chat, readiness needs the Redis too (a Redis that stops
// answering is given up on at the probe's deadline); /health is the store's alone.
TEST(HealthRelayTest, ReadinessFollowsTheChatsRedis) {
    if (RedisProcess::binary().empty()) {
        GTEST_SKIP() << "redis-server is not installed";
    }
    TempDir dir;
    RedisProcess redis(dir.file("redis.log"));
    std::string why;
    ASSERT_TRUE(redis.start(&why)) << why;
    ServerProcess server({dir.file("vault.sqlite"), "", redis.url(), {"--store-deadline", "1"}},
                         dir.file("server.log"));
    ASSERT_TRUE(server.start(&why)) << why;
    HttpProbe http(server.port());
    EXPECT_TRUE(becomes(http, 200));

    redis.signal(SIGSTOP);
    struct Thaw {
        RedisProcess& redis;
        ~Thaw() { redis.signal(SIGCONT); }
    } thaw{redis};
    const HttpAnswer ready = http.get("/health/ready");
    EXPECT_EQ(ready.status, 503);
    EXPECT_EQ(ready.body, "chat relay unreachable");
    EXPECT_EQ(http.get("/health").status, 200) << "the store is fine";
    EXPECT_EQ(http.get("/health/live").status, 200);

    redis.signal(SIGCONT);
    EXPECT_TRUE(becomes(http, 200)) << "readiness did not come back with the Redis";
    EXPECT_TRUE(server.running());
}

INSTANTIATE_TEST_SUITE_P(Stores, HealthTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
