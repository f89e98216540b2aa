/*
 * Checks a timed run from a start to a target value. Update moves `progress` in a straight line at
 * `speed` and stops it at the target, while `value` is the same run bent by the easing curve.
 * Reverse swaps the two ends and starts again from the new start, keeping the speed.
 */
#include "engine/Tween.h"
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using Torvane::Tween;

TEST(Tween, LinearRunStepsAndClampsAtTheTarget)
{
    Tween t(0, 0.0f, 10.0f, 1.0f);
    EXPECT_FLOAT_EQ(t.speed, 10.0f);
    EXPECT_TRUE(t.increasing);
    EXPECT_FALSE(t.IsFinished());

    const struct
    {
        float dt;
        float expected;
    } steps[] = {{0.3f, 3.0f}, {0.0f, 3.0f}, {1.0f, 10.0f}, {5.0f, 10.0f}};
    // The steps add up on one tween: 0.3 s gives 3, a step of 0 changes nothing, and 1 s more
    // would reach 13 but stops at 10.
    for (const auto& s : steps)
    {
        t.Update(s.dt);
        EXPECT_FLOAT_EQ(t.progress, s.expected) << "dt " << s.dt;
        EXPECT_FLOAT_EQ(t.value, s.expected) << "dt " << s.dt;
    }
    EXPECT_TRUE(t.IsFinished());
}

TEST(Tween, DecreasingRunNeverPassesTheTarget)
{
    for (float dt : {0.01f, 0.1f, 0.3f, 10.0f})
    {
        Tween t(Torvane::OutCirc, 1.25f, 1.0f, 0.25f);
        EXPECT_FALSE(t.increasing);
        // Even the smallest step finishes: 50 * 0.01 s is twice the 0.25 s run.
        for (int i = 0; i < 50; ++i)
        {
            t.Update(dt);
            EXPECT_GE(t.progress, 1.0f);
            EXPECT_GE(t.value, 1.0f - 1e-6f);
        }
        EXPECT_TRUE(t.IsFinished());
        EXPECT_FLOAT_EQ(t.value, 1.0f);
    }
}

TEST(Tween, ReverseRestartsFromTheFarEnd)
{
    Tween t(Torvane::OutCirc, 1.0f, 1.25f, 0.25f);
    t.Update(1.0f);
    ASSERT_TRUE(t.IsFinished());
    const float speed = t.speed;
    t.Reverse();
    EXPECT_FLOAT_EQ(t.start, 1.25f);
    EXPECT_FLOAT_EQ(t.target, 1.0f);
    EXPECT_FLOAT_EQ(t.progress, 1.25f);
    EXPECT_FLOAT_EQ(t.value, 1.25f);
    EXPECT_FALSE(t.increasing);
    EXPECT_FLOAT_EQ(t.speed, speed);

    // Reversing half-way jumps to the far end instead of turning around on the spot.
    t.Update(0.1f);
    ASSERT_FALSE(t.IsFinished());
    t.Reverse();
    EXPECT_FLOAT_EQ(t.progress, 1.0f);
    EXPECT_FLOAT_EQ(t.value, 1.0f);
}

TEST(Tween, EasedValueFollowsTheCurve)
{
    Tween t(Torvane::OutCirc, 1.0f, 1.25f, 0.25f);
    t.Update(0.1f); // ratio 0.4
    EXPECT_NEAR(t.value, 1.0f + 0.25f * Torvane::Easing::Apply(0.4f, Torvane::OutCirc), 1e-5f);
    t.Update(1.0f);
    EXPECT_EQ(t.value, 1.25f); // a finished eased run lands exactly on the target
}

TEST(Tween, ZeroFilledTweenIsFinished)
{
    Tween t;
    EXPECT_TRUE(t.IsFinished());
    t.Update(0.5f);
    EXPECT_EQ(t.value, 0.0f);
}

TEST(Tween, NoDistanceOrNoDurationNeverGivesNaN)
{
    // Plain arithmetic would give NaN here: no distance over no time is 0 / 0, and a distance over
    // no time is an infinite speed, which a step of 0 turns into NaN. That is why the steps below
    // begin with 0.
    const struct
    {
        float start, target, duration;
    } cases[] = {{2.0f, 2.0f, 0.25f}, {2.0f, 2.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, {5.0f, 0.0f, -1.0f}};
    for (const auto& c : cases)
        for (uint32_t kind : {0u, 1u, 11u, 25u, 30u})
        {
            Tween t(kind, c.start, c.target, c.duration);
            EXPECT_FALSE(std::isnan(t.speed));
            for (float dt : {0.0f, 0.1f, 1.0f})
            {
                t.Update(dt);
                EXPECT_FALSE(std::isnan(t.value)) << kind;
                EXPECT_FALSE(std::isnan(t.progress)) << kind;
            }
            EXPECT_TRUE(t.IsFinished()) << kind;
            EXPECT_EQ(t.value, c.target) << kind;
        }
}
