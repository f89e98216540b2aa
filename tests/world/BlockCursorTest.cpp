// The block cursor: reach, mining by tool power and hardness, the layer rules, placing, using the
// block under a click, and the item use cooldown.
#include "player/BlockCursor.h"
#include "WorldTestKit.h"
#include "entities/EntityList.h"
#include "entities/Fenrir.h"
#include "entities/Slime.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/ItemTypeCode.h"
#include "player/Player.h"
#include "support/TestServices.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <gtest/gtest.h>

namespace
{
// Every cell is 64 pixels and the view's corner is at (0, 0): cell (x, y) is under the pixel
// (64x + 32, 64y + 32).
class Cursor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        small.Load(0, 0);
        small.Load(1, 0);
        player.CreateBodies(world);
        // The player's cell is (10, 10).
        player.body->SetTransform(b2Vec2(10.5f, -10.5f), 0.0f);
        view.zoom = 64.0f;
        context.player = &player;
        context.inventory = &inventory;
    }

    static CursorInput At(int x, int y, bool left, bool right = false, bool control = false)
    {
        CursorInput in;
        in.mouse = sf::Vector2i(64 * x + 32, 64 * y + 32);
        in.left = left;
        in.right = right;
        in.control = control;
        return in;
    }

    // Runs the cursor for `seconds` in steps of `dt` with the same input.
    void Hold(const CursorInput& in, float seconds, float dt = 0.01f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            cursor.Update(dt, view, world, in, context);
    }

    void Give(const std::string& name, int quantity, int slot = 0)
    {
        ASSERT_TRUE(inventory.hotbarSlots[slot].Add(testsupport::Items(), name, 1)) << name;
        inventory.hotbarSlots[slot].count = quantity;
        inventory.selectedHotbar = slot;
    }

    uint16_t Id(int x, int y, int layer = 0) { return world.GetBlock(x, y, layer).id; }

    testsupport::TempWorkDir dir;
    worldtest::RegistryScope registry;
    worldtest::SmallWorld small;
    World& world = small.world;
    Player player;
    Inventory inventory{testsupport::Items()};
    WorldView view;
    CursorContext context;
    BlockCursor cursor;
};
} // namespace

TEST_F(Cursor, MiningTimeFollowsToolPowerAndHardness)
{
    struct Case
    {
        const char* tool; // "" for the bare hand
        uint16_t block;
        float breaksAfter; // seconds; 0 = never
    };
    const Case cases[] = {
        {"", BlockId::Dirt, 0.25f},
        {"", BlockId::Stone, 0.0f},
        {"Wood_Pickaxe", BlockId::Stone, 0.25f},
        {"Wood_Pickaxe", BlockId::Dirt, 0.125f},
        {"Wood_Pickaxe", BlockId::Deep_Stone, 0.0f},
    };
    for (const Case& c : cases)
    {
        for (ItemStack& slot : inventory.hotbarSlots)
            slot.Clear();
        if (*c.tool) Give(c.tool, 1);
        small.Set(12, 10, 0, c.block);
        cursor = BlockCursor();
        const CursorInput mine = At(12, 10, true);
        if (c.breaksAfter == 0.0f)
        {
            Hold(mine, 5.0f);
            EXPECT_EQ(Id(12, 10), c.block) << c.tool << " never mines block " << c.block;
            EXPECT_EQ(cursor.miningProgress, 0.0f);
            continue;
        }
        Hold(mine, c.breaksAfter - 0.02f);
        EXPECT_EQ(Id(12, 10), c.block) << c.tool << " on " << c.block << ": not yet";
        Hold(mine, 0.03f);
        EXPECT_EQ(Id(12, 10), BlockId::Air) << c.tool << " on " << c.block;
        EXPECT_EQ(cursor.miningProgress, 0.0f) << "the progress restarts after a break";
    }
}

