// The particle classes' paths and looks, with a seeded random source: every particle of a class
// stays within the bounds its motion allows for its whole life.
#include "engine/Random.h"
#include "entities/AuraParticles.h"
#include "entities/DustParticles.h"
#include "entities/EffectParticles.h"
#include "entities/HadesParticles.h"
#include "entities/ParticleCanvas.h"
#include "entities/ParticleEmitter.h"
#include "entities/SpellParticles.h"
#include "support/TestServices.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
const WorldView kView{};
const sf::Vector2f kAt(10.0f, 20.0f);

struct Bounds
{
    float left, right, top, bottom; // relative to the emission point, cells (y down)
};

struct ClassCase
{
    const char* name;
    std::function<void(ParticleEmitter&)> emit;
    const char* texture; // empty: the emitter's own
    sf::IntRect rect;
    float maxLifetime;
    Bounds bounds;
};

TEST(ParticleClassesTest, EveryParticleStaysWithinItsPathForItsWholeLife)
{
    const std::string ground = "TileSet/Dirt.png";
    const ClassCase cases[] = {
        // Up to 0.5 from the centre of the cell, then half a cell sideways and down.
        {"jump",
         [](ParticleEmitter& e) { e.Emit<JumpParticle>(kAt.x, kAt.y, 200); },
         "Sprites/Particles/Cloud.png",
         {0, 0, 32, 32},
         1.9f,
         {-0.5f, 1.5f, -0.25f, 1.25f}},
        {"run",
         [&](ParticleEmitter& e) { e.Emit<RunParticle>(kAt.x, kAt.y, 200, ground, 1); },
         "TileSet/Dirt.png",
         {32, 32, 32, 32},
         0.4f,
         {0.0f, 1.5f, -0.5f, 0.0f}},
        // Burn and poison: within 0.5 of (0.125, 0.25), drifting up to 0.5 sideways and rising 1.
        {"burn",
         [](ParticleEmitter& e) { e.Emit<BurnParticle>(kAt.x, kAt.y, 200); },
         "Sprites/Particles/Burn.png",
         {0, 0, 32, 32},
         1.9f,
         {-0.875f, 1.125f, -1.25f, 0.75f}},
        {"poison",
         [](ParticleEmitter& e) { e.Emit<PoisonParticle>(kAt.x, kAt.y, PoisonParticle::kCount); },
         "Sprites/Particles/Poison.png",
         {0, 0, 32, 32},
         4.75f,
         {-0.875f, 1.125f, -1.25f, 0.75f}},
        {"death",
         [](ParticleEmitter& e) { e.Emit<DeathParticle>(kAt.x, kAt.y, 200, 2.0f); },
         "Sprites/Particles/Cloud.png",
         {0, 0, 32, 32},
         4.75f,
         {-2.5f, 2.5f, -3.0f, 2.0f}},
        // The auras rise 1 cell from an upright ellipse, without drifting sideways.
        {"gravity",
         [](ParticleEmitter& e) { e.Emit<GravityParticle>(kAt.x, kAt.y, 200); },
         "Sprites/Particles/RGBAAAA.png",
         {0, 0, 32, 32},
         1.9f,
         {-0.3f, 0.7f, -1.75f, 0.75f}},
        {"power-up",
         [](ParticleEmitter& e) { e.Emit<PowerUpParticle>(kAt.x, kAt.y, 200); },
         "Sprites/Particles/RGBAAAA.png",
         {0, 0, 32, 32},
         1.9f,
         {-0.3f, 0.7f, -1.75f, 0.75f}},
        {"cosmic",
         [](ParticleEmitter& e) { e.Emit<CosmicParticule>(kAt.x, kAt.y, 200); },
         "Sprites/Particles/FireBallHades.png",
         {0, 0, 32, 32},
         0.9f,
         {0, 0, 0, 0}},
        {"fire-ball centre",
         [](ParticleEmitter& e) { e.Emit<FireBallCenter>(kAt.x, kAt.y, 200); },
         "Spells/embers1.png",
         {0, 0, 128, 128},
         0.1f,
         {0, 0, 0, 0}},
        // Flames start within 15 cells and only ever fly towards the hand.
        {"fire-ball flame",
         [](ParticleEmitter& e) { e.Emit<FireBallPlayer>(kAt.x, kAt.y, 200, 1.0f); },
         "Spells/embers.png",
         {0, 0, 128, 128},
         2.5f,
         {-15.0f, 15.0f, -15.0f, 15.0f}},
        // The boss's effects start in a disc around their point and only ever drift towards
        // their anchor (here the point itself).
        {"hades dark flame",
         [](ParticleEmitter& e) { e.Emit<DarkFlameHadesParticle>(kAt.x, kAt.y, 200, kAt, sf::Color::Red); },
         "Sprites/Particles/DarkFlame.png",
         {0, 0, 32, 32},
         0.9f,
         {-1.75f, 1.75f, 0.0f, 3.0f}},
        {"hades fireball trail",
         [](ParticleEmitter& e) { e.Emit<FireBallHades>(kAt.x, kAt.y, 200); },
         "Sprites/Particles/FireBallHades.png",
         {0, 0, 32, 32},
         0.9f,
         {-1.0f, 1.0f, -1.0f, 1.0f}},
        {"hades laser glow",
         [](ParticleEmitter& e) { e.Emit<LaserHadesParticle>(kAt.x, kAt.y, 200, kAt); },
         "Sprites/Particles/LaserHades.png",
         {0, 0, 128, 128},
         0.9f,
         {-10.0f, 10.0f, -10.0f, 10.0f}},
    };
    for (const ClassCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ParticleEmitter emitter{testsupport::Services(12345)};
        c.emit(emitter);
        ASSERT_FALSE(emitter.Empty());
        for (const auto& p : emitter.Particles())
        {
            if (*c.texture)
            {
                EXPECT_EQ(p->textureName, c.texture);
            }
            EXPECT_EQ(p->textureRect, c.rect);
            EXPECT_GE(p->lifetime, 0.0f);
            EXPECT_LE(p->lifetime, c.maxLifetime + 1e-4f);
        }
        // Every particle is gone once its longest life has passed, and stays in bounds meanwhile.
        for (int frame = 0; frame < 700 && !emitter.Empty(); ++frame)
        {
            emitter.Update(0.01f, kView);
            for (const auto& p : emitter.Particles())
            {
                const sf::Vector2f d = p->position - kAt;
                EXPECT_GE(d.x, c.bounds.left - 1e-4f);
                EXPECT_LE(d.x, c.bounds.right + 1e-4f);
                EXPECT_GE(d.y, c.bounds.top - 1e-4f);
                EXPECT_LE(d.y, c.bounds.bottom + 1e-4f);
            }
        }
        EXPECT_TRUE(emitter.Empty());
    }
}

