// The environment and status effects mobs share, run with a fixed frame time as the clock.
#include "EntityTestKit.h"

#include "entities/EffectParticles.h"
#include "entities/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <typeinfo>

using entitytest::EntityWorld;
using entitytest::Probe;

namespace
{
constexpr float kFrame = 0.01f;

// A probe at cell (10, 20) of a loaded, empty chunk (its body at (10.5, -20.5), inside that cell).
class EntityEffectsTest : public EntityWorld
{
protected:
    EntityEffectsTest()
    {
        small.Load(0, 0);
        probe = list.Add<Probe>(10.5f, 20.5f);
        probe->health = 1000.0f;
    }

    void Fill(uint16_t id) { small.Set(10, 20, 0, id); }

    // Runs environment then effects for `seconds` of frames; returns the health lost.
    float Run(float seconds)
    {
        const float before = probe->health;
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i)
        {
            probe->UpdateEnvironment(kFrame);
            probe->UpdateEffects(kFrame);
        }
        return before - probe->health;
    }

    template <class T> size_t ParticlesOf()
    {
        size_t n = 0;
        for (const auto& p : small.world.GetParticles().Particles())
            if (typeid(*p) == typeid(T)) ++n;
        return n;
    }

    Probe* probe = nullptr;
};

TEST_F(EntityEffectsTest, EachEffectTicksItsDamageAtItsPeriodOnlyWhenSusceptible)
{
    struct Case
    {
        const char* name;
        void (*set)(Probe&);
        uint16_t cell;
        float seconds;
        float lost;          // health lost when susceptible
        size_t burn, poison; // particles let out
    };
    const Case cases[] = {
        // 0.3 s ticks of 2 for 1 s: three ticks.
        {"burning", [](Probe& p) { p.burning = true; }, BlockId::Air, 1.0f, 6.0f, 15, 0},
        // Lava: 15 a tick every 0.3 s.
        {"lava", [](Probe&) {}, BlockId::Lava, 1.0f, 45.0f, 6, 0},
        // Poison: 15 every 3 s.
        {"poison", [](Probe& p) { p.poisoned = true; }, BlockId::Air, 6.5f, 30.0f, 0, 20},
        // Drowning: 10 a second once the breath is gone.
        {"drowning", [](Probe& p) { p.air = 0.0f; }, BlockId::Water, 2.5f, 20.0f, 0, 0},
    };
    for (const Case& c : cases)
        for (bool susceptible : {true, false})
        {
            SCOPED_TRACE(std::string(c.name) + (susceptible ? " susceptible" : " immune"));
            small.world.GetParticles().Update(100.0f, view); // clears the emitter
            Fill(c.cell);
            probe->health = 1000.0f;
            probe->burning = probe->poisoned = probe->wasInLava = false;
            probe->air = 30.0f;
            probe->burnTickTimer = probe->lavaTickTimer = probe->poisonTickTimer = probe->drownTickTimer =
                0.0f;
            probe->burnTime = probe->poisonTime = 0.0f;
            probe->canBurn = probe->canBePoisoned = probe->canDrown = susceptible;
            c.set(*probe);
            EXPECT_NEAR(Run(c.seconds), susceptible ? c.lost : 0.0f, 1e-3f);
            EXPECT_EQ(ParticlesOf<BurnParticle>(), susceptible ? c.burn : 0u);
            EXPECT_EQ(ParticlesOf<PoisonParticle>(), susceptible ? c.poison : 0u);
            if (susceptible)
            {
                EXPECT_FLOAT_EQ(probe->hurtFlash, 0.1f);
            }
        }
}

TEST_F(EntityEffectsTest, PoisonWearsOffAfterTwentySeconds)
{
    probe->canBePoisoned = true;
    probe->poisoned = true;
    // Ticks of 15 at 3, 6, ... 18 s; at 20 s it wears off.
    EXPECT_NEAR(Run(19.9f), 6 * 15.0f, 1e-3f);
    EXPECT_TRUE(probe->poisoned);
    EXPECT_NEAR(Run(0.2f), 0.0f, 1e-3f);
    EXPECT_FALSE(probe->poisoned);
    EXPECT_NEAR(Run(10.0f), 0.0f, 1e-3f);
}

TEST_F(EntityEffectsTest, LeavingLavaSetsTheEntityOnFireUntilWaterOrFiveSeconds)
{
    probe->canBurn = true;
    Fill(BlockId::Lava);
    Run(kFrame);
    Fill(BlockId::Air);
    Run(kFrame);
    EXPECT_TRUE(probe->burning);
    // Onto dry ground it burns for 5 s: 16 ticks of 2, then goes out.
    const float lost = Run(6.0f);
    EXPECT_NEAR(lost, 32.0f, 2.1f);
    EXPECT_FALSE(probe->burning);

    // Leaving lava into water puts the fire out at once.
    Fill(BlockId::Lava);
    Run(kFrame);
    Fill(BlockId::Water);
    Run(kFrame);
    EXPECT_FALSE(probe->burning);
}

