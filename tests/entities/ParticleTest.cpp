/*
 * Checks how an emitter keeps its particle list and how debris and lava blobs move, without
 * drawing a pixel. The emitter tests follow a particle from emission, which needs services for its
 * random numbers, through updates that age it, to its removal once its age reaches its lifetime.
 * The debris test does without an emitter and calls Init, then Update, then advances the age
 * itself. The lava test lets the emitter do that work. Both repeat over many seeds, since start
 * values are random and the limits must hold for each.
 */
#include "engine/Random.h"
#include "entities/BreakParticle.h"
#include "entities/LavaParticle.h"
#include "entities/ParticleEmitter.h"
#include "support/TestServices.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{
// A particle that lives exactly as long as it is told and counts its updates.
class Timed : public Particle
{
public:
    // Emit hands what follows the count to the constructor, so Emit<Timed>(0, 0, 1, life) ends up
    // here. Init leaves the lifetime as given.
    explicit Timed(float life) { lifetime = life; }
    void Init(sf::Vector2f, Torvane::Random&) override {}
    void Update(float, sf::Sprite&, const WorldView*) override { ++updates; }
    int updates = 0;
};

const WorldView kView{};

TEST(ParticleEmitterTest, EmitBuildsInitialisesAndAppendsEachParticle)
{
    ParticleEmitter emitter{testsupport::Services(7)};
    emitter.Emit<BreakParticle>(3.0f, 4.0f, 0, std::string("TileSet/Stone.png"));
    EXPECT_TRUE(emitter.Empty());

    emitter.Emit<BreakParticle>(3.0f, 4.0f, BreakParticle::kCount, std::string("TileSet/Stone.png"));
    ASSERT_EQ(emitter.Size(), 25u);
    for (const auto& p : emitter.Particles())
    {
        EXPECT_EQ(p->textureName, "TileSet/Stone.png");
        EXPECT_EQ(p->textureRect, sf::IntRect(32, 32, 32, 32));
        EXPECT_EQ(p->position, sf::Vector2f(3.0f, 4.0f)); // until its first update
        EXPECT_FLOAT_EQ(p->age, 0.0f);
    }
}

// An emitter draws from the random source its owner hands it, never from one of its own: until it
// has one it emits nothing.
TEST(ParticleEmitterTest, AnEmitterWithoutItsServicesRefusesToEmit)
{
    ParticleEmitter emitter;
    EXPECT_FALSE(emitter.HasServices());
    emitter.Emit<BreakParticle>(0.0f, 0.0f, 0, std::string("TileSet/Stone.png"));
    // Asking for zero particles passes without services, asking for one throws, and the list is
    // still empty afterwards.
    EXPECT_THROW(emitter.Emit<BreakParticle>(0.0f, 0.0f, 1, std::string("TileSet/Stone.png")),
                 std::logic_error);
    EXPECT_TRUE(emitter.Empty());

    emitter.Use(testsupport::Services());
    emitter.Emit<BreakParticle>(0.0f, 0.0f, 1, std::string("TileSet/Stone.png"));
    EXPECT_EQ(emitter.Size(), 1u);
}

TEST(ParticleEmitterTest, ExpiredParticlesAllLeaveInOneUpdateAndTheRestKeepTheirOrder)
{
    ParticleEmitter emitter{testsupport::Services()};
    // The short lives stand first, last and side by side in the middle, so a removal loop that
    // skips the element after an erased one would leave some behind.
    const float lives[] = {0.1f, 1.0f, 0.1f, 0.0f, 2.0f, 0.5f};
    for (float life : lives)
        emitter.Emit<Timed>(0.0f, 0.0f, 1, life);
    // These pointers serve for comparison and must not be dereferenced later: after the first
    // update four of them point at removed particles.
    std::vector<const Particle*> before;
    for (const auto& p : emitter.Particles())
        before.push_back(p.get());

    emitter.Update(0.5f, kView); // age 0.5 reaches 0.1, 0.0 and 0.5
    ASSERT_EQ(emitter.Size(), 2u);
    EXPECT_EQ(emitter.Particles()[0].get(), before[1]);
    EXPECT_EQ(emitter.Particles()[1].get(), before[4]);
    EXPECT_EQ(static_cast<const Timed&>(*emitter.Particles()[0]).updates, 1);

    // An emitter that is not updated keeps its particles; updating on empties it in time.
    emitter.Update(1.5f, kView);
    // 0.5 + 1.5 = 2.0, which just reaches the longest life.
    EXPECT_TRUE(emitter.Empty());
}

