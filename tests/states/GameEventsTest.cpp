// What the model tells the sandbox: the events of a scripted round of edits come out of the
// world's and the inventory's queues in the order they happened, and the tutorial completes the
// same steps from them as the game always did.
#include "entities/Entity.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "player/BlockCursor.h"
#include "player/Camera.h"
#include "player/Player.h"
#include "states/Tutorial.h"
#include "support/TestServices.h"
#include "world/WorldTestKit.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>


namespace
{
// Whether the tutorial, standing at `step`, has moved on once the advance delay has passed.
bool Advances(unsigned step, const std::vector<GameEvent>& told)
{
    Tutorial tutorial;
    tutorial.step = step;
    for (const GameEvent& event : told)
        tutorial.On(event);
    tutorial.Update(tutorial.advanceDelay, 0.0f, 0.0f);
    // The skill tree's step done, the way out of the camp is told before the tutorial ends.
    return tutorial.step == step + 1 || (step == Tutorial::kSkillTreeStep && tutorial.leavingCamp);
}

// Every cell is 64 pixels and the camera's corner is at (0, 0); the player stands in cell (10, 10).
class Edits : public ::testing::Test
{
protected:
    void SetUp() override
    {
        small.Load(0, 0);
        player.CreateBodies(world);
        player.body->SetTransform(b2Vec2(10.5f, -10.5f), 0.0f);
        camera.zoom = 64.0f;
        held.player = &player;
        held.inventory = &inventory;
    }

    // One frame of the cursor with the right button down over a cell.
    void PlaceAt(int x, int y, bool wall)
    {
        CursorInput in;
        in.mouse = sf::Vector2i(64 * x + 32, 64 * y + 32);
        in.right = true;
        in.control = wall;
        cursor.Update(0.01f, camera.View(), world, in, held);
    }

    testsupport::TempWorkDir dir;
    worldtest::RegistryScope registry;
    worldtest::SmallWorld small;
    World& world = small.world;
    Player player;
    Inventory inventory{testsupport::Items()};
    Camera camera;
    CursorContext held;
    BlockCursor cursor;
};
} // namespace

TEST_F(Edits, ComeOutInOrderAndAdvanceTheTutorialAsBefore)
{
    small.Set(12, 10, 0, BlockId::Stone);
    small.Set(13, 10, 1, BlockId::Dirt);
    ASSERT_TRUE(inventory.hotbarSlots[0].Add(testsupport::Items(), "Block_Dirt", 5));
    ASSERT_TRUE(inventory.hotbarSlots[1].Add(testsupport::Items(), "Acorn", 2));

    world.BreakBlock(12, 10, 0);
    world.BreakBlock(13, 10, 1);
    inventory.selectedHotbar = 0;
    PlaceAt(11, 8, false);
    PlaceAt(12, 8, true);
    inventory.selectedHotbar = 1;
    inventory.ConsumeSelected();

    const std::vector<GameEvent> fromWorld = world.Events().Take();
    const std::vector<GameEvent> fromInventory = inventory.Events().Take();
    EXPECT_EQ(fromWorld, (std::vector<GameEvent>{
                             events::BlockBroken{BlockId::Stone, 12, 10, 0},
                             events::BlockBroken{BlockId::Dirt, 13, 10, 1},
                             events::BlockPlaced{BlockId::Dirt, 11, 8, 0},
                             events::BlockPlaced{BlockId::Dirt, 12, 8, 1},
                         }));
    EXPECT_EQ(fromInventory, (std::vector<GameEvent>{events::ItemEaten{"Acorn"}}));
    EXPECT_TRUE(world.Events().Empty()) << "taking empties the queue";

    // The sandbox hands the world's events on first, then the inventory's.
    std::vector<GameEvent> told = fromWorld;
    told.insert(told.end(), fromInventory.begin(), fromInventory.end());
    for (unsigned step : {3u, 4u, 8u, 10u, 12u})
        EXPECT_TRUE(Advances(step, told)) << step;
    for (unsigned step : {0u, 1u, 2u, 5u, 9u, 11u, 13u})
        EXPECT_FALSE(Advances(step, told)) << step;
}

TEST(TutorialEvents, EachEventCompletesOnlyItsOwnStep)
{
    const struct
    {
        GameEvent event;
        int step; // -1: none
    } cases[] = {
        {events::BlockBroken{BlockId::Stone, 0, 0, 0}, 8},
        {events::BlockBroken{BlockId::Deep_Stone, 0, 0, 0}, 8},
        {events::BlockBroken{BlockId::Demon_Stone, 0, 0, 0}, 8},
        {events::BlockBroken{BlockId::Dirt, 0, 0, 0}, -1},
        {events::BlockBroken{BlockId::OakTrunk, 0, 0, 0}, 2},
        {events::BlockBroken{BlockId::SnowySpruceTrunk, 0, 0, 0}, 2},
        {events::BlockBroken{BlockId::OakLeaf, 0, 0, 0}, -1},
        {events::BlockBroken{BlockId::Dirt, 0, 0, 1}, 10},
        {events::BlockPlaced{BlockId::Dirt, 0, 0, 0}, 3},
        {events::BlockPlaced{BlockId::Dirt, 0, 0, 1}, 4},
        {events::ItemEaten{"Acorn"}, 12},
        {events::ItemPickedUp{"Raw_Iron", 1}, -1},
        {events::StationOpened{0, 0}, -1},
        {events::BlockBroken{BlockId::OakTrunk, 0, 0, 0}, 2},
        {events::BlockBroken{BlockId::SnowySpruceTrunk, 0, 0, 0}, 2},
        {events::ItemCrafted{"Block_Oak_Plank", 4}, 5},
        {events::InventoryArranged{}, 6},
        {events::ItemMoulded{"Iron_Pickaxe"}, 7},
        {events::ItemSmelted{"Iron_Ingot"}, 9},
        {events::MobKilled{EntityType::Slime}, 11},
        {events::MobKilled{EntityType::Crow}, -1},
        {events::SkillTreeOpened{}, 13},
        {events::PlayerDied{}, -1},
        {events::PlayerRespawned{}, -1},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        for (unsigned step = 0; step < Tutorial::kFinished; ++step)
            EXPECT_EQ(Advances(step, {cases[i].event}), static_cast<int>(step) == cases[i].step)
                << "case " << i << ", step " << step;
    // Stone broken on the background layer completes both.
    const GameEvent wall = events::BlockBroken{BlockId::Stone, 0, 0, 1};
    EXPECT_TRUE(Advances(8, {wall}));
    EXPECT_TRUE(Advances(10, {wall}));
}