TEST_F(EntityEffectsTest, WaterSlowsTheBodyAndTakesBreathWhichFlyersDoNotGetBack)
{
    Fill(BlockId::Water);
    Run(1.0f);
    EXPECT_TRUE(probe->inWater);
    EXPECT_FLOAT_EQ(probe->body->GetGravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(probe->body->GetLinearDamping(), 5.0f);
    EXPECT_NEAR(probe->air, 29.0f, 1e-3f);

    Fill(BlockId::Air);
    Run(0.1f);
    EXPECT_FLOAT_EQ(probe->body->GetGravityScale(), 1.0f);
    EXPECT_FLOAT_EQ(probe->body->GetLinearDamping(), 0.0f);
    EXPECT_NEAR(probe->air, 29.4f, 1e-3f);

    // A flyer keeps its own settings out of water, and its breath does not recover.
    probe->flying = true;
    probe->body->SetGravityScale(0.0f);
    Fill(BlockId::Water);
    Run(1.0f);
    EXPECT_FLOAT_EQ(probe->body->GetLinearDamping(), 10.0f);
    Fill(BlockId::Air);
    const float air = probe->air;
    Run(1.0f);
    EXPECT_FLOAT_EQ(probe->air, air);
    EXPECT_FLOAT_EQ(probe->body->GetGravityScale(), 0.5f);
}

TEST_F(EntityEffectsTest, HealthNeverGoesBelowZero)
{
    probe->canBurn = true;
    probe->health = 5.0f;
    Fill(BlockId::Lava);
    Run(3.0f);
    EXPECT_FLOAT_EQ(probe->health, 0.0f);
}

TEST_F(EntityEffectsTest, AStillEntityInsideSolidGroundIsLiftedOnTheFifthFrame)
{
    Fill(BlockId::Stone);
    const float y = probe->body->GetPosition().y;
    for (int i = 0; i < 4; ++i)
        probe->UpdateStuck();
    EXPECT_EQ(probe->stuckFrames, 4);
    EXPECT_FLOAT_EQ(probe->body->GetPosition().y, y);
    probe->UpdateStuck();
    EXPECT_FLOAT_EQ(probe->body->GetPosition().y, y + 0.5f);
    EXPECT_EQ(probe->stuckFrames, 0);

    // Moving, or in the open, the count restarts.
    probe->body->SetTransform(b2Vec2(10.5f, -20.5f), 0.0f);
    probe->UpdateStuck();
    probe->body->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    probe->UpdateStuck();
    EXPECT_EQ(probe->stuckFrames, 0);
}

TEST_F(EntityEffectsTest, OnlyTheColliderOfABlockCountsAsBeingInsideIt)
{
    // The probe stands still at a point of cell (10, 20) (y down), which holds the block.
    struct Case
    {
        const char* what;
        uint16_t id;
        uint8_t data;
        float x, y;
        bool lifted;
    };
    const Case cases[] = {
        {"stone", BlockId::Stone, 0, 10.5f, 20.5f, true},
        {"over a bottom slab", BlockId::Stone_Brick_Slab, 0, 10.5f, 20.25f, false},
        {"in a bottom slab", BlockId::Stone_Brick_Slab, 0, 10.5f, 20.75f, true},
        {"in the open half of a stair", BlockId::Stone_Brick_Stair, 0, 10.2f, 20.2f, false},
        {"in the filled half of a stair", BlockId::Stone_Brick_Stair, 0, 10.8f, 20.8f, true},
        {"beside a bottom-left corner", BlockId::Stone_Brick_Corner, 1, 10.75f, 20.75f, false},
        {"in a bottom-left corner", BlockId::Stone_Brick_Corner, 1, 10.25f, 20.75f, true},
        {"beside a closed door's panel", BlockId::Door_Close, 1, 10.5f, 20.5f, false},
        {"in a closed door's panel", BlockId::Door_Close, 1, 10.05f, 20.5f, true},
        {"where an open door's panel hangs", BlockId::Door_Open, 1, 10.05f, 20.5f, false},
        {"in the portal, which holds nothing up", BlockId::Creator_Portal, 0, 10.5f, 20.5f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        small.Set(10, 20, 0, c.id, c.data);
        probe->body->SetTransform(b2Vec2(c.x, -c.y), 0.0f);
        probe->stuckFrames = 0;
        for (int i = 0; i < 5; ++i)
            probe->UpdateStuck();
        EXPECT_FLOAT_EQ(probe->body->GetPosition().y, c.lifted ? 0.5f - c.y : -c.y);
    }
}

TEST_F(EntityEffectsTest, OutsideTheWorldTheCellReadsAsSolidGround)
{
    // Column 600 lies beyond the 512 cells of the world: no chunk there.
    Probe* outside = list.Add<Probe>(600.5f, 20.5f);
    outside->canBurn = outside->canDrown = true;
    for (int i = 0; i < 5; ++i)
    {
        outside->UpdateEnvironment(kFrame);
        outside->UpdateStuck();
    }
    EXPECT_FALSE(outside->inWater);
    EXPECT_FALSE(outside->inLava);
    EXPECT_FLOAT_EQ(outside->body->GetPosition().y, -20.0f); // lifted once
}
} // namespace
