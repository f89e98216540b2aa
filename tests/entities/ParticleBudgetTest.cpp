// The world's particles have a budget per frame: a blast breaking a hundred blocks asks for
// thousands, and those kept are spread over all the bursts of the frame.
#include "entities/ParticleEmitter.h"
#include "level/World.h"
#include "support/TestServices.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// Remembers which burst it came from; lives one second.
class TaggedParticle : public Particle
{
public:
    explicit TaggedParticle(int burst) : burst(burst) {}
    void Init(sf::Vector2f, Torvane::Random&) override { lifetime = 1.0f; }
    void Update(float, sf::Sprite&, const WorldView*) override {}
    int burst;
};

std::map<int, size_t> CountByBurst(const ParticleEmitter& emitter)
{
    std::map<int, size_t> counts;
    for (const auto& p : emitter.Particles())
        ++counts[static_cast<const TaggedParticle&>(*p).burst];
    return counts;
}

TEST(ParticleBudget, AFrameKeepsAtMostItsBudgetSpreadOverEveryBurst)
{
    const struct
    {
        size_t budget;
        int bursts;
        int perBurst;
        size_t kept;
    } cases[] = {
        {0, 10, 100, 1000},  // no budget: all of them
        {400, 3, 100, 300},  // within the budget: all of them
        {400, 4, 100, 400},  // exactly the budget
        {400, 162, 25, 400}, // a fire-ball blast in stone
    };
    for (const auto& c : cases)
    {
        ParticleEmitter emitter{testsupport::Services()};
        emitter.SetFrameBudget(c.budget);
        for (int b = 0; b < c.bursts; ++b)
            emitter.Emit<TaggedParticle>(1.0f, 2.0f, c.perBurst, b);
        EXPECT_EQ(emitter.Size(), c.kept) << c.bursts << " x " << c.perBurst;
        if (c.kept == static_cast<size_t>(c.bursts * c.perBurst)) continue;
        // An even draw: the first bursts do not take it all, the last ones still show.
        const std::map<int, size_t> counts = CountByBurst(emitter);
        EXPECT_GT(counts.size(), static_cast<size_t>(c.bursts) / 2) << c.bursts << " x " << c.perBurst;
        size_t lastQuarter = 0; // about a quarter of those kept
        for (const auto& [burst, count] : counts)
            if (burst >= c.bursts * 3 / 4) lastQuarter += count;
        EXPECT_GT(lastQuarter, c.kept / 8) << "the frame's last bursts show";
    }
}

TEST(ParticleBudget, TheBudgetStartsAgainEachFrameAndLeavesParticlesFromEarlierFrames)
{
    ParticleEmitter emitter{testsupport::Services()};
    emitter.SetFrameBudget(50);
    emitter.Emit<TaggedParticle>(0.0f, 0.0f, 80, 1);
    EXPECT_EQ(emitter.Size(), 50u);
    emitter.Update(0.25f, WorldView());
    emitter.Emit<TaggedParticle>(0.0f, 0.0f, 80, 2);
    const std::map<int, size_t> counts = CountByBurst(emitter);
    EXPECT_EQ(counts.at(1), 50u); // a new frame's burst never takes the place of an older one
    EXPECT_EQ(counts.at(2), 50u);
    // Particles appended by their owner are not counted against the budget.
    emitter.Append(std::make_unique<TaggedParticle>(3));
    EXPECT_EQ(emitter.Size(), 101u);
    // They still age out as before.
    emitter.Update(0.8f, WorldView());
    EXPECT_EQ(CountByBurst(emitter).count(1), 0u);
    EXPECT_EQ(emitter.Size(), 51u);
}

TEST(ParticleBudget, TheWorldsEmitterHasOne)
{
    World world{testsupport::Services()};
    EXPECT_EQ(world.GetParticles().FrameBudget(), World::kParticleFrameBudget);
    EXPECT_GT(World::kParticleFrameBudget, 0u);
}
} // namespace
