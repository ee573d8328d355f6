// The server's readers of untrusted text: form bodies, UTF-8, snapshots,
// Redis replies, and its command line.

#include "FormFields.h"
#include "RedisRelay.h"
#include "RespParser.h"
#include "ServerOptions.h"
#include "SnapshotSummary.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Splitting comes before decoding: "k%26%3D" stays one value, "k&=". A bare "+" is a space, while
// "%2B" is a plus sign.
TEST(FormFieldsTest, DecodesWhatTheGameSends) {
    std::string error;
    const auto form =
        FormFields::parse("Id=AB%2B12&SaveFile=%7B%22a%22%3A1%7D+x&LastSeen=&Coins&&Key=k%26%3D", error);
    ASSERT_TRUE(form) << error;
    EXPECT_EQ(*form->find("Id"), "AB+12");
    EXPECT_EQ(*form->find("SaveFile"), "{\"a\":1} x");
    EXPECT_EQ(*form->find("LastSeen"), "");
    EXPECT_EQ(*form->find("Coins"), "");
    EXPECT_EQ(*form->find("Key"), "k&=");
    // An absent field is a null pointer, unlike LastSeen and Coins, which are present and empty.
    EXPECT_EQ(form->find("DonateTime"), nullptr);
    // Id, SaveFile, LastSeen, Coins and Key: the empty piece in "&&" is not a field.
    EXPECT_EQ(form->size(), 5u);
    EXPECT_TRUE(FormFields::parse("", error));
}

// The values hold the form's own delimiters, a line break, a percent sign and multi-byte text,
// which would break the body if written unescaped.
TEST(FormFieldsTest, EncodingReadsBackToTheSameFields) {
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"Id", "AB+12 &="},
        {"SaveFile", "{\"name2\":\"Вася 玩家\"}\r\n%"},
        {"LastSeen", ""},
        {"Key", "-_.~"}};
    const std::string body = FormFields::encode(fields);
    // The set has no "+", so the spaces in Id have to be escaped as well.
    EXPECT_EQ(body.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~%&="),
              std::string::npos)
        << body;
    std::string error;
    const auto form = FormFields::parse(body, error);
    ASSERT_TRUE(form) << error;
    ASSERT_EQ(form->size(), fields.size());
    for (const auto& [name, value] : fields) {
        EXPECT_EQ(*form->find(name), value) << name;
    }
}

