// Blocks of two cells and blocks with a life of their own: doors and beds placed, used and broken
// as a pair; props that need support, kelp that grows, saplings that need their soil; and a block
// placed over a prop taking its place.
#include "DiskWorld.h"
#include "WorldTestKit.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/ItemRegistry.h"
#include "world/CellColliders.h"
#include "world/StructureTemplate.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockSapling.h"

#include <box2d/box2d.h>
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using testsupport::TempWorkDir;
using worldtest::PlayerBody;
using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
// Chunk (0, 0) loaded with a stone floor on row 20, and a player body standing at x 10.
class PairTest : public ::testing::Test
{
protected:
    PairTest()
    {
        small.Load(0, 0);
        for (uint16_t x = 0; x < 32; ++x)
            small.Set(x, 20, 0, BlockId::Stone);
        player.Place(world, 10.5f, 19.0f);
        world.SetPlayer(&player);
    }
    ~PairTest() override { world.SetPlayer(nullptr); }

    // Places a block the way the block cursor does.
    bool Place(uint16_t id, uint16_t x, uint16_t y, int layer = 0)
    {
        Block& placed = registry.Registry().GetBlock(id);
        return placed.TryPlace(world, x, y, layer, 0) && world.SetBlock(id, x, y, layer, 0);
    }
    bool Use(uint16_t x, uint16_t y, int layer = 0)
    {
        return world.GetBlock(x, y, layer).Interact(world, x, y, layer, world.GetBlockData(x, y, layer));
    }
    std::pair<uint16_t, uint8_t> At(uint16_t x, uint16_t y, int layer = 0)
    {
        return {world.GetBlock(x, y, layer).id, world.GetBlockData(x, y, layer)};
    }
    int Drops(const std::string& item)
    {
        int count = 0;
        for (const auto& entity : world.GetEntities().Entities())
            if (const auto* drop = dynamic_cast<const CollectItem*>(entity.get()))
                if (drop->itemName == item) count += static_cast<int>(drop->count);
        return count;
    }

    TempWorkDir dir{false};
    RegistryScope registry;
    SmallWorld small;
    World& world = small.world;
    PlayerBody player;
};

using Cell = std::pair<uint16_t, uint8_t>;
} // namespace

TEST_F(PairTest, ADoorIsPlacedOpenedAndBrokenAsAPair)
{
    // The player at x 10.5: a door to its right faces it with the panels on the left.
    ASSERT_TRUE(Place(BlockId::Door_Open, 14, 19));
    EXPECT_EQ(At(14, 18), Cell(BlockId::Door_Open, 0)) << "upper half";
    EXPECT_EQ(At(14, 19), Cell(BlockId::Door_Open, 1)) << "lower half";
    // To its left: panels on the right.
    ASSERT_TRUE(Place(BlockId::Door_Open, 6, 19));
    EXPECT_EQ(At(6, 18), Cell(BlockId::Door_Open, 2));
    EXPECT_EQ(At(6, 19), Cell(BlockId::Door_Open, 3));

    // Using either half swaps both, each keeping its data.
    EXPECT_TRUE(Use(14, 19));
    EXPECT_EQ(At(14, 18), Cell(BlockId::Door_Close, 0));
    EXPECT_EQ(At(14, 19), Cell(BlockId::Door_Close, 1));
    EXPECT_TRUE(Use(14, 18));
    EXPECT_EQ(At(14, 18), Cell(BlockId::Door_Open, 0));
    EXPECT_EQ(At(14, 19), Cell(BlockId::Door_Open, 1));

    // Breaking either half leaves no half door, and one door is dropped.
    world.BreakBlock(14, 18, 0);
    EXPECT_EQ(At(14, 18).first, BlockId::Air);
    EXPECT_EQ(At(14, 19).first, BlockId::Air);
    Use(6, 18); // closed
    world.BreakBlock(6, 19, 0);
    EXPECT_EQ(At(6, 18).first, BlockId::Air);
    EXPECT_EQ(At(6, 19).first, BlockId::Air);
    EXPECT_EQ(Drops("Block_Door_Open"), 2);
    EXPECT_EQ(At(6, 20).first, BlockId::Stone);
}

TEST_F(PairTest, ADoorNeedsRoomAboveAndNoDoorBelow)
{
    small.Set(4, 18, 0, BlockId::Stone);
    EXPECT_FALSE(Place(BlockId::Door_Open, 4, 19)) << "no room above";
    ASSERT_TRUE(Place(BlockId::Door_Open, 14, 19));
    EXPECT_FALSE(Place(BlockId::Door_Open, 14, 17)) << "on top of a door";
    EXPECT_FALSE(Place(BlockId::Door_Open, 20, 1)) << "its upper half would be row 0";
    EXPECT_FALSE(registry.Registry().GetBlock(BlockId::Door_Close).TryPlace(world, 22, 19, 0, 0))
        << "a door is placed open";
    EXPECT_EQ(At(4, 19).first, BlockId::Air);
    EXPECT_EQ(At(20, 0).first, BlockId::Air);
}

