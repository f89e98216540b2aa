// Buckets and the hammer used on world cells.
#include "player/ItemUse.h"
#include "items/Inventory.h"
#include "items/ItemInteract.h"
#include "items/ItemRegistry.h"
#include "support/TestServices.h"
#include "world/WorldTestKit.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

namespace
{
// Uses buckets and the hammer on single cells of a small world, then checks both the cell and the
// inventory. Hold puts the item in a hotbar slot, selects that slot and returns a pointer to the
// item, which the bucket tests pass to UseItem. The world is given the fixture's inventory in
// SetUp, so a swapped bucket shows up in the same slots the tests read. The returned pointer
// refers to the item inside the stack, so it must not be used once the last one of that stack is
// gone.
class UsableItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        small.Load(0, 0);
        // The inventory the buckets fill is the world's.
        world.SetInventory(&inventory);
    }

    // Puts a stack of a usable item in a hotbar slot and selects it.
    const ItemInteract* Hold(const std::string& name, int quantity, int slot = 0)
    {
        // One item is added to create the stack, then its count is overwritten, so the stack has
        // exactly the quantity asked for.
        inventory.hotbarSlots[slot].Add(testsupport::Items(), name, 1);
        inventory.hotbarSlots[slot].count = quantity;
        inventory.selectedHotbar = slot;
        return inventory.hotbarSlots[slot].As<ItemInteract>();
    }
    // Fills every other hotbar and inventory slot with something else.
    void FillTheRest(int except)
    {
        // Only the hotbar slot is spared; the inventory slots are all filled. Raw_Iron has a
        // different name from the buckets, so a new bucket cannot join these stacks.
        for (int i = 0; i < Inventory::kHotbarSlots; ++i)
            if (i != except) inventory.hotbarSlots[i].Add(testsupport::Items(), "Raw_Iron", 1);
        for (ItemStack& slot : inventory.inventorySlots)
            slot.Add(testsupport::Items(), "Raw_Iron", 1);
    }
    int Count(const std::string& name) const
    {
        // Summing over both groups finds a bucket wherever it landed, so a count of 0 means it is
        // in no slot at all.
        int n = 0;
        for (const auto* group : {&inventory.hotbarSlots, &inventory.inventorySlots})
            for (const ItemStack& item : *group)
                if (item.Name() == name) n += item.count;
        return n;
    }
    uint16_t Id(int x, int y, int layer = 0) { return world.GetBlock(x, y, layer).id; }

    // Members are built in this order: the registry scope exists before the small world and
    // outlives it, and the world reference needs small to be there first.
    worldtest::RegistryScope registry;
    worldtest::SmallWorld small;
    World& world = small.world;
    Inventory inventory{testsupport::Items()};
};
} // namespace

TEST_F(UsableItems, AnEmptyBucketTakesOnlyAFullLiquidCell)
{
    small.Set(5, 5, 0, BlockId::Water, 15);
    small.Set(6, 5, 0, BlockId::Water, 7);
    small.Set(7, 5, 0, BlockId::Stone);
    const ItemInteract* bucket = Hold("Bucket_Empty", 1);

    // Both refused uses leave the bucket in its slot, so the same pointer still serves for the
    // full cell below.
    UseItem(*bucket, 6, 5, world);
    UseItem(*bucket, 7, 5, world);
    EXPECT_EQ(Id(6, 5), BlockId::Water);
    EXPECT_EQ(Count("Bucket_Empty"), 1) << "a partial or solid cell is not taken";

    UseItem(*bucket, 5, 5, world); // the bucket is gone after this
    EXPECT_EQ(Id(5, 5), BlockId::Air);
    EXPECT_EQ(Count("Bucket_Empty"), 0);
    ASSERT_FALSE(inventory.hotbarSlots[0].Empty());
    EXPECT_EQ(inventory.hotbarSlots[0].Name(), "Bucket_Of_Water") << "the freed slot takes the full bucket";
}

TEST_F(UsableItems, OneBucketOfAStackIsFilled)
{
    small.Set(5, 5, 0, BlockId::Lava, 15);
    // Slot 4 keeps 3 - 1 = 2 empty buckets and so is not freed; the filled one has to go to
    // another slot, and slot 0 is empty.
    const ItemInteract* buckets = Hold("Bucket_Empty", 3, 4);
    UseItem(*buckets, 5, 5, world);
    EXPECT_EQ(Id(5, 5), BlockId::Air);
    EXPECT_EQ(inventory.hotbarSlots[4].count, 2);
    ASSERT_FALSE(inventory.hotbarSlots[0].Empty());
    EXPECT_EQ(inventory.hotbarSlots[0].Name(), "Bucket_Of_Lava") << "the first slot with room";
}

