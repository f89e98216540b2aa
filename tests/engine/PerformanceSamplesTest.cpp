/*
 * Checks that performance samples stay capped at 100 on every add, and their average, even with
 * none.
 */
#include "engine/DebugToolRegistry.h"

#include <gtest/gtest.h>

using Torvane::PerformanceSamples;

TEST(PerformanceSamples, KeepsTheNewestHundred)
{
    PerformanceSamples p;
    for (int i = 0; i < 250; ++i)
    {
        p.Add(static_cast<float>(i));
        ASSERT_LE(p.samples.size(), 100u);
    }
    EXPECT_EQ(p.samples.size(), 100u);
    // Of 0 to 249 the oldest 150 are dropped; the rest average (150 + 249) / 2 = 199.5.
    EXPECT_EQ(p.samples.front(), 150.0f);
    EXPECT_EQ(p.samples.back(), 249.0f);
    EXPECT_FLOAT_EQ(p.Average(), 199.5f);
}

TEST(PerformanceSamples, AverageOfNothingIsZero)
{
    EXPECT_EQ(PerformanceSamples().Average(), 0.0f);
}
