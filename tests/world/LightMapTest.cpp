// The light maps: what each cell gives the flood, how light decays, what a torch in a closed cave
// lights and darkens again, and that relighting only around an edit gives what a whole rebuild
// gives.
#include "world/LightMap.h"
#include "WorldTestKit.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "support/TestServices.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

#include <random>

using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
// Default settings without curves: the surface is row 500 everywhere, the hell floor row 1700 and
// the deep glow starts below row 1550.
constexpr uint32_t kSurface = 500;

// A 3 x 3 block of chunks deep underground (rows 640 to 735), all stone with the walls behind,
// except a closed air cave of 21 x 5 cells around (48, 688).
class Cave : public ::testing::Test
{
protected:
    static constexpr uint16_t kCx = 1, kCy = 20;
    static constexpr uint16_t kTorchX = 48, kTorchY = 688;

    void SetUp() override
    {
        for (uint16_t cy = kCy - 1; cy <= kCy + 1; ++cy)
            for (uint16_t cx = kCx - 1; cx <= kCx + 1; ++cx)
                small.Load(cx, cy);
        for (uint16_t y = (kCy - 1) * 32; y < (kCy + 2) * 32; ++y)
            for (uint16_t x = 0; x < 96; ++x)
            {
                const bool cave =
                    x >= kTorchX - 10 && x <= kTorchX + 10 && y >= kTorchY - 2 && y <= kTorchY + 2;
                small.Set(x, y, 0, cave ? BlockId::Air : BlockId::Stone);
                small.Set(x, y, 1, BlockId::Stone);
            }
        for (uint16_t cy = kCy - 1; cy <= kCy + 1; ++cy)
            for (uint16_t cx = kCx - 1; cx <= kCx + 1; ++cx)
                light().RebuildChunk(*small.world.GetChunk(cx, cy));
        Flood();
    }

    LightMap& light() { return small.world.Light(); }
    void Flood() { light().Update(0.0f, small.world.Map(), small.world.Settings()); }

    RegistryScope registry;
    SmallWorld small;
};
} // namespace

TEST(LightMapSeeds, EachCellIsClassifiedByBlockDepthWallAndCarriedLight)
{
    const WorldSettings settings;
    constexpr uint16_t kAir = BlockId::Air, kWater = BlockId::Water, kStone = BlockId::Stone;
    struct Case
    {
        const char* what;
        uint32_t y;
        uint16_t id, wall;
        uint8_t light;
        uint8_t carried; // the player's light in this cell
        LightCellState state;
        uint8_t source;
    };
    const Case cases[] = {
        {"air above the surface", kSurface - 10, kAir, kAir, 0, 0, LightCellState::Reached, 15},
        {"air on the surface row", kSurface, kAir, kStone, 0, 0, LightCellState::Reached, 15},
        {"open air shortly below", kSurface + 119, kAir, kAir, 0, 0, LightCellState::Reached, 15},
        {"air 120 below without a wall", kSurface + 120, kAir, kAir, 0, 0, LightCellState::Clear, 0},
        {"air just below with a wall", kSurface + 1, kAir, kStone, 0, 0, LightCellState::Clear, 0},
        {"water above the surface", kSurface - 10, kWater, kAir, 0, 0, LightCellState::Clear, 0},
        {"stone", kSurface - 10, kStone, kAir, 0, 0, LightCellState::Solid, 0},
        {"a torch in a cave", kSurface + 300, BlockId::Torch, kStone, 15, 0, LightCellState::Reached, 15},
        {"lava", kSurface + 300, BlockId::Lava, kStone, 8, 0, LightCellState::Reached, 8},
        {"the player's cell in stone", kSurface + 300, kStone, kStone, 0, 15, LightCellState::Reached, 15},
        {"the player's cell in a cave", kSurface + 300, kAir, kStone, 0, 15, LightCellState::Reached, 15},
        {"the player's cell deep in water", kSurface + 300, kWater, kStone, 0, LightMap::kUnderwaterLevel,
         LightCellState::Reached, LightMap::kUnderwaterLevel},
        {"the demon line itself", 1550, kAir, kStone, 0, 0, LightCellState::Clear, 0},
        {"the hell cavern with a wall", 1551, kAir, kStone, 0, 0, LightCellState::Reached, 6},
        {"the hell floor row", 1700, kAir, kStone, 0, 0, LightCellState::Reached, 6},
        {"below the hell floor without a wall", 1701, kAir, kAir, 0, 0, LightCellState::Reached, 6},
        {"below the hell floor with a wall", 1701, kAir, kStone, 0, 0, LightCellState::Clear, 0},
    };
    for (const Case& c : cases)
    {
        const LightSeed seed = LightMap::Classify(settings, 40, c.y, c.id, c.wall, c.light, c.carried);
        EXPECT_EQ(seed.state, c.state) << c.what;
        EXPECT_EQ(seed.source, c.source) << c.what;
    }
}

