// The crab in a streamed world: the player's own chunks end a few dozen cells away (sooner on a
// diagonal), where a crab in the fight easily stands. It must keep after the player there, and a
// crab the player has left behind must not be counted alive once nobody can see it.
#include "../world/DiskWorld.h"

#include "entities/BossSummons.h"
#include "entities/CollectItem.h"
#include "entities/CrabBoss.h"
#include "entities/EntityList.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using worldtest::DiskWorld;

namespace
{
constexpr float kDt = 1.0f / 60.0f;
constexpr int kStandRow = DiskWorld::kGroundRow - 1; // the row above the ground

// The player as the crab sees it: a body that stays where it is put, and the hits it takes.
class Target : public worldtest::PlayerBody
{
public:
    void TakeDamage(float damage) override { hits.push_back(damage); }
    std::vector<float> hits;
};

// One fight: the world opened from its files (nothing of an earlier fight is saved), the player
// at a cell, a frame run so that the player's chunks are in.
struct Fight
{
    Fight(float playerX, float playerY, float distance)
    {
        world.SetSimulationDistance(distance);
        EXPECT_TRUE(world.Init(&player, nullptr, DiskWorld::kName, 0, 0, 0));
        player.Place(world, playerX, playerY);
        Frames(1);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            world.Update(kDt, WorldView());
    }
    CrabBoss* Crab()
    {
        for (const auto& e : world.GetEntities().Entities())
            if (e->IsAliveAs(EntityType::CrabBoss)) return static_cast<CrabBoss*>(e.get());
        return nullptr;
    }
    // Whether the chunk of a Box2D point is in memory.
    bool Loaded(b2Vec2 p)
    {
        const Chunk* chunk = world.GetChunk(static_cast<uint16_t>(static_cast<int>(p.x) / Chunk::kSize),
                                            static_cast<uint16_t>(static_cast<int>(-p.y) / Chunk::kSize));
        return chunk && chunk->loaded;
    }

    Target player; // outlives the world, which follows it
    World world{testsupport::Services(5)};
};

class CrabFight : public ::testing::Test
{
protected:
    testsupport::CaptureOutput capture;
    testsupport::TempWorkDir dir;
    DiskWorld disk;
};

TEST_F(CrabFight, ACrabKeepsAfterThePlayerWhereverThePlayersOwnChunksEnd)
{
    // The crab is called beside the player; then the player is somewhere else within the crab's
    // reach (come back to life at a spawn point, say) where the crab's chunk is not among the
    // player's own. The crab must still run, be seen, and come for the player.
    struct Case
    {
        const char* where;
        float distance; // the simulation distance, in chunks
        float toX, toY; // where the player goes (cells)
    };
    const int crabX = 4 * 32 + 16; // chunk (4, 1)
    const Case cases[] = {
        {"two chunks left, one up", 2.0f, 2 * 32 + 20.5f, 20.0f},
        {"two chunks right, one up", 2.0f, 6 * 32 + 10.5f, 20.0f},
        {"two chunks left on the same ground", 1.5f, 2 * 32 + 28.5f, kStandRow},
        {"two chunks right on the same ground", 1.5f, 6 * 32 + 4.5f, kStandRow},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        Fight fight(crabX - 2 + 0.5f, kStandRow, c.distance);
        ASSERT_TRUE(SummonCrab(fight.world, crabX, kStandRow));
        fight.player.MoveTo(c.toX, c.toY);
        ASSERT_FALSE(World::IsWithinDistance(4 - static_cast<int>(c.toX) / 32,
                                             1 - static_cast<int>(c.toY) / 32, c.distance))
            << "the crab's chunk is not one of the player's";

        float closest = 1.0e9f;
        for (int frame = 0; frame < 15 * 60; ++frame)
        {
            fight.Frames(1);
            CrabBoss* crab = fight.Crab();
            ASSERT_NE(crab, nullptr) << "gone after " << frame << " frames";
            const b2Vec2 at = crab->body->GetPosition();
            ASSERT_TRUE(fight.world.GetEntities().IsActive(*crab))
                << "frozen out of sight at (" << at.x << ", " << at.y << ") after " << frame << " frames";
            closest = std::min(closest, std::fabs(at.x - c.toX));
        }
        EXPECT_LT(closest, 6.0f) << "never came for the player";
        // A player on the crab's own ground is within its claw; one up in the air only under it.
        if (c.toY == kStandRow)
        {
            EXPECT_FALSE(fight.player.hits.empty()) << "never hit the player";
        }
    }
}

TEST_F(CrabFight, ACrabLeftBehindLeavesWithItsChunkAndTheNextSummonIsTaken)
{
    // The player goes away from the fight. A crab whose chunk is still among the player's waits
    // there (idle beyond its reach, seen); one whose chunk leaves memory leaves with it, no loot,
    // and the summon calls a new one beside the player.
    struct Case
    {
        const char* where;
        float distance;
        float toX;
        bool crabStays;
    };
    const int crabX = 4 * 32 + 16;
    const Case cases[] = {
        {"far right, out of reach and out of the player's chunks", 2.0f, 14 * 32 + 5.5f, false},
        {"far left, out of reach and out of the player's chunks", 1.5f, 1 * 32 + 8.5f, false},
        {"out of reach, the crab's chunk still the player's", 5.0f, 7 * 32 + 10.5f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        Fight fight(crabX - 2 + 0.5f, kStandRow, c.distance);
        ASSERT_TRUE(SummonCrab(fight.world, crabX, kStandRow));
        fight.Frames(30);
        ASSERT_NE(fight.Crab(), nullptr);
        const b2Vec2 crabAt = fight.Crab()->body->GetPosition();

        fight.player.MoveTo(c.toX, kStandRow);
        ASSERT_GT(std::fabs(crabAt.x - c.toX), fight.Crab()->detectRange)
            << "the player is out of the crab's reach";
        fight.Frames(60);

        EXPECT_EQ(fight.Loaded(crabAt), c.crabStays);
        if (c.crabStays)
        {
            ASSERT_NE(fight.Crab(), nullptr);
            EXPECT_TRUE(fight.world.GetEntities().IsActive(*fight.Crab()));
            EXPECT_FALSE(SummonCrab(fight.world, static_cast<int>(c.toX) + 2, kStandRow))
                << "one crab at a time";
            continue;
        }
        EXPECT_EQ(fight.Crab(), nullptr) << "a crab out of sight still counts";
        for (const auto& e : fight.world.GetEntities().Entities())
        {
            if (e->alive && e->type == EntityType::CollectItem)
            {
                EXPECT_NE(static_cast<const CollectItem&>(*e).itemName, "Shell") << "it left no loot";
            }
        }
        EXPECT_TRUE(SummonCrab(fight.world, static_cast<int>(c.toX) + 2, kStandRow));
    }
}
} // namespace