TEST_F(Cursor, AnotherTargetRestartsTheProgressButReleasingTheButtonDoesNot)
{
    small.Set(12, 10, 0, BlockId::Dirt);
    small.Set(12, 11, 0, BlockId::Dirt);
    Hold(At(12, 10, true), 0.2f);
    Hold(At(12, 10, false), 0.5f); // released
    Hold(At(12, 10, true), 0.06f);
    EXPECT_EQ(Id(12, 10), BlockId::Air) << "the work done before the release counts";

    small.Set(12, 10, 0, BlockId::Dirt);
    Hold(At(12, 10, true), 0.2f);
    Hold(At(12, 11, false), 0.01f); // the mouse passes over another cell
    Hold(At(12, 10, true), 0.1f);
    EXPECT_EQ(Id(12, 10), BlockId::Dirt) << "the progress started again";
    EXPECT_EQ(Id(12, 11), BlockId::Dirt);
}

TEST_F(Cursor, LayerRulesForPropsWallsAndLiquids)
{
    // A prop over Air breaks at once, even though layer 0 is what the hardness comes from.
    small.Set(12, 10, 2, BlockId::Props_Plain);
    small.Set(12, 10, 1, BlockId::Stone);
    Hold(At(12, 10, true), 0.01f);
    EXPECT_EQ(Id(12, 10, 2), BlockId::Air);
    EXPECT_EQ(Id(12, 10, 1), BlockId::Stone) << "one layer per break";

    // Without the hammer the Air of layer 0 is the target and nothing breaks.
    Hold(At(12, 10, true), 0.5f);
    EXPECT_EQ(Id(12, 10, 1), BlockId::Stone);
    Give("Hammer", 1);
    Hold(At(12, 10, true), 0.01f);
    EXPECT_EQ(Id(12, 10, 1), BlockId::Air) << "the hammer takes the wall behind an empty cell";

    // Water with nothing growing in it cannot be mined.
    small.Set(13, 10, 0, BlockId::Water, 15);
    small.Set(13, 10, 1, BlockId::Stone);
    Hold(At(13, 10, true), 0.5f);
    EXPECT_EQ(Id(13, 10), BlockId::Water);
    EXPECT_EQ(Id(13, 10, 1), BlockId::Stone);
}

TEST_F(Cursor, ReachIsAStrictCircleAroundThePlayersCell)
{
    const std::pair<sf::Vector2i, bool> cases[] = {
        {{14, 10}, true},  // 4 away
        {{14, 13}, false}, // 4, 3: exactly 5 away is out
        {{13, 13}, true},  // 3, 3
        {{15, 10}, false}, {{10, 6}, true},
    };
    for (const auto& [cell, reachable] : cases)
    {
        small.Set(cell.x, cell.y, 0, BlockId::Dirt);
        cursor = BlockCursor();
        Hold(At(cell.x, cell.y, true), 0.3f);
        EXPECT_EQ(cursor.inReach, reachable) << cell.x << ", " << cell.y;
        EXPECT_EQ(Id(cell.x, cell.y) == BlockId::Air, reachable) << cell.x << ", " << cell.y;
    }
}

TEST_F(Cursor, AClickUsesTheBlockUnderItOnlyInReachWithNoPanelOpenAndNotAgainInTheFrames)
{
    // A sign shows its other picture each time it is used.
    const struct
    {
        const char* what;
        sf::Vector2i cell;
        bool panelOpen;
        bool used;
    } cases[] = {
        {"in reach", {13, 10}, false, true},
        {"out of reach", {15, 10}, false, false},
        {"behind an open panel", {13, 10}, true, false},
        {"plain air", {12, 9}, false, false},
    };
    for (const auto& c : cases)
    {
        small.Set(13, 10, 0, BlockId::Sign, 0);
        small.Set(15, 10, 0, BlockId::Sign, 0);
        CursorContext now = context;
        now.panelOpen = c.panelOpen;
        const CursorInput at = At(c.cell.x, c.cell.y, false, true);
        EXPECT_EQ(cursor.UseBlock(view, world, at.mouse, now), c.used) << c.what;
        EXPECT_EQ(world.GetBlockData(c.cell.x, c.cell.y, 0), c.used ? 1 : 0) << c.what;
        // The frames while the button is held use no block: that was the click's.
        Hold(at, 0.5f, 0.05f);
        EXPECT_EQ(world.GetBlockData(c.cell.x, c.cell.y, 0), c.used ? 1 : 0) << c.what;
    }
}

