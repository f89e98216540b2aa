// The rule bosses, their hands and anchored particles follow a point by: the step grows with the
// distance, and however long a frame is, it never carries the follower past the point.
#include "entities/BossParts.h"

#include <gtest/gtest.h>

#include <box2d/b2_math.h>

TEST(FollowRule, AtFullSpeedAFrameMovesByTheRulesStep)
{
    // 30 cells away, multiplier 1: k = (min(30 / 12, 5) + 1) = 3.5, so a 60th of a second moves
    // 3.5 / 60 of the way.
    const b2Vec2 p(0.0f, 0.0f), t(30.0f, 0.0f);
    const b2Vec2 next = boss::FollowStep(p, t, 30.0f, 1.0f, 1.0f / 60.0f);
    EXPECT_NEAR(next.x, 30.0f * 3.5f / 60.0f, 1e-4f);
    EXPECT_EQ(next.y, 0.0f);
}

TEST(FollowRule, LongFramesNeverCarryTheFollowerPastItsPoint)
{
    struct Case
    {
        float multiplier;
        float dt;
    };
    // The hands of the last boss follow with 5, its body with 3; two frames a second and slower.
    for (const Case c : {Case{1.0f, 0.5f}, Case{3.0f, 0.5f}, Case{5.0f, 0.5f}, Case{5.0f, 2.0f}})
    {
        const b2Vec2 t(40.0f, -12.0f);
        b2Vec2 p(0.0f, 0.0f);
        float before = (t - p).Length();
        for (int frame = 0; frame < 20; ++frame)
        {
            p = boss::FollowStep(p, t, (t - p).Length(), c.multiplier, c.dt);
            const float now = (t - p).Length();
            EXPECT_LE(now, before + 1e-4f) << "multiplier " << c.multiplier << " dt " << c.dt << " frame " << frame;
            EXPECT_LE(p.x, t.x + 1e-4f) << "past the point, multiplier " << c.multiplier << " dt " << c.dt;
            before = now;
        }
        EXPECT_NEAR(p.x, t.x, 1e-3f);
        EXPECT_NEAR(p.y, t.y, 1e-3f);
    }
}
