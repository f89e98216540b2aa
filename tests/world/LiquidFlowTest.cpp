// Water and lava: falling, evening out sideways, meeting each other, keeping their volume, and the
// world's pass that moves them in loaded chunks when their timer is due.
#include "world/LiquidFlow.h"
#include "WorldTestKit.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockLiquid.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

using testsupport::TempWorkDir;
using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
// Chunk (0, 0) loaded, the rest of the world not; a stone floor along row 10.
class LiquidTest : public ::testing::Test
{
protected:
    LiquidTest()
    {
        small.Load(0, 0);
        for (uint16_t x = 0; x < 32; ++x)
            small.Set(x, 10, 0, BlockId::Stone);
    }

    struct Cell
    {
        uint16_t id;
        uint8_t data;
        bool operator==(const Cell&) const = default;
    };
    Cell At(uint16_t x, uint16_t y) { return {world.GetBlock(x, y, 0).id, world.GetBlockData(x, y, 0)}; }

    // One pass of the chunk with both liquids due.
    void Pass()
    {
        const bool due[2] = {true, true};
        LiquidFlow::RunChunk(world, *world.GetChunk(0, 0), due);
    }
    // One update of a single cell, as the pass would run it.
    void UpdateCell(uint16_t x, uint16_t y)
    {
        UpdatedCells updated;
        world.GetBlock(x, y, 0).Update(world, x, y, world.GetBlockData(x, y, 0), updated);
    }

    int Volume(uint16_t id)
    {
        int total = 0;
        for (uint16_t y = 0; y < 32; ++y)
            for (uint16_t x = 0; x < 32; ++x)
                if (world.GetBlock(x, y, 0).id == id) total += world.GetBlockData(x, y, 0);
        return total;
    }

    TempWorkDir dir{false};
    RegistryScope registry;
    SmallWorld small;
    World& world = small.world;
};
} // namespace

TEST_F(LiquidTest, FallingFillsTheCellBelowAndKeepsTheRest)
{
    small.Set(5, 8, 0, BlockId::Water, 10);
    small.Set(5, 9, 0, BlockId::Water, 12);
    Pass();
    EXPECT_EQ(At(5, 9), (Cell{BlockId::Water, 15}));
    EXPECT_EQ(At(5, 8), (Cell{BlockId::Water, 7}));

    // A single level with air below drops whole and leaves air.
    small.Set(20, 5, 0, BlockId::Water, 1);
    Pass();
    EXPECT_EQ(At(20, 5), (Cell{BlockId::Air, 0}));
    EXPECT_EQ(At(20, 6), (Cell{BlockId::Water, 1}));
}

TEST_F(LiquidTest, OnAFloorALevelSplitsWithOneSide)
{
    struct Case
    {
        uint8_t level;
        Cell self;
        Cell side;
    };
    const Case cases[] = {
        {6, {BlockId::Water, 3}, {BlockId::Water, 3}},
        {7, {BlockId::Water, 3}, {BlockId::Water, 4}}, // the odd level goes to the neighbour
        {1, {BlockId::Air, 0}, {BlockId::Water, 1}},
    };
    for (unsigned seed : {1u, 2u, 3u, 4u})
        for (const Case& c : cases)
        {
            for (uint16_t x = 1; x < 31; ++x)
                small.Set(x, 9, 0, BlockId::Air);
            small.Set(15, 9, 0, BlockId::Water, c.level);
            small.world.Services().random.Seed(seed);
            Pass();
            EXPECT_EQ(At(15, 9), c.self) << int(c.level);
            const Cell left = At(14, 9);
            const Cell right = At(16, 9);
            EXPECT_TRUE((left == c.side && right == Cell{BlockId::Air, 0}) ||
                        (right == c.side && left == Cell{BlockId::Air, 0}))
                << int(c.level) << " seed " << seed;
        }
}

