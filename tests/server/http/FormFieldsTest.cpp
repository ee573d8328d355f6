// Form bodies as the game sends them, and as nothing proper would.

#include "FormFields.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Checks that form bodies decode to the right fields, that encoded fields decode to themselves,
// and that broken bodies are refused with a reason. Parsing gives a form on success and otherwise
// leaves its reason in the caller's error string. Looking up a name gives a pointer, null when the
// body never held that name, so a missing field stays distinct from an empty one.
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
    EXPECT_EQ(form->find("DonateTime"), nullptr);
    // Coins counts although it has no equals sign, and the gap in && adds nothing: Id, SaveFile,
    // LastSeen, Coins and Key make 5.
    EXPECT_EQ(form->size(), 5u);
    EXPECT_TRUE(FormFields::parse("", error));
}

TEST(FormFieldsTest, EncodingReadsBackToTheSameFields) {
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"Id", "AB+12 &="},
        {"SaveFile", "{\"name2\":\"Вася 玩家\"}\r\n%"},
        {"LastSeen", ""},
        {"Key", "-_.~"},
        {"Long", [] {
             // A snapshot's size: escapes, spaces and plain runs of every length.
             std::string v;
             for (int i = 0; v.size() < 9000; ++i) {
                 v += std::string(static_cast<std::size_t>(i % 13), static_cast<char>('a' + i % 26));
                 v += i % 3 == 0 ? "{\"ж\": 1}+" : i % 3 == 1 ? " %" : "&=🎲";
             }
             return v;
         }()}};
    const std::string body = FormFields::encode(fields);
    // The plus sign is not in the set, so a space must come out as an escape, although parse also
    // reads a plus as a space.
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
    // %F4%90%80%80 has the shape of a four-byte sequence but stands for U+110000, one past the
    // last code point, U+10FFFF.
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
    // The <= makes kMaxFields + 1 fields, one over the limit.
    for (std::size_t i = 0; i <= FormFields::kMaxFields; ++i) {
        many += "f" + std::to_string(i) + "=1&";
    }
    std::string error;
    EXPECT_FALSE(FormFields::parse(many, error));
}

}  // namespace