TEST_F(PairTest, BreakingALoneDoorHalfLeavesItsNeighboursAlone)
{
    // A half door whose other half is gone (an old world): the block below is not cleared.
    small.Set(8, 19, 0, BlockId::Door_Close, 0); // an upper half, its lower half would be at row 20
    world.BreakBlock(8, 19, 0);
    EXPECT_EQ(At(8, 20).first, BlockId::Stone);
}

TEST_F(PairTest, ABedTakesTwoCellsAndHoldsTheRespawnPoint)
{
    world.StartAt({100.0f, -50.0f});
    ASSERT_TRUE(Place(BlockId::Bed, 12, 19));
    EXPECT_EQ(At(12, 19), Cell(BlockId::Bed, 0));
    EXPECT_EQ(At(13, 19), Cell(BlockId::Bed, 1));
    EXPECT_EQ(world.RespawnPoint(), sf::Vector2f(12.0f, -19.0f));
    EXPECT_EQ(player.respawn, std::make_pair(12.0f, -19.0f));

    // Breaking the right half takes the left one and sends the respawn point back to the spawn.
    world.BreakBlock(13, 19, 0);
    EXPECT_EQ(At(12, 19).first, BlockId::Air);
    EXPECT_EQ(world.RespawnPoint(), world.SpawnPoint());
    EXPECT_EQ(player.respawn, std::make_pair(100.0f, -50.0f));
    EXPECT_EQ(Drops("Block_Bed"), 1);

    // Room is needed on the right, inside the world.
    small.Set(6, 19, 0, BlockId::Stone);
    EXPECT_FALSE(Place(BlockId::Bed, 5, 19));
    SmallWorld narrow(256);
    narrow.Load(7, 0);
    EXPECT_FALSE(registry.Registry().GetBlock(BlockId::Bed).TryPlace(narrow.world, 255, 5, 0, 0));

    // Sleeping in another bed moves the point; breaking a bed that does not hold it leaves it.
    ASSERT_TRUE(Place(BlockId::Bed, 20, 19));
    ASSERT_TRUE(Place(BlockId::Bed, 24, 19));
    EXPECT_TRUE(Use(21, 19));
    EXPECT_EQ(world.RespawnPoint(), sf::Vector2f(21.0f, -19.0f));
    world.BreakBlock(24, 19, 0);
    EXPECT_EQ(world.RespawnPoint(), sf::Vector2f(21.0f, -19.0f));
}

// Placed behind (layer 1), a door's upper half and a bed's right half still go to the front
// layer, which is also where the room for them is looked for and what breaking clears.
TEST_F(PairTest, TheSecondHalfGoesToTheFrontLayer)
{
    ASSERT_TRUE(Place(BlockId::Door_Open, 14, 19, 1));
    EXPECT_EQ(At(14, 18, 0), Cell(BlockId::Door_Open, 0)) << "upper half in front";
    EXPECT_EQ(At(14, 18, 1).first, BlockId::Air);
    EXPECT_EQ(At(14, 19, 1), Cell(BlockId::Door_Open, 1)) << "the lower half knows where its upper is";
    EXPECT_EQ(At(14, 19, 0).first, BlockId::Air);
    world.BreakBlock(14, 19, 1);
    EXPECT_EQ(At(14, 18, 0).first, BlockId::Air) << "breaking the lower half clears the upper";

    small.Set(16, 17, 0, BlockId::Stone);
    EXPECT_FALSE(Place(BlockId::Door_Open, 16, 18, 1)) << "the room above is looked for in front";

    ASSERT_TRUE(Place(BlockId::Bed, 20, 19, 1));
    EXPECT_EQ(At(21, 19, 0), Cell(BlockId::Bed, 1)) << "right half in front";
    EXPECT_EQ(At(21, 19, 1).first, BlockId::Air);
    small.Set(25, 19, 0, BlockId::Stone);
    EXPECT_FALSE(Place(BlockId::Bed, 24, 19, 1)) << "the room on the right is looked for in front";
}