TEST_F(LiquidTest, SpreadingGoesToTheLowestCellWithinFourPastFullOnes)
{
    // A channel one cell high: full water at 11 and 12, a shallow cell at 13, a wall at 14.
    for (uint16_t x = 5; x < 16; ++x)
        small.Set(x, 8, 0, BlockId::Stone);
    small.Set(5, 9, 0, BlockId::Stone);
    small.Set(10, 9, 0, BlockId::Water, 9);
    small.Set(11, 9, 0, BlockId::Water, 15);
    small.Set(12, 9, 0, BlockId::Water, 15);
    small.Set(13, 9, 0, BlockId::Water, 2);
    small.Set(14, 9, 0, BlockId::Stone);
    // Left of 10 lies dry channel: whichever side the roll picks, some cell takes half.
    for (unsigned seed = 0; seed < 8; ++seed)
    {
        const bool rightSide = Torvane::Random(seed).Below(2) == 0;
        small.world.Services().random.Seed(seed);
        small.Set(10, 9, 0, BlockId::Water, 9);
        small.Set(9, 9, 0, BlockId::Air);
        small.Set(13, 9, 0, BlockId::Water, 2);
        UpdateCell(10, 9);
        if (rightSide)
        {
            EXPECT_EQ(At(13, 9), (Cell{BlockId::Water, 6})); // (9 + 2) rounded up
            EXPECT_EQ(At(10, 9), (Cell{BlockId::Water, 5}));
        }
        else
        {
            EXPECT_EQ(At(9, 9), (Cell{BlockId::Water, 5})); // the nearest of the dry cells
            EXPECT_EQ(At(10, 9), (Cell{BlockId::Water, 4}));
        }
    }
}

TEST_F(LiquidTest, MeetingTheOtherLiquid)
{
    struct Case
    {
        uint16_t self;
        uint8_t level;
        Cell after;
    };
    const Case cases[] = {
        {BlockId::Lava, 8, {BlockId::Obsidian, 0}},  {BlockId::Lava, 7, {BlockId::Obsidian, 0}},
        {BlockId::Lava, 5, {BlockId::Lava, 5}},      {BlockId::Water, 5, {BlockId::Air, 0}},
        {BlockId::Water, 9, {BlockId::Obsidian, 0}},
    };
    for (const Case& c : cases)
    {
        // Walled in at 3 and 6, so nothing spreads: the other liquid fills the cell on the left.
        small.Set(3, 9, 0, BlockId::Stone);
        small.Set(6, 9, 0, BlockId::Stone);
        small.Set(4, 9, 0, c.self == BlockId::Lava ? BlockId::Water : BlockId::Lava, 15);
        small.Set(5, 9, 0, c.self, c.level);
        UpdateCell(5, 9);
        EXPECT_EQ(At(5, 9), c.after) << c.self << " " << int(c.level);
        EXPECT_EQ(At(4, 9).data, 15) << "the neighbour is left as it was";
    }
    // Water above lava counts too.
    small.Set(20, 9, 0, BlockId::Lava, 15);
    small.Set(20, 8, 0, BlockId::Stone);
    small.Set(20, 7, 0, BlockId::Water, 10);
    small.Set(19, 9, 0, BlockId::Stone);
    small.Set(21, 9, 0, BlockId::Stone);
    UpdateCell(20, 9);
    EXPECT_EQ(At(20, 9), (Cell{BlockId::Lava, 15})) << "stone between them";
    small.Set(20, 8, 0, BlockId::Water, 15);
    UpdateCell(20, 9);
    EXPECT_EQ(At(20, 9), (Cell{BlockId::Obsidian, 0}));
}