TEST_F(Cursor, PlacesTheHeldBlockAndTakesOneFromTheStack)
{
    Give("Block_Dirt", 2);
    Hold(At(12, 10, false, true), 0.01f);
    EXPECT_EQ(Id(12, 10), BlockId::Dirt);
    EXPECT_EQ(inventory.hotbarSlots[0].count, 1);

    Hold(At(12, 9, false, true, true), 0.01f);
    EXPECT_EQ(Id(12, 9, 1), BlockId::Dirt) << "Left Control places behind";
    EXPECT_EQ(Id(12, 9, 0), BlockId::Air);
    EXPECT_TRUE(inventory.hotbarSlots[0].Empty()) << "the last block empties the slot";
}

TEST_F(Cursor, PlacementRefusals)
{
    struct Case
    {
        const char* what;
        sf::Vector2i cell;
        bool control;
        bool panelOpen;
    };
    small.Set(12, 10, 0, BlockId::Stone);
    const Case cases[] = {
        {"an occupied cell", {12, 10}, false, false},
        {"the player's own cell", {10, 10}, false, false},
        {"the cell of the player's head", {10, 9}, false, false},
        {"the player's cell, behind", {10, 10}, true, false},
        {"out of reach", {16, 10}, false, false},
        {"a panel is open", {13, 10}, false, true},
    };
    Give("Block_Dirt", 5);
    for (const Case& c : cases)
    {
        context.panelOpen = c.panelOpen;
        const uint16_t before = Id(c.cell.x, c.cell.y, c.control ? 1 : 0);
        Hold(At(c.cell.x, c.cell.y, false, true, c.control), 0.05f);
        EXPECT_EQ(Id(c.cell.x, c.cell.y, c.control ? 1 : 0), before) << c.what;
        EXPECT_EQ(inventory.hotbarSlots[0].count, 5) << c.what;
    }
    context.panelOpen = true;
    Hold(At(13, 10, false, true), 0.01f);
    EXPECT_EQ(cursor.outline.getOutlineColor(), sf::Color(0x90, 0x90, 0x90))
        << "greyed while a panel is open";
}

// A slime under the pointer keeps the cell free; a fenrir answers no point, so the block goes in
// (only its body's own cell, below the target, would refuse it).
TEST_F(Cursor, ACreatureUnderThePointerRefusesABlockButAFenrirDoesNot)
{
    const struct
    {
        const char* what;
        bool fenrir;
        bool placed;
    } cases[] = {{"slime", false, false}, {"fenrir", true, true}};
    sf::Texture none; // never uploaded: the sprite takes its bounds from the rectangle alone
    int x = 12;
    for (const auto& c : cases)
    {
        Mob* mob = c.fenrir ? static_cast<Mob*>(world.GetEntities().Add<Fenrir>(30.0f, 5.0f))
                            : static_cast<Mob*>(world.GetEntities().Add<Slime>(30.0f, 5.0f));
        ASSERT_NE(mob, nullptr);
        // Its sprite, as last drawn, covers the target cell; its body is far from it.
        mob->sprite = sf::Sprite(none, sf::IntRect(0, 0, 64, 64));
        mob->sprite.setPosition(64.0f * x, 64.0f * 10);
        Give("Block_Dirt", 3);
        Hold(At(x, 10, false, true), 0.01f);
        EXPECT_EQ(Id(x, 10) == BlockId::Dirt, c.placed) << c.what;
        mob->alive = false;
        x += 1;
    }
}

