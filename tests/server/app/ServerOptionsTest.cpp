// The command line and the environment of vault-server.

#include "ServerOptions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Feeds made-up command lines to ServerOptions::parse, each with a lookup function in place of the
// real environment, and checks both outcomes: the options it returns, or no value and an error
// text holding the expected words. No server is started and no database opened. The tests share no
// state, so they may run in any order.
TEST(ServerOptionsTest, FlagsWinOverTheEnvironment) {
    // Static, because the lookup below captures nothing and could not use an ordinary local.
    static const std::map<std::string, std::string> env = {{"VAULT_DB", "/env/db.sqlite"},
                                                           {"VAULT_LISTEN", "0.0.0.0:9000"},
                                                           {"VAULT_REDIS", "redis://10.0.0.5:6380"}};
    // The unary plus turns the lambda into a plain function pointer, which works only while it
    // captures nothing.
    const auto lookup = +[](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    std::string error;
    // The listen address stands in both places and the flag must win; db and redis are left to the
    // environment, and data comes from a flag in the "--name=value" form.
    auto o = ServerOptions::parse({"--listen", "[::1]:8480", "--data=/srv/data"}, lookup, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->listen, "[::1]:8480");
    EXPECT_EQ(o->db, "/env/db.sqlite");
    EXPECT_EQ(o->data, "/srv/data");
    EXPECT_EQ(o->redis, "redis://10.0.0.5:6380");
    std::string host;
    unsigned short port = 0;
    ASSERT_TRUE(ServerOptions::splitListen(o->listen, host, port, error));
    // The brackets only keep the colons of an IPv6 address apart from the port: "[::1]:8480"
    // splits into "::1" and 8480.
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, 8480);

    o = ServerOptions::parse({"promo", "set", "015", "SPRING", "--db", "x.sqlite"}, lookup, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, ServerOptions::Command::PromoSet);
    // The slot stays text, so its leading zero survives. The flag after the command's own words is
    // still read as a flag.
    EXPECT_EQ(o->slot, "015");
    EXPECT_EQ(o->db, "x.sqlite");

    const auto none = +[](const char*) -> const char* { return nullptr; };
    // Keyed by the arguments, so two entries with the same arguments would collapse into one. Each
    // reason is a fragment that the error must contain, not the whole message.
    const std::map<std::vector<std::string>, std::string> bad = {
        {{}, "no database"},
        {{"--db", "x", "--listen", "nowhere"}, "--listen"},
        {{"--db", "x", "--listen", "1.2.3.4:70000"}, "bad port"},
        {{"--db", "x", "--threads", "0"}, "--threads"},
        {{"--db", "x", "--frobnicate", "1"}, "unknown option"},
        {{"--db"}, "needs a value"},
        {{"--db", "x", "promo", "drop"}, "usage"},
        {{"--db", "x", "--store-deadline", "0.05"}, "--store-deadline"},
        {{"--db", "x", "--store-deadline", "601"}, "--store-deadline"},
        {{"--db", "x", "--store-deadline", "1.2345"}, "--store-deadline"},
        {{"--db", "x", "--store-deadline", "1."}, "--store-deadline"},
        {{"--db", "x", "--store-deadline", "-1"}, "--store-deadline"},
        {{"--db", "x", "--read-connections", "0"}, "--read-connections"},
        {{"--db", "x", "--write-connections", "65"}, "--write-connections"},
        {{"--db", "x", "--fetch-connections", "257"}, "--fetch-connections"},
        {{"--db", "x", "--fetch-connections", "-1"}, "--fetch-connections"},
    };
    // The refused deadlines lie just outside what the last test accepts: 0.05 is under 0.1, 601 is
    // over 600, and 1.2345 has a fourth decimal where 1.005 passes.
    for (const auto& [args, reason] : bad) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_FALSE(ServerOptions::parse(args, none, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// The limits: their defaults protect a small server, sizes take K, M and G,
// 0 lifts the limits that may be lifted, and a value out of range says so.
TEST(ServerOptionsTest, LimitsHaveDefaultsSizesAndRanges) {
    const auto none = +[](const char*) -> const char* { return nullptr; };
    std::string error;
    auto o = ServerOptions::parse({"--db", "x"}, none, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->timeoutSeconds, 30u);
    EXPECT_EQ(o->minRate, 2048u);
    EXPECT_EQ(o->connectionsPerAddress, 256u);
    // Sizes are counted in bytes and by powers of two: 256 << 20 is 268435456, that is 256M.
    EXPECT_EQ(o->bodyMemory, 256u << 20);
    EXPECT_EQ(o->maxSnapshot, 2u << 20);
    EXPECT_EQ(o->registrationsPerHour, 100u);
    EXPECT_EQ(o->maxAccountBytes, 4u << 20);
    EXPECT_EQ(o->chatHistoryBytes, 32u << 20);
    EXPECT_EQ(o->chatChannels, 1000u);
    EXPECT_EQ(o->logSample, 1000u);

    // Covers suffixes in upper and lower case, both ways to attach a value, and the zeros that
    // lift a limit.
    o = ServerOptions::parse(
        {"--db", "x", "--min-rate", "4K", "--connections-per-address", "0", "--body-memory", "2G",
         "--max-snapshot", "1536k", "--registrations-per-hour", "0", "--max-account-bytes=3M",
         "--chat-history-bytes", "64K", "--chat-channels", "5", "--log-sample", "1"},
        none, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->minRate, 4096u);
    EXPECT_EQ(o->connectionsPerAddress, 0u);
    // The std::size_t keeps the shift out of int, where 2 << 30 would overflow.
    EXPECT_EQ(o->bodyMemory, std::size_t{2} << 30);
    // 1536k is 1536 * 1024 = 1572864 bytes, a size that is not a whole number of M.
    EXPECT_EQ(o->maxSnapshot, 1536u * 1024);
    EXPECT_EQ(o->registrationsPerHour, 0u);
    EXPECT_EQ(o->maxAccountBytes, 3u << 20);
    EXPECT_EQ(o->chatHistoryBytes, 64u << 10);
    EXPECT_EQ(o->chatChannels, 5u);
    EXPECT_EQ(o->logSample, 1u);

    // These cover words, an unknown suffix, a suffix without digits, and well-formed sizes out of
    // range: 2G reads fine but exceeds the 1G an account may have.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--min-rate", "fast"}, "--min-rate takes"},
        {{"--min-rate", "2T"}, "--min-rate takes"},
        {{"--connections-per-address", "-1"}, "--connections-per-address takes"},
        {{"--body-memory", "512K"}, "at least 1M"},
        {{"--body-memory", "0"}, "at least 1M"},
        {{"--max-snapshot", "9M"}, "from 1K to 8M"},
        {{"--max-snapshot", "100"}, "from 1K to 8M"},
        {{"--max-snapshot", "M"}, "from 1K to 8M"},
        {{"--registrations-per-hour", "many"}, "--registrations-per-hour takes"},
        {{"--max-account-bytes", "2G"}, "from 1K to 1G"},
        {{"--chat-history-bytes", "1K"}, "at least 64K"},
        {{"--chat-channels", "0"}, "--chat-channels takes"},
        {{"--log-sample", "half"}, "--log-sample takes"},
    };
    for (const auto& [args, reason] : bad) {
        SCOPED_TRACE(testing::PrintToString(args));
        // The database comes first in each line, so the refusal must be about the limit under
        // test.
        std::vector<std::string> line = {"--db", "x"};
        line.insert(line.end(), args.begin(), args.end());
        EXPECT_FALSE(ServerOptions::parse(line, none, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

// The store's deadline and pool sizes: their defaults, and values as written.
TEST(ServerOptionsTest, StoreDeadlineAndPoolSizes) {
    const auto none = +[](const char*) -> const char* { return nullptr; };
    std::string error;
    // 64 threads is far from the expected 8 and 16, so a pool size computed from the thread count
    // would show.
    auto o = ServerOptions::parse({"--db", "x", "--threads", "64"}, none, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->storeDeadline, std::chrono::milliseconds(5000));
    EXPECT_EQ(o->readConnections, 8u) << "not derived from the threads";
    EXPECT_EQ(o->writeConnections, 4u);
    EXPECT_EQ(o->fetchConnections, 16u) << "not derived from the threads";
    // Seconds as text against milliseconds. "1.005" must give exactly 1005; in doubles 1.005 *
    // 1000 falls just below that, and cutting off the fraction would give 1004.
    const std::pair<const char*, long> deadlines[] = {{"1", 1000},   {"0.1", 100},    {"2.5", 2500},
                                                      {"0.25", 250}, {"600", 600000}, {"1.005", 1005}};
    for (const auto& [text, ms] : deadlines) {
        SCOPED_TRACE(text);
        o = ServerOptions::parse({"--db", "x", "--store-deadline", text}, none, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->storeDeadline.count(), ms);
    }
    o = ServerOptions::parse(
        {"--db", "x", "--read-connections", "3", "--write-connections=5", "--fetch-connections", "0"}, none,
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->readConnections, 3u);
    EXPECT_EQ(o->writeConnections, 5u);
    // Zero is a valid size for this pool, while --read-connections refuses it.
    EXPECT_EQ(o->fetchConnections, 0u);
}

}  // namespace