TEST_F(LiquidTest, ABasinKeepsItsVolumeAndSettlesOnTheBottom)
{
    // A basin four cells wide (x 4 to 7) with walls at 3 and 8; water poured high above it.
    for (uint16_t y = 2; y < 10; ++y)
    {
        small.Set(3, y, 0, BlockId::Stone);
        small.Set(8, y, 0, BlockId::Stone);
    }
    small.Set(4, 2, 0, BlockId::Water, 15);
    small.Set(5, 3, 0, BlockId::Water, 12);
    small.Set(7, 4, 0, BlockId::Water, 8);
    small.world.Services().random.Seed(7);
    for (int step = 0; step < 100; ++step)
    {
        Pass();
        ASSERT_EQ(Volume(BlockId::Water), 35) << "after pass " << step;
    }
    // The bottom row holds 60 levels: everything has come down to it.
    for (uint16_t x = 4; x < 8; ++x)
        for (uint16_t y = 0; y < 9; ++y)
            EXPECT_EQ(At(x, y).id, BlockId::Air) << x << "," << y;
}

TEST_F(LiquidTest, LiquidAtTheEdgeOfTheLoadedAreaStaysWhereItIs)
{
    // Row 31 is the loaded chunk's last: the chunk below is not in memory.
    small.Set(5, 31, 0, BlockId::Water, 10);
    Pass();
    EXPECT_EQ(At(5, 31), (Cell{BlockId::Water, 10}));
    // Nor does water flow sideways into a chunk that is not loaded (x 32 is in chunk 1).
    small.Set(31, 9, 0, BlockId::Water, 8);
    small.Set(30, 9, 0, BlockId::Stone);
    Pass();
    EXPECT_EQ(At(31, 9), (Cell{BlockId::Water, 8}));
}

TEST_F(LiquidTest, TheWorldPassMovesOnlyTheLiquidsWhoseTimerIsDue)
{
    small.Set(5, 5, 0, BlockId::Water, 15);
    small.Set(9, 5, 0, BlockId::Lava, 15);
    Chunk::BlockTimers timers{{BlockId::Water, 0.05f}, {BlockId::Lava, 0.05f}}; // lava waits 0.1 s
    LiquidFlow::Run(world, timers);
    EXPECT_EQ(At(5, 6), (Cell{BlockId::Water, 15}));
    EXPECT_EQ(At(9, 5), (Cell{BlockId::Lava, 15}));
    // A level of 0 (never written by the flow, but possible in an old file) turns to air.
    small.Set(12, 5, 0, BlockId::Water, 0);
    LiquidFlow::Run(world, timers);
    EXPECT_EQ(At(12, 5), (Cell{BlockId::Air, 0}));
}

namespace
{
// Full water in a basin of stone, its rows 8 and 9 from x = `left` to `left` + 3, with a wall on
// the left; `wallRight` adds one on the right (a basin at the chunk's right edge may leave it out).
void FillBasin(SmallWorld& small, uint16_t left, bool wallRight)
{
    for (uint16_t y = 5; y < 10; ++y)
    {
        small.Set(static_cast<uint16_t>(left - 1), y, 0, BlockId::Stone);
        if (wallRight) small.Set(static_cast<uint16_t>(left + 4), y, 0, BlockId::Stone);
    }
    for (uint16_t x = left; x < left + 4; ++x)
        for (uint16_t y = 8; y < 10; ++y)
            small.Set(x, y, 0, BlockId::Water, BlockLiquid::kFullLevel);
}

// The first draw after `seed` once the passes have run: the seed's own first draw when they
// threw no dice.
uint64_t DrawAfterPasses(World& world, uint64_t seed, int passes)
{
    world.Services().random.Seed(seed);
    const bool due[2] = {true, true};
    for (int i = 0; i < passes; ++i)
        LiquidFlow::RunChunk(world, *world.GetChunk(0, 0), due);
    return world.Services().random.Draw();
}
} // namespace

