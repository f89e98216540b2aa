// Trees come down as a whole: a cut trunk fells the trunk above it, the heads and leaves beside it
// and the leaves around the heads, every cell dropping its item; a trunk whose ground is gone falls
// at its next update.
#include "WorldTestKit.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/ItemRegistry.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using testsupport::TempWorkDir;
using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
// An oak in chunk (0, 0) on a stone floor (row 26): trunk at x 10 from row 20 (top) to 25, a head
// on top with leaves around it, and a head with a leaf beside the trunk at row 22.
//
//   row 18      L L L
//   row 19      L H L
//   row 20-21     T
//   row 22      L T H L
//   row 23-25     T
class TreeTest : public ::testing::Test
{
protected:
    TreeTest()
    {
        small.Load(0, 0);
        for (uint16_t x = 0; x < 32; ++x)
            small.Set(x, 26, 0, BlockId::Stone);
        for (uint16_t y = 20; y <= 25; ++y)
            small.Set(10, y, 0, BlockId::OakTrunk, y == 25 ? 0 : 1);
        small.Set(10, 19, 0, BlockId::OakHead);
        for (uint16_t x : {9, 10, 11})
            small.Set(x, 18, 0, BlockId::OakLeaf);
        small.Set(9, 19, 0, BlockId::OakLeaf);
        small.Set(11, 19, 0, BlockId::OakLeaf);
        small.Set(9, 22, 0, BlockId::OakLeaf);
        small.Set(11, 22, 0, BlockId::OakHead);
        small.Set(12, 22, 0, BlockId::OakLeaf);
    }

    int TreeCells()
    {
        int cells = 0;
        for (uint16_t y = 0; y < 26; ++y)
            for (uint16_t x = 0; x < 32; ++x)
                cells += world.GetBlock(x, y, 0).id != BlockId::Air;
        return cells;
    }

    std::map<std::string, int> Drops()
    {
        std::map<std::string, int> drops;
        for (const auto& entity : world.GetEntities().Entities())
            if (const auto* item = dynamic_cast<const CollectItem*>(entity.get()))
                drops[item->itemName] += static_cast<int>(item->count);
        return drops;
    }

    TempWorkDir dir{false};
    RegistryScope registry;
    SmallWorld small;
    World& world = small.world;
};
} // namespace

TEST_F(TreeTest, CuttingTheLowestTrunkFellsTheWholeTree)
{
    ASSERT_EQ(TreeCells(), 15);
    world.BreakBlock(10, 25, 0);
    EXPECT_EQ(TreeCells(), 0);
    // Six trunk cells and two heads give oak wood, the seven leaves acorns.
    const std::map<std::string, int> expected = {{"Block_Oak_Wood", 8}, {"Acorn", 7}};
    EXPECT_EQ(Drops(), expected);
    EXPECT_EQ(world.GetBlock(10, 26, 0).id, BlockId::Stone) << "the ground stays";
}

TEST_F(TreeTest, ACutHigherUpLeavesTheStumpStanding)
{
    world.BreakBlock(10, 23, 0);
    for (uint16_t y : {24, 25})
        EXPECT_EQ(world.GetBlock(10, y, 0).id, BlockId::OakTrunk) << y;
    EXPECT_EQ(TreeCells(), 2);
    const std::map<std::string, int> expected = {{"Block_Oak_Wood", 6}, {"Acorn", 7}};
    EXPECT_EQ(Drops(), expected);
}

TEST_F(TreeTest, ATrunkFallsWhenItsGroundIsGone)
{
    Block& trunk = world.GetBlock(10, 25, 0);
    UpdatedCells updated;
    trunk.Update(world, 10, 25, 0, updated);
    EXPECT_EQ(TreeCells(), 15) << "standing on stone";

    // Upper trunk cells (data other than 0) never check their ground.
    small.Set(10, 22, 0, BlockId::Air);
    trunk.Update(world, 10, 21, 1, updated);
    EXPECT_EQ(world.GetBlock(10, 21, 0).id, BlockId::OakTrunk);
    small.Set(10, 22, 0, BlockId::OakTrunk, 1);

    world.SetBlock(BlockId::Air, 10, 26, 0, 0);
    trunk.Update(world, 10, 25, 0, updated);
    EXPECT_EQ(TreeCells(), 0);
}

TEST_F(TreeTest, ATrunkOverGroundThatIsNotInMemoryStands)
{
    // Row 31 is the last of the loaded chunk; the chunk below is not loaded.
    small.Set(5, 31, 0, BlockId::OakTrunk, 0);
    UpdatedCells updated;
    world.GetBlock(5, 31, 0).Update(world, 5, 31, 0, updated);
    EXPECT_EQ(world.GetBlock(5, 31, 0).id, BlockId::OakTrunk);
}