// A fireball's trail drifts as the Creator's sparks do: aged by its own update and by the
// emitter's, it lives half its lifetime.
TEST(ParticleClassesTest, AHadesFireballSparkLivesHalfItsLifetime)
{
    ParticleEmitter emitter{testsupport::Services(77)};
    emitter.Emit<FireBallHades>(kAt.x, kAt.y, 100);
    float longest = 0.0f;
    for (const auto& p : emitter.Particles())
        longest = std::max(longest, p->lifetime);
    ASSERT_GT(longest, 0.5f);
    const int frames = static_cast<int>(longest / 2.0f / 0.01f) + 2;
    for (int frame = 0; frame < frames - 4; ++frame)
        emitter.Update(0.01f, kView);
    EXPECT_FALSE(emitter.Empty()) << "the longest-lived spark is still there just before half its lifetime";
    for (int frame = frames - 4; frame < frames; ++frame)
        emitter.Update(0.01f, kView);
    EXPECT_TRUE(emitter.Empty());
}

TEST(ParticleClassesTest, ACountOfZeroEmitsNothing)
{
    ParticleEmitter emitter{testsupport::Services()};
    emitter.Emit<BurnParticle>(0.0f, 0.0f, 0);
    emitter.Emit<RunParticle>(0.0f, 0.0f, 0, std::string("TileSet/Dirt.png"), -1);
    EXPECT_TRUE(emitter.Empty());
}

