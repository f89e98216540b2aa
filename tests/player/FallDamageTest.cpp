// A hard landing costs one point for every 0.182 units per second of falling speed beyond 16.8,
// softened by the fall skill and ignored with a fall-proof necklace.
#include "PlayerTestKit.h"

#include <gtest/gtest.h>

using playertest::PlayerWorld;

TEST(FallDamage, PointsFollowTheLandingSpeed)
{
    struct Case
    {
        float height;    // cells above standing height
        float reduction; // the fall skill's share taken off
    };
    const Case cases[] = {{6.0f, 0.0f}, {8.0f, 0.0f}, {12.0f, 0.0f}, {20.0f, 0.0f}, {30.0f, 0.0f},
                          {12.0f, 0.5f}, {20.0f, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.height << " cells, reduction " << c.reduction);
        PlayerWorld w;
        playertest::ChangeSkills(w.player, [&](PlayerSkills& s) { s.fallDamageReduction = c.reduction; });
        playertest::ChangeSkills(w.player, [&](PlayerSkills& s) { s.hpBonus = 900; }); // no fall here is fatal
        w.player.Vitals().SetHealth(1000.0f);
        w.Start(40.0f, c.height);
        float speed = 0.0f;  // the falling speed the landing frame starts from
        float health = 0.0f; // and the health
        for (int frames = 0; frames < 300 && !w.player.landed; ++frames)
        {
            speed = w.player.lastVerticalSpeed;
            health = w.player.Health();
            w.Frame();
        }
        ASSERT_TRUE(w.player.landed);
        ASSERT_LT(speed, -16.8f);
        int points = static_cast<int>((speed + 16.8f) / -18.2f * 100.0f);
        if (points < 2) points = 1;
        // The landing frame's regeneration is a small fraction of a point.
        EXPECT_NEAR(health - w.player.Health(), (1.0f - c.reduction) * static_cast<float>(points), 0.1f);
    }
}
