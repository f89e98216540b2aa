// The crow's flight, chase, dive and attack on a small world, driven frame by frame.
#include "MobTestKit.h"

#include "entities/Crow.h"

#include <gtest/gtest.h>

using mobtest::MobWorld;

namespace
{
class CrowTest : public MobWorld
{
protected:
    CrowTest() : crow(list.Add<Crow>(10.0f, 20.0f)) {}

    void Perch()
    {
        crow->SetAnimationState(Crow::Perched);
        crow->onGround = true;
    }
    void Fly()
    {
        crow->onGround = false;
        crow->groundGraceTimer = -1.0f;
    }

    Crow* crow;
};

TEST_F(CrowTest, StartsFlyingAndNothingInTheWorldHurtsIt)
{
    EXPECT_EQ(crow->AnimationState(), Crow::Flying);
    EXPECT_FLOAT_EQ(crow->health, 100.0f);
    EXPECT_FLOAT_EQ(crow->body->GetGravityScale(), 0.0f);
    EXPECT_FALSE(crow->canBurn || crow->canDrown || crow->canBePoisoned);

    // In lava, then under water long enough to drown anything else.
    small.Set(10, 21, 0, BlockId::Lava);
    Run(1.0f);
    small.Set(10, 21, 0, BlockId::Water);
    crow->air = 0.0f;
    Run(2.0f);
    EXPECT_FLOAT_EQ(crow->health, 100.0f);
}

TEST_F(CrowTest, APerchedCrowTakesOffWhenThePlayerComesWithinTen)
{
    Perch();
    player.MoveTo(Near(*crow, -10.5f));
    list.Update(0.02f, view);
    EXPECT_EQ(crow->AnimationState(), Crow::Perched);

    player.MoveTo(Near(*crow, -9.5f));
    list.Update(0.02f, view);
    EXPECT_EQ(crow->AnimationState(), Crow::Flying);
    EXPECT_EQ(crow->facing, 1);
    EXPECT_FALSE(crow->onGround);
    EXPECT_NEAR(crow->body->GetLinearVelocity().y, 6.0f / crow->body->GetMass(), 1e-3f);
}

TEST_F(CrowTest, InTheAirItChasesUpToTwentyAndDivesWhenItsCoolDownIsOver)
{
    Fly();
    crow->diveCooldown = 1.0f;
    player.MoveTo(Near(*crow, 15.0f)); // right of it: beyond the 10-cell turn
    list.Update(0.02f, view);
    EXPECT_FLOAT_EQ(crow->detectRange, 20.0f);
    EXPECT_EQ(crow->facing, -1);
    EXPECT_FLOAT_EQ(crow->body->GetLinearVelocity().x, 500.0f / 60.0f); // its pace, whatever the frame

    // The cool-down runs out in flight: it stops and dives.
    Run(1.0f);
    EXPECT_EQ(crow->AnimationState(), Crow::Diving);
    const float mass = crow->body->GetMass();
    crow->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    list.Update(0.02f, view);
    EXPECT_TRUE(crow->diveLaunched);
    // Full speed would need far more than 20: the impulse is capped at 20.
    EXPECT_NEAR(crow->body->GetLinearVelocity().Length(), 20.0f / mass, 1e-3f);
    EXPECT_NEAR(crow->diveCooldown, 4.0f - 0.02f, 1e-4f);
}

TEST_F(CrowTest, ADiveAtAPointOnTheCrowAppliesNothingAndWaits)
{
    Fly();
    crow->SetAnimationState(Crow::Diving);
    crow->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    player.MoveTo(Near(*crow, 0.05f, 0.05f));
    list.Update(0.02f, view);
    EXPECT_FALSE(crow->diveLaunched);
    EXPECT_EQ(crow->AnimationState(), Crow::Diving);
    EXPECT_EQ(crow->body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
}

TEST_F(CrowTest, ALaunchedDiveHitsOnceThenEndsWhenItSlowsDown)
{
    Fly();
    crow->SetAnimationState(Crow::Diving);
    crow->diveLaunched = true;
    crow->body->SetLinearVelocity(b2Vec2(-5.0f, -5.0f));
    player.MoveTo(Near(*crow, 1.5f));
    list.Update(0.02f, view);
    list.Update(0.02f, view);
    ASSERT_EQ(player.hits.size(), 1u); // the second frame is within the 2 s cool-down
    EXPECT_FLOAT_EQ(player.hits[0], 40.0f);
    EXPECT_NEAR(crow->attackCooldown, 2.0f - 0.02f, 0.021f) << "two seconds to the next hit";
    EXPECT_EQ(crow->AnimationState(), Crow::Diving);

    // Slow on both axes, whichever way it flies: back to flying.
    crow->body->SetLinearVelocity(b2Vec2(-0.5f, -0.5f));
    list.Update(0.02f, view);
    EXPECT_EQ(crow->AnimationState(), Crow::Flying);
}

TEST_F(CrowTest, LandingFromADiveStopsIt)
{
    crow->SetAnimationState(Crow::Diving);
    crow->diveLaunched = true;
    crow->onGround = true;
    crow->body->SetLinearVelocity(b2Vec2(3.0f, -3.0f));
    list.Update(0.02f, view);
    EXPECT_EQ(crow->AnimationState(), Crow::Perched);
    EXPECT_FALSE(crow->diveLaunched);
    EXPECT_FLOAT_EQ(crow->diveCooldown, 4.0f - 0.02f);
}

TEST_F(CrowTest, DeathDropsAFeatherOnceAfterHalfASecond)
{
    crow->TakeHit(500.0f);
    list.Update(0.02f, view);
    EXPECT_EQ(crow->AnimationState(), Crow::Dying);
    EXPECT_EQ(crow->HealthLabel("Crow"), "Crow :\n 0/100");
    Run(0.4f);
    EXPECT_TRUE(Drops().empty());
    Run(1.5f);
    EXPECT_EQ(Drops(), std::vector<std::string>{"Feather"});
    EXPECT_EQ(player.rewards, 1);
    EXPECT_TRUE(small.world.Events().Empty()); // no tutorial step for a crow
}
} // namespace