TEST_F(PairTest, PropsKeepToTheirSupport)
{
    auto update = [&](uint16_t x, uint16_t y)
    {
        UpdatedCells updated;
        world.GetBlock(x, y, 2).Update(world, x, y, world.GetBlockData(x, y, 2), updated);
    };
    // A flower on stone stays; once its ground is mined it goes.
    small.Set(3, 19, 2, BlockId::Props_Plain, 1);
    update(3, 19);
    EXPECT_EQ(At(3, 19, 2).first, BlockId::Props_Plain);
    small.Set(3, 20, 0, BlockId::Air);
    update(3, 19);
    EXPECT_EQ(At(3, 19, 2).first, BlockId::Air);

    // A prop standing on another prop stays.
    small.Set(5, 19, 2, BlockId::Props_Plain, 1);
    small.Set(5, 18, 2, BlockId::Props_Plain, 2);
    update(5, 18);
    EXPECT_EQ(At(5, 18, 2).first, BlockId::Props_Plain);

    // A hanging cave growth goes when the ceiling is gone; a low one stands on the floor.
    small.Set(7, 10, 0, BlockId::Stone);
    small.Set(7, 11, 2, BlockId::Props_Cave, 4);
    update(7, 11);
    EXPECT_EQ(At(7, 11, 2).first, BlockId::Props_Cave);
    small.Set(7, 10, 0, BlockId::Air);
    update(7, 11);
    EXPECT_EQ(At(7, 11, 2).first, BlockId::Air);
    small.Set(8, 19, 2, BlockId::Props_Cave, 3);
    update(8, 19);
    EXPECT_EQ(At(8, 19, 2).first, BlockId::Props_Cave);

    // Over ground that is not in memory a prop is left alone (row 31 is the chunk's last).
    small.Set(9, 31, 2, BlockId::Props_Plain, 1);
    update(9, 31);
    EXPECT_EQ(At(9, 31, 2).first, BlockId::Props_Plain);
}

TEST_F(PairTest, APlacedBlockReplacesThePropInItsCell)
{
    small.Set(4, 19, 2, BlockId::Props_Plain, 1);
    ASSERT_TRUE(Place(BlockId::Stone, 4, 19));
    EXPECT_EQ(At(4, 19, 2).first, BlockId::Air);
    // Liquid flowing in does not uproot anything.
    small.Set(5, 19, 2, BlockId::Props_Plain, 1);
    world.SetBlock(BlockId::Water, 5, 19, 0, 8);
    EXPECT_EQ(At(5, 19, 2).first, BlockId::Props_Plain);
}

TEST_F(PairTest, KelpIsPlantedInWaterAndGrowsUpward)
{
    for (uint16_t y = 14; y < 20; ++y)
        small.Set(10, y, 0, BlockId::Water, 15);
    EXPECT_FALSE(Place(BlockId::Kelp, 11, 19)) << "not in water";
    EXPECT_FALSE(Place(BlockId::Kelp, 10, 19, 1)) << "not on the back wall";
    EXPECT_EQ(At(10, 19, 1).first, BlockId::Air);
    ASSERT_TRUE(Place(BlockId::Kelp, 10, 19));
    EXPECT_EQ(At(10, 19), Cell(BlockId::Water, 15));
    const Cell kelp = At(10, 19, 2);
    EXPECT_EQ(kelp.first, BlockId::Props_Ocean);
    EXPECT_TRUE(kelp.second == 11 || kelp.second == 12);
    EXPECT_FALSE(Place(BlockId::Kelp, 10, 19)) << "the foreground is taken";

    // Grow until the young plant is three cells high, then until its top moves once more.
    auto update = [&](uint16_t y)
    {
        UpdatedCells updated;
        world.GetBlock(10, y, 2).Update(world, 10, y, world.GetBlockData(10, y, 2), updated);
    };
    world.Services().random.Seed(1);
    for (int i = 0; i < 20000 && At(10, 18, 2).first != BlockId::Props_Ocean; ++i)
        update(19);
    const uint8_t bottom = kelp.second == 11 ? 13 : 16;
    EXPECT_EQ(At(10, 19, 2), Cell(BlockId::Props_Ocean, bottom));
    EXPECT_EQ(At(10, 18, 2), Cell(BlockId::Props_Ocean, bottom + 1));
    EXPECT_EQ(At(10, 17, 2), Cell(BlockId::Props_Ocean, bottom + 2));
    // The bottom and middle never grow.
    for (int i = 0; i < 5000; ++i)
    {
        update(19);
        update(18);
    }
    EXPECT_EQ(At(10, 19, 2).second, bottom);
    EXPECT_EQ(At(10, 18, 2).second, bottom + 1);
    for (int i = 0; i < 20000 && At(10, 16, 2).first != BlockId::Props_Ocean; ++i)
        update(17);
    EXPECT_EQ(At(10, 17, 2), Cell(BlockId::Props_Ocean, bottom + 1));
    EXPECT_EQ(At(10, 16, 2), Cell(BlockId::Props_Ocean, bottom + 2));

    // Broken kelp gives a kelp block.
    world.BreakBlock(10, 16, 2);
    EXPECT_EQ(Drops("Block_Kelp"), 1);
}

