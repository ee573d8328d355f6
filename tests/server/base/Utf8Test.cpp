// The UTF-8 checks every reader of untrusted text relies on.

#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(Utf8Test, TellsWellFormedTextFromBytes) {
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
    EXPECT_EQ(utf8::length("жжж🎲"), 4u);
    EXPECT_EQ(utf8::prefix("жжж🎲", 2), "жж");
    EXPECT_TRUE(utf8::hasControl("a\tb"));
    EXPECT_FALSE(utf8::hasControl("a b ж"));
}

TEST(Utf8Test, FindsABadByteWhereverItStandsInALongText) {
    // Long ASCII runs are checked several bytes at a time: a NUL, a stray
    // byte or a cut sequence must be found at every place in such a run, and
    // a good sequence among ASCII must pass wherever it falls.
    const std::string plain(37, 'a');
    const std::vector<std::pair<std::string, bool>> inserts = {
        {std::string(1, '\0'), false}, {"\x80", false}, {"\xFF", false}, {"\xE2\x82", false},
        {"\xC3\x28", false},           {"\x7F", true},  {"ж", true},     {"🎲", true},
    };
    for (const auto& [insert, ok] : inserts) {
        for (std::size_t at = 0; at <= plain.size(); ++at) {
            std::string text = plain;
            text.insert(at, insert);
            SCOPED_TRACE(testing::PrintToString(insert) + " at " + std::to_string(at));
            EXPECT_EQ(utf8::valid(text), ok);
        }
    }
    std::string cut = plain + "\xF0\x9F\x8E";  // the last sequence ends early, after eight good bytes
    EXPECT_FALSE(utf8::valid(cut));
    cut += "\xB2";
    EXPECT_TRUE(utf8::valid(cut));
}

}  // namespace