TEST_F(UsableItems, AFullBucketPoursIntoAnEmptyCellOnly)
{
    small.Set(6, 5, 0, BlockId::Dirt);
    const ItemInteract* bucket = Hold("Bucket_Of_Water", 1);
    // The cell is occupied, so neither the block nor the bucket may change.
    UseItem(*bucket, 6, 5, world);
    EXPECT_EQ(Id(6, 5), BlockId::Dirt);
    EXPECT_EQ(Count("Bucket_Of_Water"), 1);

    UseItem(*bucket, 5, 5, world);
    EXPECT_EQ(Id(5, 5), BlockId::Water);
    // A poured cell holds the full amount of 15, the same amount an empty bucket needs to take it
    // up again.
    EXPECT_EQ(world.GetBlockData(5, 5, 0), 15);
    ASSERT_FALSE(inventory.hotbarSlots[0].Empty());
    EXPECT_EQ(inventory.hotbarSlots[0].Name(), "Bucket_Empty");

    // Slot 0 now holds the emptied bucket, so the lava bucket goes in slot 1.
    UseItem(*Hold("Bucket_Of_Lava", 1, 1), 8, 5, world);
    EXPECT_EQ(Id(8, 5), BlockId::Lava);
}

TEST_F(UsableItems, WithNoRoomForTheNewBucketNothingHappens)
{
    small.Set(5, 5, 0, BlockId::Water, 15);
    // Two buckets matter here: filling a single one would free its own slot and make room. With
    // two, the stack stays and every other slot is taken, so the cell must keep its water as well.
    const ItemInteract* buckets = Hold("Bucket_Empty", 2);
    FillTheRest(0);
    UseItem(*buckets, 5, 5, world);
    EXPECT_EQ(Id(5, 5), BlockId::Water);
    EXPECT_EQ(world.GetBlockData(5, 5, 0), 15);
    EXPECT_EQ(inventory.hotbarSlots[0].count, 2);
    EXPECT_EQ(Count("Bucket_Of_Water"), 0);
}

TEST_F(UsableItems, AMissingChunkIsNoCellForABucket)
{
    const ItemInteract* bucket = Hold("Bucket_Of_Water", 1);
    UseItem(*bucket, 300, 5, world); // chunk (9, 0) is not loaded
    EXPECT_EQ(Count("Bucket_Of_Water"), 1);
    // Column -1 lies left of chunk 0, so a negative coordinate must be refused as well, without
    // using up the bucket.
    UseItem(*bucket, -1, 5, world);
    EXPECT_EQ(Count("Bucket_Of_Water"), 1);
}

TEST_F(UsableItems, TheHammerTurnsShapedBlocksOnTheChosenLayer)
{
    // Cell (5, 5) has a stair on both layers with different starting values, 3 and 0, so turning
    // the wrong layer would show in the results.
    small.Set(5, 5, 0, BlockId::Oak_Planks_Stair, 3);
    small.Set(6, 5, 0, BlockId::Oak_Planks_Slab, 1);
    small.Set(7, 5, 0, BlockId::Stone, 2);
    small.Set(5, 5, 1, BlockId::Oak_Planks_Stair, 0);
    // The cast only checks which class the registry gives the item; UseHammer itself takes just
    // the cell, the world and the layer.
    const auto* hammer = dynamic_cast<const ItemHammer*>(Hold("Hammer", 1));
    ASSERT_NE(hammer, nullptr);

    UseHammer(5, 5, world, 0);
    UseHammer(6, 5, world, 0);
    UseHammer(7, 5, world, 0);
    UseHammer(5, 5, world, 1);
    // A stair has four positions, 0 to 3, so the step after 3 wraps around, while the one on layer
    // 1 goes from 0 to 1.
    EXPECT_EQ(world.GetBlockData(5, 5, 0), 0) << "3 turns back to 0";
    EXPECT_EQ(world.GetBlockData(6, 5, 0), 2);
    EXPECT_EQ(world.GetBlockData(7, 5, 0), 2) << "plain blocks do not turn";
    EXPECT_EQ(world.GetBlockData(5, 5, 1), 1);
    EXPECT_EQ(inventory.hotbarSlots[0].count, 1) << "the hammer is not used up";
}