TEST(LightMapSeeds, TheAlphaIsClearFromHalfTheSourceLevelThenRampsToNearlyOpaque)
{
    struct Case
    {
        uint8_t level, source, alpha;
    };
    const Case cases[] = {{15, 15, 0},  {8, 15, 0}, {7, 15, 15}, {1, 15, 220},
                          {0, 15, 254}, {3, 6, 0},  {2, 6, 83}};
    for (const Case& c : cases)
        EXPECT_EQ(LightMap::Alpha(c.level, c.source), c.alpha) << int(c.level) << "/" << int(c.source);
}

TEST_F(Cave, AClosedCaveIsDarkUntilATorchIsPlaced)
{
    for (uint16_t x = kTorchX - 10; x <= kTorchX + 10; ++x)
        EXPECT_EQ(light().AlphaAt(x, kTorchY), 255) << x;
    EXPECT_EQ(light().StateAt(kTorchX, kTorchY), LightCellState::Clear);
    EXPECT_EQ(light().StateAt(kTorchX, kTorchY - 3), LightCellState::Solid);
}

TEST_F(Cave, ATorchLightsItsNeighbourhoodStepByStepAndBreakingItDarkensItAgain)
{
    ASSERT_TRUE(small.world.SetBlock(BlockId::Torch, kTorchX, kTorchY, 0, 0));
    Flood();
    // Along the cave's row: one level per air cell, the source itself at its own level.
    for (int d = 0; d <= 10; ++d)
    {
        EXPECT_EQ(light().LevelAt(kTorchX + d, kTorchY), 15 - d) << d;
        EXPECT_EQ(light().LevelAt(kTorchX - d, kTorchY), 15 - d) << d;
    }
    // Past the cave's end: two levels per stone cell, 5 -> 3 -> 1 -> 0.
    EXPECT_EQ(light().LevelAt(kTorchX + 11, kTorchY), 3);
    EXPECT_EQ(light().LevelAt(kTorchX + 12, kTorchY), 1);
    EXPECT_EQ(light().LevelAt(kTorchX + 13, kTorchY), 0);
    EXPECT_EQ(light().StateAt(kTorchX + 14, kTorchY), LightCellState::Solid); // never reached
    // Up through the roof: 13 at the cave's top row, then stone.
    EXPECT_EQ(light().LevelAt(kTorchX, kTorchY - 2), 13);
    EXPECT_EQ(light().LevelAt(kTorchX, kTorchY - 3), 11);
    // Levels from half the torch's up are fully lit; below, the ramp.
    EXPECT_EQ(light().AlphaAt(kTorchX, kTorchY), 0);
    EXPECT_EQ(light().AlphaAt(kTorchX + 7, kTorchY), 0);  // level 8
    EXPECT_EQ(light().AlphaAt(kTorchX + 8, kTorchY), 15); // level 7
    EXPECT_EQ(light().AlphaAt(kTorchX + 13, kTorchY), 254);
    EXPECT_EQ(light().AlphaAt(kTorchX + 14, kTorchY), 255);

    ASSERT_TRUE(small.world.SetBlock(BlockId::Air, kTorchX, kTorchY, 0, 0));
    Flood();
    for (int dy = -5; dy <= 5; ++dy)
        for (int dx = -16; dx <= 16; ++dx)
            EXPECT_EQ(light().AlphaAt(kTorchX + dx, kTorchY + dy), 255) << dx << ", " << dy;
}

TEST_F(Cave, ThePlayersCarriedLightFollowsTheirCell)
{
    light().SetCarrier({true, kTorchX, kTorchY});
    Flood();
    EXPECT_EQ(light().LevelAt(kTorchX, kTorchY), 15);
    EXPECT_EQ(light().LevelAt(kTorchX + 5, kTorchY), 10);

    light().SetCarrier({true, kTorchX + 6, kTorchY});
    Flood();
    EXPECT_EQ(light().LevelAt(kTorchX + 6, kTorchY), 15);
    EXPECT_EQ(light().LevelAt(kTorchX - 4, kTorchY), 5);

    light().SetCarrier({false, kTorchX + 6, kTorchY});
    Flood();
    EXPECT_EQ(light().AlphaAt(kTorchX + 6, kTorchY), 255);
    EXPECT_EQ(light().AlphaAt(kTorchX, kTorchY), 255);
}