TEST_F(PairTest, SaplingsNeedTheirSoil)
{
    struct Case
    {
        uint16_t sapling;
        uint16_t soil;
        bool keeps;
        const char* trees;
    };
    const Case cases[] = {
        {BlockId::Palm_Sapling, BlockId::Sand, true, "Trees/Palm/Palm_"},
        {BlockId::Palm_Sapling, BlockId::Grass, true, "Trees/Palm/Palm_"},
        {BlockId::Palm_Sapling, BlockId::Stone, false, nullptr},
        {BlockId::Palm_Sapling, BlockId::Snow, false, nullptr},
        {BlockId::Oak_Sapling, BlockId::Dirt, true, "Trees/Oak/Oak_"},
        {BlockId::Oak_Sapling, BlockId::Sand, false, nullptr},
        {BlockId::Spruce_Sapling, BlockId::Snow, true, "Trees/SnowySpruce/SnowySpruce_"},
        {BlockId::Spruce_Sapling, BlockId::Grass, true, "Trees/Spruce/Spruce_"},
    };
    for (const Case& c : cases)
    {
        small.Set(15, 20, 0, c.soil);
        small.Set(15, 19, 0, c.sapling);
        UpdatedCells updated;
        world.Services().random.Seed(3); // no growth on this roll
        world.GetBlock(15, 19, 0).Update(world, 15, 19, 0, updated);
        EXPECT_EQ(At(15, 19).first == c.sapling, c.keeps) << c.sapling << " on " << c.soil;
        if (c.trees)
        {
            EXPECT_EQ(BlockSapling::TreeFolder(c.sapling, c.soil), c.trees);
        }
    }
}

TEST_F(PairTest, ASaplingGrowsIntoOneOfItsTreesThroughTheLiveStamp)
{
    // Six stand-in oaks: a trunk at the sapling's cell with the tree's number as its data.
    for (int n = 0; n < 6; ++n)
    {
        StructureTemplate t;
        t.anchorY = 1;
        t.sizeX = 1;
        t.sizeY = 2;
        t.layers[0] = {{0, 0, BlockId::OakHead, 0}, {0, 1, BlockId::OakTrunk, static_cast<uint8_t>(n)}};
        const std::filesystem::path path = StructureTemplate::PathOf("Trees/Oak/Oak_" + std::to_string(n));
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(t.Write(path));
    }
    small.Set(15, 20, 0, BlockId::Grass);
    small.Set(15, 19, 0, BlockId::Oak_Sapling);
    world.Services().random.Seed(11);
    UpdatedCells updated;
    int updates = 0;
    while (world.GetBlock(15, 19, 0).id == BlockId::Oak_Sapling && updates++ < 100000)
        world.GetBlock(15, 19, 0).Update(world, 15, 19, 0, updated);
    EXPECT_EQ(world.GetBlock(15, 19, 0).id, BlockId::OakTrunk);
    EXPECT_LT(world.GetBlockData(15, 19, 0), 6);
    EXPECT_EQ(world.GetBlock(15, 18, 0).id, BlockId::OakHead);
}

TEST_F(PairTest, CollidersFollowDoorsAndTurnedShapes)
{
    CellColliders colliders;
    ColliderSource source;
    source.x = 12;
    source.y = 19;
    source.radius = 3;
    auto bodyAt = [&](uint32_t x, uint32_t y) -> const b2Body*
    {
        colliders.Keep(world, {source});
        const auto found = colliders.GetBodies().find({x, y});
        return found == colliders.GetBodies().end() ? nullptr : found->second;
    };

    // A closed door has its thin panel; opened, it has none.
    ASSERT_TRUE(Place(BlockId::Door_Open, 13, 19));
    EXPECT_EQ(bodyAt(13, 19), nullptr);
    Use(13, 19);
    const b2Body* panel = bodyAt(13, 19);
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->GetPosition().x, 13.08f);
    Use(13, 19);
    EXPECT_EQ(bodyAt(13, 19), nullptr);

    // A slab turned from its bottom half to its top half gets the body of its new orientation.
    ASSERT_TRUE(world.SetBlock(BlockId::Stone_Brick_Slab, 11, 19, 0, 0));
    ASSERT_NE(bodyAt(11, 19), nullptr);
    EXPECT_FLOAT_EQ(bodyAt(11, 19)->GetPosition().y, -19.75f);
    ASSERT_TRUE(world.SetBlockData(11, 19, 0, 1));
    ASSERT_NE(bodyAt(11, 19), nullptr);
    EXPECT_FLOAT_EQ(bodyAt(11, 19)->GetPosition().y, -19.25f);
    // Stone stamped over the slab fills the cell again.
    ASSERT_TRUE(world.SetBlock(BlockId::Stone, 11, 19, 0, 0));
    ASSERT_NE(bodyAt(11, 19), nullptr);
    EXPECT_FLOAT_EQ(bodyAt(11, 19)->GetPosition().y, -19.5f);
    colliders.Clear(world.GetB2World());
}
