// The same seed and the same input give the same fight: two worlds built alike from equal seeds
// play a short fight frame for frame alike, down to the drops and the particles; another seed
// plays it otherwise. A slime hops onto a stand-in player and runs into the fire ball charging
// at the player's hand: the burst kills it (loot, experience, a cloud) and breaks the floor
// (drops, debris), while a second slime wanders. The stand-in player rolls nothing of its own, so
// every random number of the fight comes from the world's services.
#include "MobTestKit.h"

#include "entities/CollectItem.h"
#include "entities/FireSpell.h"
#include "entities/ParticleEmitter.h"
#include "entities/Slime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 360; // six seconds: the ball charges two, flies and bursts
constexpr int kSnapshotEvery = 30;
constexpr uint16_t kFloorRow = 40;

// One world and its fight, built from a seed.
class Fight
{
public:
    explicit Fight(uint64_t seed) : services(seed)
    {
        for (uint16_t cx = 0; cx < 4; ++cx)
            for (uint16_t cy = 0; cy < 2; ++cy)
                small.Load(cx, cy);
        // A floor of stone in front of a wall of dirt.
        for (uint16_t x = 0; x < 128; ++x)
            for (uint16_t y = kFloorRow; y < kFloorRow + 4; ++y)
            {
                small.Set(x, y, 0, BlockId::Stone);
                small.Set(x, y, 1, BlockId::Dirt);
            }

        player = std::make_unique<mobtest::TargetPlayer>(world, b2Vec2(40.0f, -(kFloorRow - 1.0f)));
        EntityList& entities = world.GetEntities();
        entities.Add<Slime>(36.0f, kFloorRow - 1.0f); // close enough to attack
        entities.Add<Slime>(58.0f, kFloorRow - 1.0f); // too far: it wanders
        entities.Add<FireSpell>(40.0f, kFloorRow - 1.0f, 1);
    }
    Fight(const Fight&) = delete;
    Fight& operator=(const Fight&) = delete;

    // Runs the fight and returns what it looked like every half second.
    std::vector<std::string> Play()
    {
        std::vector<std::string> snapshots;
        for (int frame = 1; frame <= kFrames; ++frame)
        {
            world.GetEntities().Update(kDt, view);
            world.GetParticles().Update(kDt, view);
            world.StepPhysics(kDt);
            mostParticles = std::max(mostParticles, world.GetParticles().Size());
            if (frame % kSnapshotEvery == 0) snapshots.push_back(Snapshot());
        }
        return snapshots;
    }

    // Exactly (to the last bit, in hexadecimal) where everything is.
    std::string Snapshot()
    {
        std::ostringstream out;
        out << std::hexfloat;
        out << "player hits";
        for (float hit : player->hits)
            out << ' ' << hit;
        out << " xp " << player->xp << '\n';
        for (const auto& entity : world.GetEntities().Entities())
        {
            out << "entity " << entity->type << (entity->alive ? " alive" : " dead") << " health "
                << entity->health;
            if (entity->body)
                out << " at " << entity->body->GetPosition().x << ' ' << entity->body->GetPosition().y;
            if (const auto* drop = dynamic_cast<const CollectItem*>(entity.get()))
                out << " drop " << drop->itemName << " x" << drop->count;
            out << '\n';
        }
        const ParticleEmitter& particles = world.GetParticles();
        out << "particles " << particles.Size() << '\n';
        for (const auto& p : particles.Particles())
            out << p->textureName << ' ' << p->position.x << ' ' << p->position.y << ' ' << p->lifetime
                << '\n';
        out << "cells";
        for (int y = kFloorRow - 6; y < kFloorRow + 4; ++y)
            for (int x = 30; x < 56; ++x)
                out << ' ' << world.Map().Read(x, y, 0).id << '/' << world.Map().Read(x, y, 1).id;
        return out.str();
    }

    const mobtest::TargetPlayer& Player() const { return *player; }
    World& GetWorld() { return world; }
    size_t MostParticles() const { return mostParticles; }
    int BrokenFloorCells()
    {
        int broken = 0;
        for (int x = 0; x < 128; ++x)
            if (world.Map().Read(x, kFloorRow, 0).id == BlockId::Air) ++broken;
        return broken;
    }

private:
    testsupport::OwnServices services;
    worldtest::SmallWorld small{512, sf::Color::Black, services.Bundle()};
    World& world = small.world;
    std::unique_ptr<mobtest::TargetPlayer> player; // goes before the world
    WorldView view;
    size_t mostParticles = 0;
};

// Where two runs first part: the snapshot and its first differing line.
std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (a[i] == b[i]) continue;
        std::istringstream la(a[i]), lb(b[i]);
        std::string x, y;
        while (std::getline(la, x))
        {
            if (!std::getline(lb, y)) y = "(nothing)";
            if (x != y)
                return "at frame " + std::to_string((i + 1) * kSnapshotEvery) + ":\n  " + x + "\n  " + y;
        }
        return "at frame " + std::to_string((i + 1) * kSnapshotEvery) + ": the second run has more";
    }
    return a.size() == b.size() ? std::string() : std::string("different numbers of snapshots");
}

class Replay : public ::testing::Test
{
protected:
    worldtest::RegistryScope registry;
};

TEST_F(Replay, EqualSeedsPlayTheSameFightAndAnotherSeedAnother)
{
    std::vector<std::string> first, second, other;
    {
        Fight fight(2024);
        first = fight.Play();
        // The fight did happen: the near slime hit the player, the burst killed it (experience,
        // loot) and broke the floor (drops), and particles flew.
        EXPECT_FALSE(fight.Player().hits.empty());
        EXPECT_GT(fight.Player().xp, 0);
        int drops = 0;
        for (const auto& e : fight.GetWorld().GetEntities().Entities())
            if (e->alive && e->type == EntityType::CollectItem) ++drops;
        EXPECT_GT(drops, 2);
        EXPECT_GT(fight.BrokenFloorCells(), 0);
        EXPECT_GT(fight.MostParticles(), 0u);
    }
    {
        Fight fight(2024);
        second = fight.Play();
    }
    {
        Fight fight(7);
        other = fight.Play();
    }
    ASSERT_EQ(first.size(), static_cast<size_t>(kFrames / kSnapshotEvery));
    EXPECT_EQ(FirstDifference(first, second), "") << "the same seed played another fight";
    EXPECT_NE(FirstDifference(first, other), "") << "another seed played the very same fight";
}
} // namespace