TEST_F(Cave, UnderWaterThePlayersCellGlowsEvenWithoutATorch)
{
    for (uint16_t x = kTorchX - 10; x <= kTorchX + 10; ++x)
        for (uint16_t y = kTorchY - 2; y <= kTorchY + 2; ++y)
            small.Set(x, y, 0, BlockId::Water, 15);
    light().RebuildAll();
    Flood();
    EXPECT_EQ(light().AlphaAt(kTorchX, kTorchY), 255) << "deep water is dark";

    const LightCarrier diver{false, kTorchX, kTorchY, true};
    EXPECT_EQ(LightMap::CarrierLevel(diver), LightMap::kUnderwaterLevel);
    light().SetCarrier(diver);
    Flood();
    EXPECT_EQ(light().AlphaAt(kTorchX, kTorchY), 0) << "the player is seen";
    EXPECT_EQ(light().AlphaAt(kTorchX + 4, kTorchY), 0) << "and a few cells around them";
    EXPECT_GT(light().AlphaAt(kTorchX + 7, kTorchY), 0);

    // A torch in hand outshines the glow; out of the water the glow goes.
    EXPECT_EQ(LightMap::CarrierLevel({true, kTorchX, kTorchY, true}), LightMap::kCarriedLevel);
    light().SetCarrier({false, kTorchX, kTorchY, false});
    Flood();
    EXPECT_EQ(light().AlphaAt(kTorchX, kTorchY), 255);
}

TEST_F(Cave, RelightsStopAtTheWorldsEdgeAndAtChunksNotInMemory)
{
    // A torch on column 0 lights towards the right only; nothing wraps to the world's far side.
    small.Set(0, kTorchY, 0, BlockId::Air);
    ASSERT_TRUE(small.world.SetBlock(BlockId::Torch, 0, kTorchY, 0, 0));
    Flood();
    EXPECT_EQ(light().LevelAt(0, kTorchY), 15);
    EXPECT_EQ(light().LevelAt(1, kTorchY), 13);
    EXPECT_FALSE(light().HasChunk(15, kTorchY / 32));

    // A dropped chunk loses its entry, and the light its torch sent across the border goes.
    constexpr uint16_t kRow = kTorchY / 32;
    EXPECT_FALSE(small.world.SetBlock(BlockId::Torch, 97, kTorchY, 0, 0)); // chunk (3, 21): not loaded
    small.Load(3, kRow);
    small.Set(97, kTorchY, 0, BlockId::Torch);
    light().RebuildChunk(*small.world.GetChunk(3, kRow));
    Flood();
    EXPECT_EQ(light().LevelAt(95, kTorchY), 12); // 14 in the air, then stone
    light().RemoveChunk(*small.world.GetChunk(3, kRow));
    Flood();
    EXPECT_FALSE(light().HasChunk(3, kRow));
    EXPECT_EQ(light().AlphaAt(95, kTorchY), 255);
}

