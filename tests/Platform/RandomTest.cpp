/*
 * Checks the seeded generator: equal seeds repeat a sequence, integer ranges leave out the upper
 * bound, and real ranges stay within both bounds.
 */
#include "Platform/Random.h"

#include <gtest/gtest.h>

#include <set>

using game::platform::Random;

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
    Random a(1234), b(1234), c(1235);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Two seeds may agree on single draws, so one difference in the hundred is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
    a.Seed(99);
    b.Seed(99);
    EXPECT_EQ(a.Range(0.0f, 1.0f), b.Range(0.0f, 1.0f));
}

TEST(Random, IntegerRangesExcludeTheUpperBoundAndReachEveryOtherValue) {
    Random random(7);
    std::set<int> seen;
    // With seven possible values, 2000 draws make a missing one very unlikely, and the fixed seed
    // keeps the outcome the same on each run.
    for (int i = 0; i < 2000; ++i) {
        int x = random.Range(-3, 4);
        ASSERT_GE(x, -3);
        ASSERT_LT(x, 4);
        seen.insert(x);
    }
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    // The full span of int does not overflow.
    for (int i = 0; i < 100; ++i) random.Range(INT32_MIN, INT32_MAX);
}

TEST(Random, RealRangesStayInsideBothBoundsWhicheverIsLarger) {
    Random random(11);
    for (int i = 0; i < 2000; ++i) {
        float f = random.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
        float g = random.Range(1.0f, -1.0f);
        ASSERT_GE(g, -1.0f);
        ASSERT_LE(g, 1.0f);
        double d = random.Range(-0.5, 0.5);
        ASSERT_GE(d, -0.5);
        ASSERT_LE(d, 0.5);
    }
    EXPECT_EQ(random.Range(4.0f, 4.0f), 4.0f);
}

}  // namespace