TEST(FormFieldsTest, RefusesBrokenBodies) {
    // Each body maps to a part of the expected reason. "%FF" and "%00" are proper escapes whose
    // decoded bytes are refused, and the last SaveFile would decode to U+110000, one past the
    // Unicode range.
    const std::map<std::string, std::string> cases = {
        {"Id=%", "malformed"},           {"Id=%4", "malformed"},
        {"Id=%G1", "malformed"},         {"Id=a&Id=b", "given twice"},
        {"Id=%FF", "Id is not UTF-8"},   {"%FF=1", "field name"},
        {"Key=%00", "Key is not UTF-8"}, {"SaveFile=%F4%90%80%80", "not UTF-8"},
    };
    for (const auto& [body, reason] : cases) {
        SCOPED_TRACE(body);
        std::string error;
        EXPECT_FALSE(FormFields::parse(body, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    std::string many;
    // Runs to kMaxFields inclusive, giving one field too many. The names differ, so the refusal
    // cannot come from a repeated field.
    for (std::size_t i = 0; i <= FormFields::kMaxFields; ++i) {
        many += "f" + std::to_string(i) + "=1&";
    }
    std::string error;
    EXPECT_FALSE(FormFields::parse(many, error));
}

TEST(Utf8Test, TellsWellFormedTextFromBytes) {
    // The NUL case needs its explicit length: built from the literal alone, the string would end
    // at "a" and be valid.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"plain", true},
        {"Привет, 世界, 🎲", true},
        {"\xF4\x8F\xBF\xBF", true},       // U+10FFFF
        {std::string("a\0b", 3), false},  // NUL
        {"\xC3\x28", false},              // bad continuation
        {"\xC0\xAF", false},              // overlong "/"
        {"\xE0\x80\xAF", false},          // overlong
        {"\xED\xA0\x80", false},          // surrogate half
        {"\xF4\x90\x80\x80", false},      // beyond U+10FFFF
        {"\xE2\x82", false},              // cut short
        {"\x80", false},                  // lone continuation
        {"\xFF", false},
    };
    for (const auto& [text, ok] : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(utf8::valid(text), ok);
    }
    // Lengths and prefixes count code points, not bytes: the text is 3 * 2 + 4 = 10 bytes but 4
    // characters, and its prefix of 2 takes 4 bytes.
    EXPECT_EQ(utf8::length("жжж🎲"), 4u);
    EXPECT_EQ(utf8::prefix("жжж🎲", 2), "жж");
    EXPECT_TRUE(utf8::hasControl("a\tb"));
    EXPECT_FALSE(utf8::hasControl("a b ж"));
}

TEST(SnapshotSummaryTest, ReadsTheTopLevelRankExperienceAndName) {
    struct Case {
        std::string text;
        bool isSnapshot;
        std::int64_t rank;
        std::int64_t exp;
        std::string name;
    };
    // The first case has a nested rank of 99 and a "name" that must both lose to the top-level
    // rank and "name2". A value of the wrong type reads as 0 or an empty name, 2.9 is cut to 2,
    // and a rank beyond 64 bits is held at INT64_MAX. The last two cases show that a rank already
    // seen is dropped when the text turns out not to be one whole object.
    const std::vector<Case> cases = {
        {R"({"shopList":[{"rank":99,"name2":"inner"}],"rank":7,"exp":1500,"name":"DEVICE","name2":"Bob"})",
         true, 7, 1500, "Bob"},
        {R"({"rank":3})", true, 3, 0, ""},
        {R"({"rank":"3","exp":2.9,"name2":5})", true, 0, 2, ""},
        {R"({"rank":99999999999999999999})", true, INT64_MAX, 0, ""},
        {R"({"name2":"Вася","rank":-4})", true, -4, 0, "Вася"},
        {"Delete", false, 0, 0, ""},
        {"", false, 0, 0, ""},
        {"[1,2]", false, 0, 0, ""},
        {R"({"rank":5,"exp":1)", false, 0, 0, ""},
        {R"({"rank":5} trailing)", false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SnapshotSummary s = SnapshotSummary::read(c.text);
        EXPECT_EQ(s.isSnapshot, c.isSnapshot);
        EXPECT_EQ(s.rank, c.rank);
        EXPECT_EQ(s.exp, c.exp);
        EXPECT_EQ(s.name, c.name);
    }
}

TEST(RespParserTest, ReadsRepliesAsTheyArrive) {
    // Two replies back to back: an array holding a bulk string, an integer and a nested array with
    // a null, then an error reply.
    const std::string reply = "*3\r\n$8\r\npmessage\r\n:42\r\n*2\r\n+OK\r\n$-1\r\n-ERR wrong\r\n";
    std::size_t used = 0;
    // Any cut before the end of the first reply is incomplete, not an error.
    const std::size_t firstEnd = reply.find("-ERR");
    for (std::size_t cut = 0; cut < firstEnd; ++cut) {
        EXPECT_FALSE(RespParser::parse(std::string_view(reply).substr(0, cut), used)) << cut;
    }
    const auto first = RespParser::parse(reply, used);
    ASSERT_TRUE(first);
    // Only the first reply is consumed, 37 bytes here, so the caller can continue from that
    // offset.
    EXPECT_EQ(used, firstEnd);
    EXPECT_EQ(first->type, RespValue::Type::Array);
    ASSERT_EQ(first->items.size(), 3u);
    EXPECT_EQ(first->items[0].text, "pmessage");
    EXPECT_EQ(first->items[1].integer, 42);
    EXPECT_EQ(first->items[2].items[0].text, "OK");
    EXPECT_EQ(first->items[2].items[1].type, RespValue::Type::Null);
    // `used` is relative to the view passed in, which now starts at the second reply.
    const auto second = RespParser::parse(std::string_view(reply).substr(used), used);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isError());
    EXPECT_EQ(second->text, "ERR wrong");

    // These must throw instead of returning nothing, which would mean "wait for more bytes": an
    // unknown type byte, a non-digit in a number, a fourth byte where the line end is due after
    // three, and an oversized array count.
    for (const std::string bad : {"?x\r\n", ":12a\r\n", "$3\r\nabcd\r\n", "*99999999999\r\n"}) {
        EXPECT_THROW(RespParser::parse(bad, used), RespParser::Error) << bad;
    }
    // Arguments are framed by byte length, so the space in "a b" does not split it and the empty
    // argument still takes its "$0" and an empty line.
    EXPECT_EQ(RespParser::command({"SET", "a b", ""}), "*3\r\n$3\r\nSET\r\n$3\r\na b\r\n$0\r\n\r\n");
}

TEST(ServerOptionsTest, FlagsWinOverTheEnvironment) {
    // Static, so that the lambda below can use it without a capture and still convert to a plain
    // function pointer; the strings it returns also stay alive.
    static const std::map<std::string, std::string> env = {{"VAULT_DB", "/env/db.sqlite"},
                                                           {"VAULT_LISTEN", "0.0.0.0:9000"},
                                                           {"VAULT_REDIS", "redis://10.0.0.5:6380"}};
    const auto lookup = +[](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    std::string error;
    // Covers both spellings, "--name value" and "--name=value". The listen address is in both
    // sources and the flag wins; db and redis come from the environment alone.
    auto o = ServerOptions::parse({"--listen", "[::1]:8480", "--data=/srv/data"}, lookup, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->listen, "[::1]:8480");
    EXPECT_EQ(o->db, "/env/db.sqlite");
    EXPECT_EQ(o->data, "/srv/data");
    EXPECT_EQ(o->redis, "redis://10.0.0.5:6380");
    std::string host;
    unsigned short port = 0;
    ASSERT_TRUE(ServerOptions::splitListen(o->listen, host, port, error));
    // The brackets only keep the address's colons apart from the port's, and are not part of the
    // host.
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, 8480);

    // Command words come first and a flag may follow them; here --db overrides VAULT_DB.
    o = ServerOptions::parse({"promo", "set", "015", "SPRING", "--db", "x.sqlite"}, lookup, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, ServerOptions::Command::PromoSet);
    EXPECT_EQ(o->slot, "015");
    EXPECT_EQ(o->db, "x.sqlite");

    // An empty environment, so VAULT_DB cannot supply the database the first case leaves out.
    const auto none = +[](const char*) -> const char* { return nullptr; };
    // Cases about another fault pass a database, so that its absence is not what gets reported.
    // 70000 is above 65535, the highest port.
    const std::map<std::vector<std::string>, std::string> bad = {
        {{}, "no database"},
        {{"--db", "x", "--listen", "nowhere"}, "--listen"},
        {{"--db", "x", "--listen", "1.2.3.4:70000"}, "bad port"},
        {{"--db", "x", "--threads", "0"}, "--threads"},
        {{"--db", "x", "--frobnicate", "1"}, "unknown option"},
        {{"--db"}, "needs a value"},
        {{"--db", "x", "promo", "drop"}, "usage"},
    };
    for (const auto& [args, reason] : bad) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_FALSE(ServerOptions::parse(args, none, error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(RedisUrlTest, TakesHostAndPort) {
    std::string host;
    std::string port;
    std::string error;
    ASSERT_TRUE(RedisRelay::parseUrl("redis://127.0.0.1:6390", host, port, error));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, "6390");
    ASSERT_TRUE(RedisRelay::parseUrl("redis://cache.internal", host, port, error));
    // Without a port in the URL, the usual Redis port is filled in.
    EXPECT_EQ(port, "6379");
    // A lone trailing slash is accepted, whereas "/2" below is refused.
    ASSERT_TRUE(RedisRelay::parseUrl("redis://[::1]:7000/", host, port, error));
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, "7000");
    for (const char* bad :
         {"http://x:1", "redis://", "redis://user:pw@x:1", "redis://x:port", "redis://x:1/2"}) {
        EXPECT_FALSE(RedisRelay::parseUrl(bad, host, port, error)) << bad;
    }
}

}  // namespace