TEST_F(LiquidTest, StillWaterIsNotPassedOverAgainUntilSomethingChangesInOrBesideItsChunk)
{
    struct Case
    {
        const char* what;
        uint16_t left;  // the basin's first column
        bool wallRight; // false: open to the chunk to the right
        std::function<void(SmallWorld&)> before; // the world before the water first rests
        std::function<void(SmallWorld&)> change; // what must set it moving again
    };
    const auto nothing = [](SmallWorld&) {};
    const std::vector<Case> cases = {
        {"a wall dug out", 4, true, nothing, [](SmallWorld& s) { s.world.SetBlock(BlockId::Air, 8, 9, 0, 0); }},
        {"a level lowered", 4, true, nothing, [](SmallWorld& s) { s.world.SetBlockData(5, 8, 0, 3); }},
        {"a cell of water emptied", 4, true, nothing,
         [](SmallWorld& s) { s.world.SetBlock(BlockId::Air, 5, 9, 0, 0); }},
        {"the chunk it would flow into read", 28, false, nothing, [](SmallWorld& s) { s.Load(1, 0); }},
        {"a wall dug out in the chunk beside", 28, false,
         [](SmallWorld& s)
         {
             s.Load(1, 0);
             for (uint16_t y = 5; y < 11; ++y)
                 s.Set(32, y, 0, BlockId::Stone);
         },
         [](SmallWorld& s) { s.world.SetBlock(BlockId::Air, 32, 9, 0, 0); }},
        {"the chunk below read", 4, true,
         [](SmallWorld& s)
         {
             // The basin's floor opens onto the chunk below, not in memory yet.
             for (uint16_t y = 10; y < 32; ++y)
                 s.Set(4, y, 0, BlockId::Water, BlockLiquid::kFullLevel);
             for (uint16_t y = 11; y < 32; ++y)
             {
                 s.Set(3, y, 0, BlockId::Stone);
                 s.Set(5, y, 0, BlockId::Stone);
             }
         },
         [](SmallWorld& s) { s.Load(0, 1); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SmallWorld world;
        world.Load(0, 0);
        for (uint16_t x = 0; x < 32; ++x)
            world.Set(x, 10, 0, BlockId::Stone);
        c.before(world);
        FillBasin(world, c.left, c.wallRight);
        const auto snapshot = [&world]
        {
            std::vector<std::pair<uint16_t, uint8_t>> cells;
            for (uint16_t y = 0; y < 32; ++y)
                for (uint16_t x = 0; x < 40; ++x)
                    cells.emplace_back(world.world.GetBlock(x, y, 0).id, world.world.GetBlockData(x, y, 0));
            return cells;
        };
        const auto still = snapshot();
        // Still water: a pass leaves every cell as it is, whichever way the dice fall.
        DrawAfterPasses(world.world, 3, 1);
        ASSERT_EQ(snapshot(), still);
        world.world.Services().random.Seed(5);
        const uint64_t fresh = world.world.Services().random.Draw();
        EXPECT_EQ(DrawAfterPasses(world.world, 5, 3), fresh) << "resting water throws no dice";
        EXPECT_EQ(snapshot(), still);

        c.change(world);
        const auto changed = snapshot();
        world.world.Services().random.Seed(9);
        const bool due[2] = {true, true};
        for (int i = 0; i < 4; ++i)
            LiquidFlow::RunChunk(world.world, *world.world.GetChunk(0, 0), due);
        EXPECT_NE(snapshot(), changed) << "the water moves again";
    }
}

TEST_F(LiquidTest, WaterTheDiceSparedIsNotTakenForStill)
{
    // Stone on the right, open on the left: a pass moves it only when the dice choose the left.
    small.Set(9, 9, 0, BlockId::Stone);
    small.Set(8, 9, 0, BlockId::Water, 8);
    bool moved = false;
    for (uint64_t seed = 0; seed < 40 && !moved; ++seed)
    {
        world.Services().random.Seed(seed);
        Pass();
        moved = At(8, 9) != (Cell{BlockId::Water, 8});
    }
    EXPECT_TRUE(moved);
}