TEST(ParticleClassesTest, RunDustDriftsTheWayItWasToldAndRises)
{
    ParticleEmitter emitter{testsupport::Services(3)};
    emitter.Emit<RunParticle>(kAt.x, kAt.y, 50, std::string("TileSet/Dirt.png"), -1);
    std::vector<sf::Vector2f> start;
    for (const auto& p : emitter.Particles())
        start.push_back(static_cast<const RunParticle&>(*p).origin);
    emitter.Update(0.05f, kView);
    size_t i = 0;
    for (const auto& p : emitter.Particles())
    {
        const auto& dust = static_cast<const RunParticle&>(*p);
        EXPECT_EQ(dust.direction, -1);
        EXPECT_LT(dust.position.x, dust.origin.x);
        EXPECT_LT(dust.position.y, dust.origin.y);
        ++i;
    }
    EXPECT_GT(i, 0u);
}

TEST(ParticleClassesTest, PowerUpSparksFlickerOneBrightChannel)
{
    std::minstd_rand draw(99);
    for (int i = 0; i < 500; ++i)
    {
        const sf::Color c = PowerUpParticle::FlickerColour(draw);
        const sf::Uint8 channels[3] = {c.r, c.g, c.b};
        int bright = 0;
        for (sf::Uint8 v : channels)
        {
            if (v >= 200)
                ++bright;
            else
                EXPECT_LE(v, 99);
        }
        EXPECT_EQ(bright, 1);
    }
}

TEST(ParticleClassesTest, AFlameThatStartsNearTheHandGoesOutAfterItsDelay)
{
    Torvane::Random random(1);
    FireBallPlayer flame(1.0f);
    flame.Init(kAt, random);
    flame.position = kAt + sf::Vector2f(1.0f, 1.0f); // within 2 cells
    sf::Sprite sprite;
    flame.Update(0.4f, sprite, &kView); // still waiting (age 0.4 < delay 1.0)
    EXPECT_LT(flame.age, flame.lifetime);
    flame.Update(0.7f, sprite, &kView);
    EXPECT_FLOAT_EQ(flame.age, flame.lifetime);

    // From afar it flies in at 100 cells a second.
    FireBallPlayer far(0.0f);
    far.Init(kAt, random);
    far.position = kAt + sf::Vector2f(10.0f, 0.0f);
    far.Update(0.01f, sprite, &kView);
    EXPECT_NEAR(far.position.x, kAt.x + 9.0f, 1e-3f);
}

TEST(ParticleClassesTest, TrailSparksAgeTwentyOneTimesFasterAndHideWhenToldTo)
{
    Torvane::Random random(1);
    FireBallNextCenter trail;
    trail.Init(sf::Vector2f(100.0f, 100.0f), random);
    sf::Sprite sprite;
    trail.Update(0.1f, sprite, &kView);
    EXPECT_FLOAT_EQ(trail.age, 2.0f);

    CosmicParticule spark;
    spark.Init(kAt, random);
    spark.Update(0.1f, sprite, &kView);
    EXPECT_FLOAT_EQ(spark.age, 0.1f); // and the emitter adds the other 0.1

    // A fresh trail spark places the sprite to draw it, until it is told to hide.
    ParticleCanvas canvas;
    FireBallNextCenter fresh;
    fresh.Init(sf::Vector2f(100.0f, 100.0f), random);
    fresh.visible = false;
    sf::Sprite hidden;
    hidden.setPosition(-1.0f, -1.0f);
    fresh.Draw(canvas, hidden, &kView);
    EXPECT_EQ(hidden.getPosition(), sf::Vector2f(-1.0f, -1.0f)) << "a hidden spark draws nothing";
    fresh.visible = true;
    sf::Sprite shown;
    shown.setPosition(-1.0f, -1.0f);
    fresh.Draw(canvas, shown, &kView);
    EXPECT_EQ(shown.getPosition(), fresh.position);
}
} // namespace
