// The slime's (and the fenrir's) state machine on a small world, driven frame by frame.
#include "MobTestKit.h"

#include "entities/EffectParticles.h"
#include "entities/Fenrir.h"
#include "entities/ParticleEmitter.h"
#include "entities/Slime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

using mobtest::MobWorld;

namespace
{
class SlimeTest : public MobWorld
{
protected:
    // The biome is written to the chunk before the slime is added, because the slime takes its
    // colour from it when it spawns. The returned pointer is good until the list drops the slime;
    // a test that outlasts its death has to keep the id instead.
    Slime* Spawn(int32_t biome = 6)
    {
        small.world.GetChunk(0, 0)->biome = biome;
        return list.Add<Slime>(10.0f, 20.0f);
    }
};

TEST_F(SlimeTest, ColourAndResistancesFollowTheSpawnBiome)
{
    struct Case
    {
        int32_t biome;
        bool green, red, burns, drowns;
    };
    // Biomes 13 and 14 give green, 7, 15 and 16 red, and the rest of the table blue, with both
    // flags false. Red slimes drown and do not burn; green and blue ones the reverse.
    const Case cases[] = {
        {6, false, false, true, false},  {7, false, true, false, true},   {13, true, false, true, false},
        {14, true, false, true, false},  {15, false, true, false, true},  {16, false, true, false, true},
        {12, false, false, true, false}, {17, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.biome);
        const Slime* slime = Spawn(c.biome);
        EXPECT_EQ(slime->green, c.green);
        EXPECT_EQ(slime->red, c.red);
        EXPECT_EQ(slime->canBurn, c.burns);
        EXPECT_EQ(slime->canDrown, c.drowns);
        EXPECT_FALSE(slime->canBePoisoned);
        EXPECT_FLOAT_EQ(slime->health, 200.0f);
    }
    // Where no chunk exists the slime is blue.
    const Slime* outside = list.Add<Slime>(600.0f, 20.0f);
    EXPECT_FALSE(outside->green || outside->red);
    EXPECT_TRUE(outside->canBurn);
}

TEST_F(SlimeTest, ItWalksTowardsAPlayerWithinTenCells)
{
    Slime* slime = Spawn();
    player.MoveTo(Near(*slime, -6.0f)); // to its left
    list.Update(0.02f, view);
    // Facing 1 means left, the opposite sign to the velocity checked below.
    EXPECT_EQ(slime->facing, 1);
    EXPECT_EQ(slime->AnimationState(), Slime::Walk);
    EXPECT_FLOAT_EQ(slime->body->GetLinearVelocity().x, -100.0f / 60.0f); // its pace, whatever the frame

    // Beyond 10 cells it no longer follows.
    player.MoveTo(Near(*slime, 12.0f));
    // A running timer and direction 0 keep the wandering from choosing a heading of its own. Had
    // the slime still followed the player, now on its right, its facing would have turned to -1.
    slime->wanderTimer = 5.0f;
    slime->wanderDirection = 0;
    list.Update(0.02f, view);
    EXPECT_EQ(slime->facing, 1);
}

TEST_F(SlimeTest, ItLeapsOnceOnTheSecondWindUpFrameAndNotWhileCoolingDown)
{
    Slime* slime = Spawn();
    slime->jumpCooldown = 1.0f;
    // Two cells away is close enough to leap, so the cool-down alone holds the slime back in the
    // first update.
    player.MoveTo(Near(*slime, -2.0f, 1.0f));
    list.Update(0.02f, view);
    EXPECT_EQ(slime->AnimationState(), Slime::Walk); // still cooling down

    slime->jumpCooldown = 0.0f;
    list.Update(0.02f, view);
    ASSERT_EQ(slime->AnimationState(), Slime::WindUp);
    // Clears the walking speed, so the velocity read after the leap comes from the leap alone.
    slime->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    const float mass = slime->body->GetMass();

    // Frames of 0.2 s come every 0.21 s: frame 1 after the first step, then the leap.
    list.Update(0.21f, view);
    list.Update(0.02f, view);
    ASSERT_TRUE(slime->hasJumped);
    const b2Vec2 v = slime->body->GetLinearVelocity();
    // The sideways impulse is the distance to the player times 4, so the speed is -8 divided by
    // the mass. The upward speed checked next is (12.5 + 1) * 0.5 = 6.75.
    EXPECT_NEAR(v.x, -2.0f * 4.0f / mass, 1e-3f);
    EXPECT_NEAR(v.y, (25.0f * 0.5f + 1.0f) * 0.5f, 1e-3f);
    // The leap sets two seconds, and the same update already takes its 0.02 s off.
    EXPECT_NEAR(slime->jumpCooldown, 2.0f - 0.02f, 1e-4f);
    EXPECT_FALSE(slime->onGround);

    // Still on frame 1 for a while: no second impulse.
    list.Update(0.02f, view);
    EXPECT_EQ(slime->body->GetLinearVelocity(), v);
}

TEST_F(SlimeTest, ContactHitsOnlyWithinReachAndBringsTheColoursEffect)
{
    // The attack is called directly, without an update, so distance and colour alone decide the
    // outcome: 1.0 cell is within reach and 1.6 is not.
    Slime* green = Spawn(13);
    player.MoveTo(Near(*green, 1.0f));
    green->ContactAttack();
    ASSERT_EQ(player.hits.size(), 1u);
    EXPECT_FLOAT_EQ(player.hits[0], 15.0f);
    EXPECT_EQ(player.poisons, 1);

    // Out of reach nothing happens, not even the poison.
    player.MoveTo(Near(*green, 1.6f));
    green->ContactAttack();
    EXPECT_EQ(player.hits.size(), 1u);
    EXPECT_EQ(player.poisons, 1);

    Slime* red = Spawn(7);
    player.MoveTo(Near(*red, 0.5f));
    red->ContactAttack();
    EXPECT_EQ(player.fires, 1);
    Slime* blue = Spawn(6);
    player.MoveTo(Near(*blue, 0.5f));
    blue->ContactAttack();
    EXPECT_EQ(player.hits.size(), 3u);
    // One fire and one poison in total, so the blue slime's hit brought neither.
    EXPECT_EQ(player.fires + player.poisons, 2);
}

TEST_F(SlimeTest, LandingEndsInIdleWithTheTwoSecondCoolDown)
{
    Slime* slime = Spawn();
    slime->SetAnimationState(Slime::Airborne);
    // The body starts as a sensor, so the check after landing shows that landing makes it solid
    // again.
    slime->SetSensor(true);
    list.Update(0.02f, view); // on the ground: lands
    EXPECT_EQ(slime->AnimationState(), Slime::Landing);
    EXPECT_FALSE(slime->body->GetFixtureList()->IsSensor());
    float landed = 0.0f;
    // The limit of 2 s ends the loop if the slime stays in its landing state, so the test fails
    // instead of hanging.
    while (slime->AnimationState() == Slime::Landing && landed < 2.0f)
    {
        list.Update(0.02f, view);
        landed += 0.02f;
    }
    // Three frames of 0.2 s, then idle with the cool-down (less this frame's time).
    EXPECT_NEAR(landed, 0.44f, 0.03f);
    EXPECT_EQ(slime->AnimationState(), Slime::Idle);
    EXPECT_NEAR(slime->jumpCooldown, 2.0f - 0.02f, 1e-4f);
}

TEST_F(SlimeTest, OffTheGroundItIsAirborne)
{
    Slime* slime = Spawn();
    slime->onGround = false;
    // A negative grace time has run out. Both values are set so that no remainder of it can still
    // count the slime as grounded.
    slime->groundGraceTimer = -1.0f;
    list.Update(0.02f, view);
    EXPECT_EQ(slime->AnimationState(), Slime::Airborne);
}

TEST_F(SlimeTest, AWanderingSlimeTurnsAtAWall)
{
    Slime* slime = Spawn();
    slime->wanderTimer = 5.0f;
    slime->wanderDirection = 1;
    slime->facing = -1;
    // A wandering slime with no sideways speed takes itself for blocked. It turns within the same
    // update: direction 1 becomes -1, and facing, which has the opposite sign, goes from -1 to 1.
    slime->body->SetLinearVelocity(b2Vec2(0.0f, 0.0f)); // blocked
    list.Update(0.02f, view);
    EXPECT_EQ(slime->wanderDirection, -1);
    EXPECT_EQ(slime->facing, 1);
    EXPECT_FLOAT_EQ(slime->body->GetLinearVelocity().x, -100.0f / 60.0f); // its pace, whatever the frame
}

TEST_F(SlimeTest, DeathDropsTheLootAndRewardsExactlyOnce)
{
    Slime* slime = Spawn();
    // Kept because the slime is removed during the run below, after which its pointer must not be
    // used.
    const EntityId id = slime->Id();
    // Counted with the slime's body present and before the first update, as the sum at the end of
    // the test assumes.
    const int before = Physics().GetBodyCount();
    slime->TakeHit(1000.0f);
    list.Update(0.02f, view);
    EXPECT_EQ(slime->AnimationState(), Slime::Dying);
    // 1000 damage against 200 health shows as 0, not as a negative number.
    EXPECT_EQ(slime->HealthLabel("Slime"), "Slime :\n 0/200");

    Run(2.0f, 0.05f);
    EXPECT_EQ(list.Find(id), nullptr);
    auto drops = Drops();
    // Sorted so that the order in which the loot was dropped does not matter.
    std::sort(drops.begin(), drops.end());
    EXPECT_EQ(drops, (std::vector<std::string>{"Gel", "Skull"}));
    EXPECT_EQ(player.rewards, 1);
    EXPECT_GE(player.xp, 5);
    EXPECT_LE(player.xp, 9);
    size_t clouds = 0;
    // typeid matches the exact class, so a class derived from DeathParticle would not be counted.
    for (const auto& p : small.world.GetParticles().Particles())
        if (typeid(*p) == typeid(DeathParticle)) ++clouds;
    EXPECT_EQ(clouds, 10u);
    const auto events = small.world.Events().Take();
    ASSERT_EQ(events.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<events::MobKilled>(events[0]));
    EXPECT_EQ(std::get<events::MobKilled>(events[0]).type, EntityType::Slime);
    // The slime's body is gone; the two drops have theirs.
    EXPECT_EQ(Physics().GetBodyCount(), before - 1 + 2 + static_cast<int>(list.BlockColliders().size()));
}

// Hit, poison and colour work as for a slime, but death leaves no trace in the list, the rewards,
// the events or the particles.
TEST_F(SlimeTest, AFenrirFadesWithoutLootRewardOrTutorial)
{
    small.world.GetChunk(0, 0)->biome = 13;
    Fenrir* fenrir = list.Add<Fenrir>(10.0f, 20.0f);
    EXPECT_EQ(fenrir->type, EntityType::Fenrir);
    EXPECT_TRUE(fenrir->green);
    EXPECT_EQ(fenrir->HealthLabel("Slime"), "Slime :\n 200/200");
    EXPECT_FALSE(fenrir->Contains(fenrir->sprite.getPosition()));

    player.MoveTo(Near(*fenrir, 1.0f));
    fenrir->ContactAttack();
    EXPECT_EQ(player.poisons, 1);

    fenrir->TakeHit(1000.0f);
    Run(2.0f, 0.05f);
    // Dropped items would be entities of this same list, so an empty list shows both that the
    // fenrir is gone and that it left no loot.
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(player.rewards, 0);
    EXPECT_TRUE(small.world.Events().Empty());
    EXPECT_TRUE(small.world.GetParticles().Empty());
}

TEST_F(SlimeTest, DyingBodiesAndTheListsBodiesLeaveNothingBehind)
{
    // Taken before the inner list exists. That list goes at the end of the block, so the last
    // check finds out whether its destructor gives back the four remaining bodies and whatever
    // colliders the update made.
    const int baseline = Physics().GetBodyCount();
    {
        EntityList entities(small.world);
        for (int i = 0; i < 5; ++i)
            entities.Add<Slime>(5.0f + i, 20.0f);
        EXPECT_EQ(Physics().GetBodyCount(), baseline + 5);
        // Killed outright (as streaming does with mobs of a chunk that unloads).
        entities.Entities()[0]->alive = false;
        // Clearing `alive` skips the dying animation: one update removes the entity, where a
        // killing hit first leads to the Dying state.
        entities.Update(0.02f, view);
        EXPECT_EQ(entities.Size(), 4u);
    }
    EXPECT_EQ(Physics().GetBodyCount(), baseline);
}
} // namespace
