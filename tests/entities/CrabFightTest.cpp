// The crab in a streamed world: the player's own chunks end a few dozen cells away (sooner on a
// diagonal), where a crab in the fight easily stands. It must keep after the player there, and
// wherever its leaps take it; a crab the player has left behind must not be counted alive once
// nobody can see it; and a crab killed drops its loot once, whether or not the player stays.
#include "../world/DiskWorld.h"

#include "entities/BossSummons.h"
#include "entities/CollectItem.h"
#include "entities/CrabBoss.h"
#include "entities/EntityList.h"
#include "events/GameEvents.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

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
    void Frames(int n, float dt = kDt)
    {
        for (int i = 0; i < n; ++i)
        {
            world.Update(dt, WorldView());
            ++frames;
            TakeEvents();
        }
    }
    // Counts the crabs killed (their loot dropped) since the last call.
    void TakeEvents()
    {
        for (const GameEvent& event : world.Events().Take())
            if (const auto* killed = std::get_if<events::MobKilled>(&event))
                if (killed->type == EntityType::CrabBoss)
                {
                    ++crabsKilled;
                    killedAtFrame = frames;
                }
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

    // The live drops of an item anywhere in the world, in memory or not.
    int Drops(const std::string& item)
    {
        int n = 0;
        for (const auto& e : world.GetEntities().Entities())
            if (e->alive && e->type == EntityType::CollectItem)
            {
                const auto& drop = static_cast<const CollectItem&>(*e);
                if (drop.itemName == item) n += static_cast<int>(drop.count);
            }
        return n;
    }

    Target player; // outlives the world, which follows it
    World world{testsupport::Services(5)};
    int frames = 0;        // run by Frames
    int crabsKilled = 0;
    int killedAtFrame = 0; // the frame the last crab's loot dropped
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

TEST_F(CrabFight, ACrabStaysInTheFightWhereverItsLeapTakesIt)
{
    // The crab leaps at the player while the player stands within its reach. Whatever the leap
    // does, it must go on running (never frozen, never removed) until it is back on the ground.
    struct Case
    {
        const char* where;
        float distance;          // the player's simulation distance, in chunks
        float crabX, crabRow;    // the crab is called on this cell's row, standing on ground
        float playerX, playerY;  // then the player floats there (cells)
        float slowFrame;         // one frame this long while the crab is in the air winding up
        bool overTheTop;         // the leap goes over the world's top edge
        float keepsWithin;       // cells from the player the crab never goes beyond; 0: no bound
        int hollowLeft, hollowRight, hollowTop; // the ground dug out above the crab's row, if any
    };
    const float ground = kStandRow;
    // A crab leaping at a player beside it lands beside them, within the cells the window shows
    // around the player; one leaping from afar stays within its reach.
    constexpr float kBeside = 16.0f;
    constexpr float kReach = 80.0f;
    const Case cases[] = {
        // A busy machine: half a second passes while the crab is in the air after its leap. The
        // crab must not take it as a reason to fly off at the physics' top speed.
        {"half a second's frame in its leap", 2.0f, 102.0f, ground, 100.5f, ground, 0.5f, false, kBeside, 0, 0, 0},
        {"a quarter second's frame in its leap, the player on the other side", 2.0f, 102.0f, ground, 104.5f,
         ground, 0.25f, false, kBeside, 0, 0, 0},
        // The player near the world's top: the leap carries the crab above the top edge, and it
        // comes back down into the world.
        {"over the world's top edge", 2.0f, 132.0f, ground, 102.5f, 2.0f, 0.0f, true, kReach, 0, 0, 0},
        // A player high above in a great hollow: the leap carries the crab past them, out of
        // reach for a moment and into a chunk row that is neither the player's nor was held.
        {"past the player high above, into a chunk row not in memory", 1.0f, 335.0f, 199.0f, 330.5f, 121.0f,
         0.0f, false, 0.0f, 260, 360, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        Fight fight(c.crabX - 3.0f, c.crabRow, c.hollowTop ? 7.0f : c.distance);
        if (c.hollowTop)
        {
            // Dug out while every chunk of it is in memory; what leaves memory afterwards keeps it.
            for (int x = c.hollowLeft; x <= c.hollowRight; ++x)
                for (int y = c.hollowTop; y <= static_cast<int>(c.crabRow); ++y)
                {
                    ASSERT_TRUE(fight.world.SetBlock(BlockId::Air, static_cast<uint16_t>(x),
                                                     static_cast<uint16_t>(y), 0, 0));
                }
            fight.world.SetSimulationDistance(c.distance);
            fight.Frames(1);
        }
        ASSERT_TRUE(SummonCrab(fight.world, static_cast<int>(c.crabX), static_cast<int>(c.crabRow)));
        fight.player.MoveTo(c.playerX, c.playerY);
        fight.Frames(1);

        bool leapt = false, slowed = false, landed = false;
        float highest = -1.0e9f, farthest = 0.0f;
        for (int frame = 0; frame < 12 * 60 && !landed; ++frame)
        {
            CrabBoss* crab = fight.Crab();
            ASSERT_NE(crab, nullptr) << "gone after " << frame << " frames";
            const bool inTheAir = !crab->onGround && crab->groundGraceTimer < 0.0f;
            // Late in the wind-up, so that the slow frame ends it and the crab flies on as it was
            // sent, where it would otherwise be set back to its pace the frame after.
            const bool slow = c.slowFrame > 0.0f && !slowed && crab->AnimationState() == CrabBoss::WindUp &&
                              crab->hasJumped && inTheAir && crab->Animation(CrabBoss::WindUp)->frame >= 6;
            slowed = slowed || slow;
            fight.Frames(1, slow ? c.slowFrame : kDt);
            crab = fight.Crab();
            ASSERT_NE(crab, nullptr) << "removed after " << frame << " frames";
            const b2Vec2 at = crab->body->GetPosition();
            ASSERT_TRUE(fight.world.GetEntities().IsActive(*crab))
                << "frozen at (" << at.x << ", " << at.y << ") after " << frame << " frames";
            leapt = leapt || crab->hasJumped;
            landed = leapt && crab->AnimationState() == CrabBoss::Landing;
            highest = std::max(highest, at.y);
            farthest = std::max(farthest, (at - fight.player.body->GetPosition()).Length());
        }
        EXPECT_TRUE(leapt) << "it never leapt";
        EXPECT_TRUE(landed) << "it never came down";
        if (c.slowFrame > 0.0f)
        {
            EXPECT_TRUE(slowed);
        }
        if (c.overTheTop)
        {
            EXPECT_GT(highest, 1.0f) << "the leap stayed under the world's top";
        }
        if (c.keepsWithin == 0.0f)
        {
            // It did go where nothing held its chunks before: beyond its reach, into the top
            // chunk rows (the player's own are rows 2 to 4).
            EXPECT_GT(farthest, fight.Crab() ? fight.Crab()->detectRange : 80.0f);
            EXPECT_GT(highest, -64.0f);
            continue; // it comes down far to the side, out of the player's reach
        }
        EXPECT_LE(farthest, c.keepsWithin) << "it left the player's side";
        // Back on the ground it goes on with the fight, wherever the player's own chunks end.
        fight.Frames(3 * 60);
        ASSERT_NE(fight.Crab(), nullptr);
        EXPECT_TRUE(fight.world.GetEntities().IsActive(*fight.Crab()));
    }
}

TEST_F(CrabFight, ACrabKilledJustBeforeThePlayerLeavesDropsItsLootOnce)
{
    // The killing blow, then at a random moment of the dying animation (or a little after) the
    // player goes: far away (a far bed, a warp), or out of the game (the world saved as it ends,
    // then opened again), or stays. Every time there is one coin and one shell in the world, and
    // the experience was given once; coming back, the player finds them.
    enum Leave
    {
        Away,
        SavedAndOpened,
        Stays,
    };
    const char* const kLeaveNames[] = {"goes far away", "ends the game", "stays"};
    struct Round
    {
        float after; // seconds after the killing blow
        Leave leave;
    };
    std::vector<Round> rounds = {{0.0f, Away}, {0.5f, Away}, {1.2f, Away}, {0.0f, SavedAndOpened},
                                 {1.2f, SavedAndOpened}, {3.0f, SavedAndOpened}, {1.0f, Stays}};
    std::mt19937 random(52);
    for (int i = 0; i < 8; ++i)
        rounds.push_back({std::uniform_real_distribution<float>(0.0f, 2.6f)(random),
                          static_cast<Leave>(std::uniform_int_distribution<int>(0, 2)(random))});
    const int crabX = 4 * 32 + 16;
    for (const Round& round : rounds)
    {
        SCOPED_TRACE(testing::Message() << "the player " << kLeaveNames[round.leave] << " " << round.after
                                        << " s after the killing blow");
        // The world as it was made: nothing an earlier round saved (its drops) is in it.
        std::filesystem::remove_all(DiskWorld::Folder());
        const DiskWorld fresh;
        auto fight = std::make_unique<Fight>(crabX - 3 + 0.5f, kStandRow, 2.0f);
        ASSERT_TRUE(SummonCrab(fight->world, crabX, kStandRow));
        fight->Frames(60);
        ASSERT_NE(fight->Crab(), nullptr);
        fight->Crab()->TakeHit(CrabBoss::kMaxHealth);
        const int blowAt = fight->frames;
        fight->Frames(static_cast<int>(std::lround(round.after / kDt)));

        // What the player was given in the worlds left behind.
        int32_t xpBefore = 0;
        int killedBefore = 0;
        switch (round.leave)
        {
        case Away:
            fight->player.MoveTo(3000.5f, kStandRow);
            fight->Frames(5 * 60);
            // Its dying animation played to its end where it lay, the player gone or not.
            EXPECT_NEAR(static_cast<float>(fight->killedAtFrame - blowAt) * kDt, 2.2f, 0.1f);
            // The crab's chunks were let go once its loot was down.
            EXPECT_FALSE(fight->Loaded(b2Vec2(static_cast<float>(crabX), -static_cast<float>(kStandRow))));
            fight->player.MoveTo(crabX - 3 + 0.5f, kStandRow);
            break;
        case SavedAndOpened:
            // As the game does when it ends: a dying boss finishes dying, then everything is saved.
            fight->world.GetEntities().FinishDying();
            fight->TakeEvents();
            ASSERT_TRUE(fight->world.Save());
            fight->world.Abandon();
            xpBefore = fight->player.xp;
            killedBefore = fight->crabsKilled;
            fight = std::make_unique<Fight>(crabX - 3 + 0.5f, kStandRow, 2.0f);
            break;
        case Stays:
            break;
        }
        fight->Frames(4 * 60);

        EXPECT_EQ(fight->Crab(), nullptr) << "it is dead and gone";
        EXPECT_EQ(killedBefore + fight->crabsKilled, 1);
        EXPECT_EQ(fight->Drops("Forgotten_Coin"), 1);
        EXPECT_EQ(fight->Drops("Shell"), 1);
        const int32_t xp = xpBefore + fight->player.xp;
        EXPECT_GE(xp, 100);
        EXPECT_LT(xp, 150) << "the experience was given once";
        for (const auto& e : fight->world.GetEntities().Entities())
            if (e->alive && e->type == EntityType::CollectItem)
            {
                EXPECT_TRUE(fight->world.GetEntities().IsActive(*e)) << "the player is back beside the loot";
            }
        EXPECT_TRUE(SummonCrab(fight->world, crabX, kStandRow)) << "the next summon is taken";
    }
}
