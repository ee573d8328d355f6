// What the leaderboard reads of a save snapshot, read tolerantly.

#include "SnapshotSummary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(SnapshotSummaryTest, ReadsTheTopLevelRankExperienceAndName) {
    struct Case {
        std::string text;
        bool isSnapshot;
        std::int64_t rank;
        std::int64_t exp;
        std::string name;
    };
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
        // Keys and names as JSON writes them: escaped, a byte order mark first, a NUL after the end.
        {R"({"r\u0061nk":6,"name\u0032":"B\u00f6b\ud83d\ude00","exp":-9223372036854775809})", true, 6,
         INT64_MIN, "Böb😀"},
        {"\xEF\xBB\xBF {\"rank\":2}\n", true, 2, 0, ""},
        {std::string("{\"rank\":2}\0{", 12), true, 2, 0, ""},
        {"\xEF\xBB{\"rank\":2}", false, 0, 0, ""},
        // The last of a repeated key counts; values of another kind change nothing.
        {R"({"rank":1,"rank":4,"rank":null,"exp":1e2,"exp":[3],"name2":"a","name2":"b"})", true, 4, 100, "b"},
        // Anything in the text that is not JSON makes it no snapshot, however deep.
        {R"({"shopList":[{"knifePrice":1e400}],"rank":5})", false, 0, 0, ""},
        {R"({"shopList":[{"weapName":"\udc00"}],"rank":5})", false, 0, 0, ""},
        {"{\"shopList\":[\"\xC0\xAF\"],\"rank\":5}", false, 0, 0, ""},
        {"{\"name2\":\"tab\there\"}", false, 0, 0, ""},
        {R"({"shopList":[01],"rank":5})", false, 0, 0, ""},
        {R"({"shopList":[1,],"rank":5})", false, 0, 0, ""},
        {R"({"rank":5,})", false, 0, 0, ""},
        {R"({"rank":tru})", false, 0, 0, ""},
        {R"({"rank" 5})", false, 0, 0, ""},
        {R"({"rank":-})", false, 0, 0, ""},
        {R"({"rank":1.})", false, 0, 0, ""},
        {R"({"a":{"b":[{"c":[]}]}})", true, 0, 0, ""},
        {std::string(5000, '[') + std::string(5000, ']'), false, 0, 0, ""},
        {"{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + ",\"rank\":9}", true, 9, 0, ""},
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

}  // namespace