TEST_F(Cursor, ATorchStaysOutOfLiquidsButABlockReplacesThem)
{
    small.Set(12, 10, 0, BlockId::Water, 15);
    Give("Block_Torch", 3);
    Hold(At(12, 10, false, true), 0.05f);
    EXPECT_EQ(Id(12, 10), BlockId::Water);
    Hold(At(13, 10, false, true), 0.01f);
    EXPECT_EQ(Id(13, 10), BlockId::Torch) << "a torch goes into an empty cell";

    Give("Block_Stone", 3, 1);
    Hold(At(12, 10, false, true), 0.01f);
    EXPECT_EQ(Id(12, 10), BlockId::Stone);
}

TEST_F(Cursor, AUsableItemFiresAtMostEveryTenthOfASecondAndIsNotPlaced)
{
    small.Set(12, 10, 0, BlockId::Oak_Planks_Stair, 0);
    Give("Hammer", 1);
    // Held for 0.32 s in steps of 0.04 s: uses on the third and the sixth frame.
    Hold(At(12, 10, false, true), 0.32f, 0.04f);
    EXPECT_EQ(world.GetBlockData(12, 10, 0), 2);
    EXPECT_EQ(Id(12, 10), BlockId::Oak_Planks_Stair);
    EXPECT_FALSE(inventory.hotbarSlots[0].Empty()) << "the hammer is not used up";
}

TEST_F(Cursor, EveryBlockItemPlacesTheBlockItMeans)
{
    // The woods are named after the trees that drop them: they put down the trunk.
    BlockRegistry& blocks = testsupport::Blocks();
    EXPECT_EQ(blocks.GetBlockForItem("Block_Oak_Wood")->id, BlockId::OakTrunk);
    EXPECT_EQ(blocks.GetBlockForItem("Block_Palm_Wood")->id, BlockId::PalmTrunk);
    EXPECT_EQ(blocks.GetBlockForItem("Block_Spruce_Wood")->id, BlockId::SpruceTrunk);
    EXPECT_EQ(blocks.GetBlockForItem("Block_Stone")->id, BlockId::Stone);
    EXPECT_EQ(blocks.GetBlockForItem("Raw_Iron"), nullptr);

    for (int chunk = 2; chunk < 16; ++chunk)
        small.Load(chunk, 0);
    int column = 4;
    for (const auto& [name, item] : testsupport::Items().Items())
    {
        const int type = item->GetType();
        if (type != ItemTypeCode::BlockItem && type != ItemTypeCode::Ore && name != "Block_Torch") continue;
        ASSERT_LT(column + 3, 512) << "the world is wide enough for every block item";
        const Block* meant = blocks.GetBlockForItem(name);
        ASSERT_NE(meant, nullptr) << name << " names no block";

        // The player stands two cells left of an empty cell on a stone floor.
        player.body->SetTransform(b2Vec2(static_cast<float>(column) + 0.5f, -10.5f), 0.0f);
        const int x = column + 2;
        for (int dx = -1; dx <= 2; ++dx)
            small.Set(static_cast<uint16_t>(x + dx), 11, 0, BlockId::Stone);
        const bool kelp = meant->id == BlockId::Kelp;
        if (kelp) small.Set(static_cast<uint16_t>(x), 10, 0, BlockId::Water, 15);

        inventory.hotbarSlots[0].Clear();
        Give(name, 3);
        Hold(At(x, 10, false, true), 0.01f);
        if (kelp)
            EXPECT_EQ(Id(x, 10, 2), BlockId::Props_Ocean) << name << " plants kelp in the water";
        else
            EXPECT_EQ(Id(x, 10), meant->id) << name;
        EXPECT_EQ(inventory.hotbarSlots[0].count, 2) << name << " takes one from the stack";
        column += 5;
    }
    EXPECT_GT(column, 4 + 5 * 90) << "the walk met every block item";
}