// Edits relit one by one, or so many at once that they become one whole rebuild, must give what a
// whole rebuild of the final cells gives: where waves from several sources meet, the first wins.
TEST(LightMapRelight, EditsRelitAroundThemselvesMatchAWholeRebuild)
{
    RegistryScope registry;
    SmallWorld small;
    World& world = small.world;
    // Rows 448 to 575 cross the surface (500): sky light, and cells more and less than 120 deep.
    for (uint16_t cy = 14; cy <= 17; ++cy)
        for (uint16_t cx = 0; cx < 4; ++cx)
            small.Load(cx, cy);
    std::mt19937 rng(7);
    for (uint16_t y = 448; y < 576; ++y)
        for (uint16_t x = 0; x < 128; ++x)
        {
            const bool ground = y >= kSurface;
            small.Set(x, y, 0, ground && rng() % 3 != 0 ? BlockId::Stone : BlockId::Air);
            small.Set(x, y, 1, ground && rng() % 2 == 0 ? BlockId::Stone : BlockId::Air);
        }
    for (uint16_t cy = 14; cy <= 17; ++cy)
        for (uint16_t cx = 0; cx < 4; ++cx)
            world.Light().RebuildChunk(*world.GetChunk(cx, cy));
    world.Light().Update(0.0f, world.Map(), world.Settings());

    const uint16_t kinds[] = {BlockId::Air, BlockId::Stone, BlockId::Torch, BlockId::Lava, BlockId::Water};
    auto compare = [&](const char* when)
    {
        LightMap whole;
        for (uint16_t cy = 14; cy <= 17; ++cy)
            for (uint16_t cx = 0; cx < 4; ++cx)
                whole.RebuildChunk(*world.GetChunk(cx, cy));
        whole.SetCarrier(world.Light().Carrier());
        whole.RebuildAll();
        whole.Update(0.0f, world.Map(), world.Settings());
        int differences = 0;
        for (uint32_t y = 448; y < 576; ++y)
            for (uint32_t x = 0; x < 128; ++x)
                if (whole.AlphaAt(x, y) != world.Light().AlphaAt(x, y) ||
                    whole.LevelAt(x, y) != world.Light().LevelAt(x, y))
                    ++differences;
        EXPECT_EQ(differences, 0) << when;
    };
    for (int edit = 0; edit < 40; ++edit)
    {
        const auto x = static_cast<uint16_t>(rng() % 128);
        const auto y = static_cast<uint16_t>(448 + rng() % 128);
        world.SetBlock(kinds[rng() % 5], x, y, static_cast<int>(rng() % 2), 0);
        if (edit % 8 == 0) world.Light().SetCarrier({rng() % 2 == 0, x, y});
        world.Light().Update(0.0f, world.Map(), world.Settings());
    }
    compare("one edit at a time");
    // Fewer than would call for a whole rebuild: those near each other are relit as one.
    for (int edit = 0; edit < 20; ++edit)
        world.SetBlock(kinds[rng() % 5], static_cast<uint16_t>(rng() % 128),
                       static_cast<uint16_t>(448 + rng() % 128), static_cast<int>(rng() % 2), 0);
    world.Light().Update(0.0f, world.Map(), world.Settings());
    compare("several edits waiting at once");
    for (int edit = 0; edit < 100; ++edit)
        world.SetBlock(kinds[rng() % 5], static_cast<uint16_t>(rng() % 128),
                       static_cast<uint16_t>(448 + rng() % 128), 0, 0);
    EXPECT_TRUE(world.Light().HasPendingWork());
    world.Light().Update(0.0f, world.Map(), world.Settings());
    EXPECT_FALSE(world.Light().HasPendingWork());
    compare("many edits waiting at once");
}

TEST(LightMapClock, TheClockSplitsItsSecondsIntoDaysHoursMinutesAndSeconds)
{
    LightMap light;
    WorldMap map;
    const WorldSettings settings;
    light.Update(5.0f, map, settings);
    EXPECT_EQ(light.hours, 6.0f); // stopped at its start
    light.clockSpeed = 1000.0f;
    light.Update(86.5f, map, settings); // 21600 + 86500 = 1 d 6 h 1 m 40 s
    EXPECT_EQ(light.days, 1);
    EXPECT_EQ(light.hours, 6.0f);
    EXPECT_EQ(light.minutes, 1.0f);
    EXPECT_EQ(light.seconds, 40.0f);
    light.clockSpeed = -3.0f; // never runs backwards
    light.Update(10.0f, map, settings);
    EXPECT_EQ(light.clockSpeed, 0.0f);
    EXPECT_EQ(light.days, 1);
}

TEST(LightMapCarrier, ATorchOrLanternInHandOrALanternInItsSlotCarriesLight)
{
    struct Case
    {
        const char* hotbar; // in the selected slot; empty for none
        const char* lantern;
        bool carries;
    };
    const Case cases[] = {
        {"", "", false},
        {"Block_Torch", "", true},
        {"Block_Demon_Lantern", "", true},
        {"Block_Dungeon_Lantern", "", true},
        {"Block_Dirt", "", false},
        {"", "Block_Dungeon_Lantern", true},
        {"Block_Dirt", "Block_Abyssal_Lantern", true},
    };
    for (const Case& c : cases)
    {
        Inventory inventory{testsupport::Items()};
        inventory.selectedHotbar = 4;
        if (*c.hotbar)
        {
            ASSERT_TRUE(inventory.hotbarSlots[4].Add(testsupport::Items(), c.hotbar, 1)) << c.hotbar;
        }
        if (*c.lantern)
        {
            ASSERT_TRUE(inventory.lanternSlot.Add(testsupport::Items(), c.lantern, 1)) << c.lantern;
        }
        EXPECT_EQ(LightMap::CarriesLight(inventory), c.carries) << c.hotbar << " / " << c.lantern;
    }
    // Only the selected slot counts.
    Inventory inventory{testsupport::Items()};
    ASSERT_TRUE(inventory.hotbarSlots[2].Add(testsupport::Items(), "Block_Torch", 1));
    inventory.selectedHotbar = 3;
    EXPECT_FALSE(LightMap::CarriesLight(inventory));
    inventory.selectedHotbar = 2;
    EXPECT_TRUE(LightMap::CarriesLight(inventory));
}
