// The whole road of a mined block: the cursor breaks it next to the player, the drop falls, the
// player's pickup sensor touches it and it lands in the hotbar.
#include "PlayerTestKit.h"
#include "entities/EntityList.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "player/BlockCursor.h"
#include "support/TestServices.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

using namespace playertest;

namespace
{
class MiningRoad : public ::testing::Test, public PlayerWorld
{
protected:
    void SetUp() override
    {
        // The drop flies to the world's player and lands in the world's inventory.
        world.SetInventory(&inventory);
        world.SetPlayer(&player);
        world.SetInventory(&inventory);
    }

    Inventory inventory{testsupport::Items()};
};
} // namespace

TEST_F(MiningRoad, ABrokenBlockNextToThePlayerEndsInTheHotbar)
{
    Start(40.5f);
    Settle();
    // The player stands in row 99 (the ground's top is row 100).
    small.Load(1, 3);
    small.Set(42, 99, 0, BlockId::Dirt);

    camera.zoom = 64.0f;
    camera.x = 30.0f;
    camera.y = -90.0f;
    CursorInput mine;
    mine.mouse = sf::Vector2i(12 * 64 + 32, 9 * 64 + 32); // cell (42, 99)
    mine.left = true;
    CursorContext context;
    context.player = &player;
    context.inventory = &inventory;
    BlockCursor cursor;
    for (int i = 0; i < 20; ++i)
        cursor.Update(kDt, camera.View(), world, mine, context);
    ASSERT_EQ(world.GetBlock(42, 99, 0).id, BlockId::Air);
    ASSERT_EQ(world.GetEntities().Size(), 1u) << "the block dropped its item";

    for (int i = 0; i < 180 && inventory.hotbarSlots[0].Empty(); ++i)
    {
        world.GetEntities().Update(kDt, camera.View());
        Frame();
    }
    ASSERT_FALSE(inventory.hotbarSlots[0].Empty());
    EXPECT_EQ(inventory.hotbarSlots[0].Name(), "Block_Dirt");
    EXPECT_EQ(inventory.hotbarSlots[0].count, 1);
    world.GetEntities().Update(kDt, camera.View());
    EXPECT_EQ(world.GetEntities().Size(), 0u) << "the picked-up drop is gone";
}
