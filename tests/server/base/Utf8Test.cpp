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

}  // namespace
