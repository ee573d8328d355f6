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
