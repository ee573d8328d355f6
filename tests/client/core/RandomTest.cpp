/*
 * Checks the random source by seeding it or queueing forced values, then drawing ranges. Integer
 * ranges exclude their upper end, while float ranges may include it.
 */
#include "core/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(RandomTest, ForcedDrawsComeFirstInOrderThenTheSourceResumes) {
    platform::Random r;
    r.seed(7);
    r.forceInts({5, 0, 999});
    r.forceFloats({3.25f});
    EXPECT_EQ(r.range(0, 1000), 5);
    EXPECT_EQ(r.range(0, 1000), 0);
    // Forced floats queue apart from ints: this draw leaves 999 for the next int.
    EXPECT_FLOAT_EQ(r.range(3.0f, 3.5f), 3.25f);
    EXPECT_EQ(r.range(0, 1000), 999);
    EXPECT_EQ(r.forcedIntsLeft(), 0);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(r.range(0, 1000));
    // 200 draws from 1000 values give about 181 distinct ones, so 150 leaves room for repeats.
    EXPECT_GT(seen.size(), 150u) << "the real source is back";
}

TEST(RandomTest, IntegerDrawsNeverReachTheUpperBound) {
    platform::Random r;
    r.seed(11);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(r.range(0, 1), 0);
    EXPECT_EQ(r.range(4, 4), 4) << "an empty range gives its lower end";
}

TEST(RandomTest, FloatDrawsStayWithinBothEnds) {
    platform::Random r;
    r.seed(3);
    float lo = 10, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.range(3.0f, 3.5f);
        ASSERT_GE(v, 3.0f);
        ASSERT_LE(v, 3.5f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // Each outer 0.01 is a fiftieth of the range, about 400 of the 20000 draws.
    EXPECT_LT(lo, 3.01f);
    EXPECT_GT(hi, 3.49f);
}

// Forced values are clamped, not wrapped: 12 becomes 9, the highest int below 10, and -3 becomes
// 0.
TEST(RandomTest, ForcedValueOutsideTheRangeIsKeptIn) {
    platform::Random r;
    r.forceInts({12, -3});
    EXPECT_EQ(r.range(0, 10), 9);
    EXPECT_EQ(r.range(0, 10), 0);
}

}  // namespace