TEST(BreakParticleTest, DebrisHopsHalfACellAndFallsHalfACellThenRests)
{
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        Torvane::Random random(seed);
        BreakParticle piece("TileSet/Dirt.png");
        const sf::Vector2f cell(10.0f, 20.0f);
        piece.position = cell;
        piece.Init(cell, random);
        ASSERT_GE(piece.lifetime, 0.0f);
        ASSERT_LE(piece.lifetime, 1.9f + 1e-6f);
        // Starts within half a cell of the cell's centre-top.
        const float ox = piece.origin.x - (cell.x + 0.5f);
        const float oy = piece.origin.y - (cell.y + 0.25f);
        // Compares squares to spare the root: half a cell squared is 0.25.
        EXPECT_LE(ox * ox + oy * oy, 0.25f + 1e-5f) << "seed " << seed;
        EXPECT_TRUE(piece.direction == 1 || piece.direction == -1);

        sf::Sprite sprite;
        for (float t = 0.0f; t < piece.lifetime; t += 0.05f)
        {
            // Update runs before the age advances, so the first call sees age 0. The lava test
            // relies on the same order inside the emitter.
            piece.Update(0.05f, sprite, nullptr);
            piece.age += 0.05f;
            // Multiplying by the direction mirrors pieces that hop left, so one range of 0 to 0.5
            // serves both sides.
            const float dx = (piece.position.x - piece.origin.x) * static_cast<float>(piece.direction);
            const float dy = piece.position.y - piece.origin.y;
            EXPECT_GE(dx, 0.0f);
            EXPECT_LE(dx, 0.5f + 1e-5f);
            EXPECT_GE(dy, -1e-5f);
            EXPECT_LE(dy, 0.5f + 1e-5f);
        }
        // A very short life can end before an update falls in its second half: at 0.04 s the loop
        // runs once, at age 0, and the piece has not moved yet.
        if (piece.lifetime >= 0.2f)
        {
            // By half its life it has come to rest at the end of its hop.
            EXPECT_NEAR((piece.position.x - piece.origin.x) * static_cast<float>(piece.direction), 0.5f,
                        1e-4f);
            EXPECT_NEAR(piece.position.y - piece.origin.y, 0.5f, 1e-4f);
        }
    }
}

TEST(LavaParticleTest, ABlobRisesAndComesBackButNeverSinksBelowItsOrigin)
{
    for (unsigned seed = 1; seed <= 10; ++seed)
    {
        ParticleEmitter emitter{testsupport::Services(seed)};
        emitter.Emit<LavaParticle>(4.5f, 12.0f, 1);
        // The reference is good while the emitter holds the blob, which is why the loop below
        // breaks on an empty emitter before reading it again.
        const auto& blob = static_cast<const LavaParticle&>(*emitter.Particles().front());
        EXPECT_EQ(blob.textureName, "Tileset/Lava.png");
        EXPECT_EQ(blob.textureRect, sf::IntRect(0, 0, 48, 48));
        float highest = 0.0f;
        int frames = 0;
        while (!emitter.Empty())
        {
            // Taken before the update because the new position is computed from the age at the
            // start of the step.
            const float age = blob.age;
            emitter.Update(0.01f, kView);
            ++frames;
            if (emitter.Empty()) break;
            // y grows downwards, so a risen blob has a y below 12.
            EXPECT_LE(blob.position.y, 12.0f);
            EXPECT_NEAR(blob.position.x, 4.5f + static_cast<float>(blob.direction) * 2.0f * age, 1e-4f);
            highest = std::max(highest, 12.0f - blob.position.y);
        }
        EXPECT_NEAR(highest, 1.0f, 1e-3f);
        // 150 steps of 0.01 s make a life of 1.5 s; one frame of slack covers the rounding of the
        // summed age.
        EXPECT_NEAR(frames, 150, 1);
    }
}
} // namespace
