// Redis replies as they arrive, and the --redis URL.

#include "RedisRelay.h"
#include "RespParser.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// A reply is parsed from whatever bytes have come so far: an empty result means wait for more, a
// value comes with the count of bytes it took, and malformed input throws.
TEST(RespParserTest, ReadsRepliesAsTheyArrive) {
    // Two replies back to back: an array of three holding a bulk string, an integer and a nested
    // array with a null, then an error reply.
    const std::string reply = "*3\r\n$8\r\npmessage\r\n:42\r\n*2\r\n+OK\r\n$-1\r\n-ERR wrong\r\n";
    std::size_t used = 0;
    // Any cut before the end of the first reply is incomplete, not an error.
    const std::size_t firstEnd = reply.find("-ERR");
    for (std::size_t cut = 0; cut < firstEnd; ++cut) {
        EXPECT_FALSE(RespParser::parse(std::string_view(reply).substr(0, cut), used)) << cut;
    }
    const auto first = RespParser::parse(reply, used);
    ASSERT_TRUE(first);
    // Only the first reply is consumed; the error's bytes stay for the next call.
    EXPECT_EQ(used, firstEnd);
    EXPECT_EQ(first->type, RespValue::Type::Array);
    ASSERT_EQ(first->items.size(), 3u);
    EXPECT_EQ(first->items[0].text, "pmessage");
    EXPECT_EQ(first->items[1].integer, 42);
    EXPECT_EQ(first->items[2].items[0].text, "OK");
    EXPECT_EQ(first->items[2].items[1].type, RespValue::Type::Null);
    // The view is cut with the old count before the call overwrites it, so one variable serves as
    // both offset and result.
    const auto second = RespParser::parse(std::string_view(reply).substr(used), used);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isError());
    EXPECT_EQ(second->text, "ERR wrong");

    // In order: an unknown type byte, a letter inside a number, four bytes where three were
    // announced, and an absurd array count, which must throw instead of waiting for elements.
    for (const std::string bad : {"?x\r\n", ":12a\r\n", "$3\r\nabcd\r\n", "*99999999999\r\n"}) {
        EXPECT_THROW(RespParser::parse(bad, used), RespParser::Error) << bad;
    }
    EXPECT_EQ(RespParser::command({"SET", "a b", ""}), "*3\r\n$3\r\nSET\r\n$3\r\na b\r\n$0\r\n\r\n");
}

TEST(RedisUrlTest, TakesHostAndPort) {
    std::string host;
    std::string port;
    std::string error;
    ASSERT_TRUE(RedisRelay::parseUrl("redis://127.0.0.1:6390", host, port, error));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, "6390");
    ASSERT_TRUE(RedisRelay::parseUrl("redis://cache.internal", host, port, error));
    // The port still held 6390 from the call before, so this also shows that the default is
    // written when the URL names none.
    EXPECT_EQ(port, "6379");
    ASSERT_TRUE(RedisRelay::parseUrl("redis://[::1]:7000/", host, port, error));
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, "7000");
    for (const char* bad :
         {"http://x:1", "redis://", "redis://user:pw@x:1", "redis://x:port", "redis://x:1/2"}) {
        EXPECT_FALSE(RedisRelay::parseUrl(bad, host, port, error)) << bad;
    }
}

}  // namespace
