// Blocks tied to the world's stations: the record made on placing, opened on use, emptied into the
// world and erased on breaking; droppers that give once; the spawner's cap; the sign.
#include "DiskWorld.h"
#include "WorldTestKit.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "entities/EntityTestKit.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "world/StructureTemplate.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockSpawner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using worldtest::PlayerBody;
using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
// Each test gets its own world, item inventory and player body, so records, entities and drops
// never carry over from one test to the next, though they do add up within one.
class StationBlockTest : public ::testing::Test
{
protected:
    // The world is given the addresses of two members, the inventory and the player. Both are
    // detached again in the destructor.
    StationBlockTest()
    {
        small.Load(0, 0);
        world.SetInventory(&inventory);
        world.SetPlayer(&player);
    }
    // Members are destroyed in reverse order of declaration, so the player and the inventory go
    // before the world. Detaching them here keeps the world from holding pointers to dead objects
    // while it is torn down.
    ~StationBlockTest() override
    {
        world.SetPlayer(nullptr);
        world.SetInventory(nullptr);
    }

    // Goes through SetBlock, the path on which a station's record is made. Tests that need a block
    // without its record use small.Set instead. A failed ASSERT here leaves only this helper,
    // which is why callers check the record they look up next.
    void Place(uint16_t id, uint16_t x, uint16_t y) { ASSERT_TRUE(world.SetBlock(id, x, y, 0, 0)); }
    // Hands the block on layer 0 its own current data, as a click would. The result tells whether
    // the block used the click; false leaves it to the held item.
    bool Use(uint16_t x, uint16_t y)
    {
        return world.GetBlock(x, y, 0).Interact(world, x, y, 0, world.GetBlockData(x, y, 0));
    }
    // Adds up the counts of all the dropped items in the world by name. Nothing here removes them,
    // so a second call in the same test still counts the earlier drops. Indexing the returned map
    // with a name that never dropped gives 0.
    std::map<std::string, int> Drops()
    {
        std::map<std::string, int> drops;
        for (const auto& entity : world.GetEntities().Entities())
            if (const auto* drop = dynamic_cast<const CollectItem*>(entity.get()))
                drops[drop->itemName] += static_cast<int>(drop->count);
        return drops;
    }
    InteractableStore& Store() { return world.GetInteractables(); }

    TempWorkDir dir{false};
    RegistryScope registry;
    SmallWorld small;
    // Refers into small, so it has to be declared after it.
    World& world = small.world;
    Inventory inventory{testsupport::Items()};
    PlayerBody player;
};
} // namespace

TEST_F(StationBlockTest, AChestIsMadeOnPlacingOpenedOnUseAndEmptiedWhenBroken)
{
    Place(BlockId::Chest, 5, 5);
    Chest* chest = Store().FindAs<Chest>(5, 5);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->slots.Size(), 36u);

    // Takes out whatever the placing raised, so that the loop below sees only the events of the
    // use.
    world.Events().Take();
    EXPECT_TRUE(Use(5, 5));
    EXPECT_TRUE(Store().open);
    EXPECT_EQ(Store().openCell, (StationCell{5, 5}));
    bool opened = false;
    for (const GameEvent& e : world.Events().Take())
        if (const auto* station = std::get_if<events::StationOpened>(&e))
            opened = station->x == 5 && station->y == 5;
    EXPECT_TRUE(opened);

    // The first slot, one in the middle and the last of the 36 are filled, to show that the whole
    // chest is emptied. The two dirt stacks come out as 40 + 3 = 43.
    chest->slots.items[0] = ItemStack::Of(testsupport::Items(), "Block_Dirt", 40);
    chest->slots.items[7] = ItemStack::Of(testsupport::Items(), "Block_Dirt", 3);
    chest->slots.items[35] = ItemStack::Of(testsupport::Items(), "Acorn", 12);
    // Breaking erases the record, so the chest pointer must not be used after this line.
    world.BreakBlock(5, 5, 0);
    // The map is compared whole: an extra drop would fail as much as a missing one. The chest
    // block itself is among the drops.
    const std::map<std::string, int> expected = {{"Block_Dirt", 43}, {"Acorn", 12}, {"Block_Chest", 1}};
    EXPECT_EQ(Drops(), expected);
    EXPECT_EQ(Store().Find(5, 5), nullptr);
    EXPECT_FALSE(Store().open) << "the chest's panel closes with it";
}

TEST_F(StationBlockTest, EveryStationGivesBackWhatItHeld)
{
    Place(BlockId::Furnace, 3, 3);
    Furnace* furnace = Store().FindAs<Furnace>(3, 3);
    ASSERT_NE(furnace, nullptr);
    // Each of the furnace's four inventories gets something, at differing slots, so leaving one
    // out when emptying would show in the totals at the end.
    furnace->preCombustion.items[0] = ItemStack::Of(testsupport::Items(), "Block_Iron_Ore", 4);
    furnace->combustion.items[1] = ItemStack::Of(testsupport::Items(), "Block_Iron_Ore", 1);
    furnace->postCombustion.items[2] = ItemStack::Of(testsupport::Items(), "Ingot_Iron", 2);
    furnace->coal.items[0] = ItemStack::Of(testsupport::Items(), "Block_Coal_Ore", 5);
    world.BreakBlock(3, 3, 0);
    EXPECT_EQ(Store().Find(3, 3), nullptr);

    Place(BlockId::Mold, 8, 3);
    MoldMaker* mold = Store().FindAs<MoldMaker>(8, 3);
    ASSERT_NE(mold, nullptr);
    mold->startSlot = ItemStack::Of(testsupport::Items(), "Ingot_Iron", 6);
    world.BreakBlock(8, 3, 0);
    EXPECT_EQ(Store().Find(8, 3), nullptr);

    Place(BlockId::Magic_Altar, 12, 3);
    MagiqueModule* altar = Store().FindAs<MagiqueModule>(12, 3);
    ASSERT_NE(altar, nullptr);
    altar->slot = ItemStack::Of(testsupport::Items(), "Acorn", 1);
    EXPECT_TRUE(Use(12, 3)) << "opening the altar uses the click, as every station does";
    EXPECT_TRUE(Store().open);
    // Closed by hand, so this break happens with no panel open, unlike the chest's in the test
    // above.
    Store().Close();
    world.BreakBlock(12, 3, 0);
    EXPECT_EQ(Store().Find(12, 3), nullptr);

    auto drops = Drops();
    // The totals run over all three stations: ore 4 + 1 = 5 from two furnace inventories, ingots 2
    // from the furnace and 6 from the mould maker, 8 in all.
    EXPECT_EQ(drops["Block_Iron_Ore"], 5);
    EXPECT_EQ(drops["Ingot_Iron"], 8);
    EXPECT_EQ(drops["Block_Coal_Ore"], 5);
    EXPECT_EQ(drops["Acorn"], 1);
}

TEST_F(StationBlockTest, ABrokenStationBlockLeavesAnotherKindOfRecordAlone)
{
    // A chest block over a furnace record (an inconsistent file): nothing dropped, nothing erased.
    Store().AddFurnace(6, 6, 5, &inventory);
    Store().FindAs<Furnace>(6, 6)->coal.items[0] = ItemStack::Of(testsupport::Items(), "Block_Coal_Ore", 5);
    // Writes the block without going through placing, so the furnace record stays under a chest
    // block.
    small.Set(6, 6, 0, BlockId::Chest);
    world.BreakBlock(6, 6, 0);
    EXPECT_NE(Store().FindAs<Furnace>(6, 6), nullptr);
    EXPECT_EQ(Drops()["Block_Coal_Ore"], 0);

    // Using a chest whose record is missing opens nothing, and does not take the click from the
    // held item.
    small.Set(9, 6, 0, BlockId::Chest);
    // The message is printed during the use, so the capture has to start before it.
    CaptureOutput out;
    EXPECT_FALSE(Use(9, 6));
    EXPECT_FALSE(Store().open);
    EXPECT_NE(out.Out().find("No chest at 9 : 6"), std::string::npos);
}

TEST_F(StationBlockTest, DroppersGiveOnceAndSwitchOff)
{
    Store().AddItemDropper(4, 8);
    // The record exists before its block is put down, and small.Set leaves it alone, so the name
    // and amount set here are what the use finds.
    Store().FindAs<ItemDropper>(4, 8)->itemName = "Acorn";
    Store().FindAs<ItemDropper>(4, 8)->amount = 3;
    small.Set(4, 8, 0, BlockId::Item_Dropper);
    EXPECT_TRUE(Use(4, 8));
    EXPECT_EQ(world.GetBlock(4, 8, 0).id, BlockId::Item_Dropper_Off);
    // Both halves must change: the block takes its spent form and the record goes, so there is
    // nothing left to give a second time.
    EXPECT_EQ(Store().Find(4, 8), nullptr);
    EXPECT_FALSE(Use(4, 8)) << "the spent form is a plain block";
    EXPECT_EQ(Drops()["Acorn"], 3);

    Store().AddXpDropper(6, 8);
    Store().FindAs<XpDropper>(6, 8)->amount = 25;
    small.Set(6, 8, 0, BlockId::Xp_Dropper);
    EXPECT_TRUE(Use(6, 8));
    EXPECT_FALSE(Use(6, 8));
    EXPECT_EQ(world.GetBlock(6, 8, 0).id, BlockId::Xp_Dropper_Off);
    // Checked after both uses: giving twice would make it 50.
    EXPECT_EQ(player.xp, 25);

    // Broken before use, a dropper still gives once; an unknown item drops nothing but is spent.
    Store().AddItemDropper(8, 8);
    Store().FindAs<ItemDropper>(8, 8)->itemName = "Acorn";
    Store().FindAs<ItemDropper>(8, 8)->amount = 2;
    small.Set(8, 8, 0, BlockId::Item_Dropper);
    world.BreakBlock(8, 8, 0);
    // The 3 acorns of the first dropper are still lying there, so these 2 bring the sum to 5.
    EXPECT_EQ(Drops()["Acorn"], 5);
    Store().AddItemDropper(10, 8);
    Store().FindAs<ItemDropper>(10, 8)->itemName = "No_Such_Item";
    Store().FindAs<ItemDropper>(10, 8)->amount = 2;
    small.Set(10, 8, 0, BlockId::Item_Dropper);
    // The click is used although nothing drops, and the block still switches off.
    EXPECT_TRUE(Use(10, 8));
    EXPECT_EQ(Store().Find(10, 8), nullptr);
    EXPECT_EQ(world.GetBlock(10, 8, 0).id, BlockId::Item_Dropper_Off);
}

TEST_F(StationBlockTest, AWarpIsMadeOnPlacingDiscoveredOnUseAndErasedWhenBroken)
{
    Place(BlockId::Warp, 7, 9);
    Warp* warp = Store().FindAs<Warp>(7, 9);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->cell, (StationCell{7, 9}));
    EXPECT_TRUE(Store().open) << "its naming panel";
    // Placing left the naming panel open. It is closed before the use, which is a separate step.
    Store().Close();
    EXPECT_TRUE(Use(7, 9));
    EXPECT_TRUE(warp->discover);
    world.BreakBlock(7, 9, 0);
    EXPECT_EQ(Store().Find(7, 9), nullptr);

    // A warp block whose record is missing opens nothing and leaves the click to the held item.
    small.Set(7, 9, 0, BlockId::Warp);
    // Keeps what the failed lookup may print out of the test's output; the text itself is not
    // checked.
    CaptureOutput out;
    EXPECT_FALSE(Use(7, 9));
    EXPECT_FALSE(Store().open);
}

TEST_F(StationBlockTest, TheSignTogglesBetweenItsTwoPictures)
{
    // The picture is kept in the block's data, so two uses go 0, 1 and back to 0.
    small.Set(2, 2, 0, BlockId::Sign, 0);
    EXPECT_TRUE(Use(2, 2));
    EXPECT_EQ(world.GetBlockData(2, 2, 0), 1);
    EXPECT_TRUE(Use(2, 2));
    EXPECT_EQ(world.GetBlockData(2, 2, 0), 0);
}

TEST_F(StationBlockTest, ASpawnerNeverExceedsItsCap)
{
    // The spawner at cell (20, 10); mobs live in Box2D coordinates, where that cell is (20, -10).
    EntityList& entities = world.GetEntities();
    // Nine slimes at x 20 to 22 and y 8 to 9, all within a few cells of the spawner: one short of
    // the cap of ten.
    for (int i = 0; i < 9; ++i)
        entities.Add<entitytest::Probe>(20.0f + (i % 3), 8.0f + (i % 2), EntityType::Slime);
    EXPECT_TRUE(BlockSpawner::RoomForMore(world, 20, 10));
    // A crow makes the tenth, which shows that both kinds share one cap.
    entities.Add<entitytest::Probe>(22.0f, 12.0f, EntityType::Crow);
    EXPECT_FALSE(BlockSpawner::RoomForMore(world, 20, 10)) << "ten slimes and crows near";

    // Other kinds and mobs beyond ten cells do not count.
    SmallWorld other;
    // A second world, since the ten mobs in the first would already fill the cap and hide what is
    // tested here.
    EntityList& far = other.world.GetEntities();
    for (int i = 0; i < 10; ++i)
        far.Add<entitytest::Probe>(20.0f, 10.0f, EntityType::CollectItem);
    // Given at y 21, eleven away from the spawner's 10, just past the reach.
    for (int i = 0; i < 10; ++i)
        far.Add<entitytest::Probe>(20.0f, 21.0f, EntityType::Slime);
    EXPECT_TRUE(BlockSpawner::RoomForMore(other.world, 20, 10));

    // A spawner of its own, far from the others, run more often than its cap: ten slimes.
    Store().AddSpawner(5, 25);
    Store().FindAs<Spawner>(5, 25)->mobName = "Slime";
    small.Set(5, 25, 0, BlockId::Spawner);
    // The ten mobs added above are at least 15 columns away, so they do not use up this spawner's
    // cap; only the growth from here is measured.
    const size_t before = entities.Size();
    UpdatedCells updated;
    for (int i = 0; i < 15; ++i)
        world.GetBlock(5, 25, 0).Update(world, 5, 25, 0, updated);
    // Fifteen updates try to spawn, and the last five must add nothing.
    EXPECT_EQ(entities.Size() - before, 10u);
}

TEST_F(StationBlockTest, TheCastleFollowsWhetherHadesLives)
{
    // One-cell stand-ins for the castle door stamps, and a portal stamp one cell to the right.
    auto save = [](const std::string& name, uint16_t id, int32_t px)
    {
        // Two columns wide so that the portal's cell at column 1 fits; the door stamps use column
        // 0.
        StructureTemplate t;
        t.sizeX = 2;
        t.sizeY = 1;
        t.layers[0] = {{px, 0, id, 0}};
        const std::filesystem::path path = StructureTemplate::PathOf(name);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(t.Write(path));
    };
    save("AidoneusCastle/AidoneusDoorOpen", BlockId::Aidoneus_Door_Open, 0);
    save("AidoneusCastle/AidoneusDoorClose", BlockId::Aidoneus_Door_Close, 0);
    save("Creator/CreatorPortal", BlockId::Creator_Portal, 1);
    // A cell one row below the expected stamps: the door appears at (10, 10) and the portal, one
    // column further, at (11, 10).
    world.SetCastleCell({10, 11}); // the stamps land on row 10
    // Reads the id and data afresh at each call, because an update may have replaced the block at
    // that cell.
    auto update = [&](uint16_t x, uint16_t y)
    {
        UpdatedCells updated;
        world.GetBlock(x, y, 0).Update(world, x, y, world.GetBlockData(x, y, 0), updated);
    };

    Entity* hades = world.GetEntities().Add<entitytest::Probe>(30.0f, 30.0f, EntityType::HadesBoss);
    small.Set(3, 3, 0, BlockId::Aidoneus_Altar_On, 2);
    update(3, 3);
    EXPECT_EQ(world.GetBlock(3, 3, 0).id, BlockId::Aidoneus_Altar_On) << "Hades lives";
    EXPECT_EQ(world.GetBlock(10, 10, 0).id, BlockId::Air);

    // Dead but not yet marked as defeated: the altar goes out and the door opens, but the portal
    // has to wait for the mark.
    hades->alive = false;
    update(3, 3);
    EXPECT_EQ(world.GetBlock(3, 3, 0).id, BlockId::Aidoneus_Altar_Off);
    // Only the id changes; the data of 2 given at the start is carried over to the unlit altar.
    EXPECT_EQ(world.GetBlockData(3, 3, 0), 2);
    EXPECT_EQ(world.GetBlock(10, 10, 0).id, BlockId::Aidoneus_Door_Open);
    EXPECT_EQ(world.GetBlock(11, 10, 0).id, BlockId::Air) << "no portal before Hades is defeated";

    // The door shuts while Hades lives, and opens with the portal once he is defeated.
    hades = world.GetEntities().Add<entitytest::Probe>(30.0f, 30.0f, EntityType::HadesBoss);
    update(10, 10);
    EXPECT_EQ(world.GetBlock(10, 10, 0).id, BlockId::Aidoneus_Door_Close);
    // The first update swapped the open door for the closed one. This one runs the closed door's
    // own rule, which must hold while Hades lives.
    update(10, 10);
    EXPECT_EQ(world.GetBlock(10, 10, 0).id, BlockId::Aidoneus_Door_Close);
    hades->alive = false;
    world.MarkHadesDefeated();
    update(10, 10);
    EXPECT_EQ(world.GetBlock(10, 10, 0).id, BlockId::Aidoneus_Door_Open);
    EXPECT_EQ(world.GetBlock(11, 10, 0).id, BlockId::Creator_Portal);
}

TEST_F(StationBlockTest, ABrokenAltarDropsTheStaffWithItsSpellsAndTheMouldOnlyItsMaterial)
{
    Place(BlockId::Magic_Altar, 12, 3);
    MagiqueModule* altar = Store().FindAs<MagiqueModule>(12, 3);
    ASSERT_NE(altar, nullptr);
    altar->slot = ItemStack::Of(testsupport::Items(), "Magical_Stick_Vanadium", 1);
    altar->ToggleRow(3);
    altar->ToggleRow(2);
    altar->Validate();
    // A copy taken before the break, because the altar's record goes with its block.
    const ItemStack staff = altar->slot;
    ASSERT_TRUE(staff.spells.has_value());
    world.BreakBlock(12, 3, 0);

    const CollectItem* dropped = nullptr;
    for (const auto& entity : world.GetEntities().Entities())
        if (const auto* drop = dynamic_cast<const CollectItem*>(entity.get());
            drop && drop->itemName == "Magical_Stick_Vanadium")
            dropped = drop;
    ASSERT_NE(dropped, nullptr);
    // Compares the whole stack, so losing the spells would fail even with the right name and
    // count.
    EXPECT_EQ(dropped->Stack(), staff);
    // Picked up, it is the same staff.
    ASSERT_TRUE(inventory.AddStack(dropped->Stack()));
    EXPECT_EQ(inventory.hotbarSlots[0], staff);

    // The piece the mould maker shows is not paid for: only the material comes back.
    Place(BlockId::Mold, 8, 3);
    MoldMaker* mold = Store().FindAs<MoldMaker>(8, 3);
    ASSERT_NE(mold, nullptr);
    mold->startSlot = ItemStack::Of(testsupport::Items(), "Ingot_Iron", 6);
    mold->category = MoldCategory::Tool;
    // Refreshed once for the new category and again after the choice, so that the result slot
    // shows the chosen piece.
    mold->Refresh();
    mold->selected = 4; // the sword head, 5 ingots
    mold->Refresh();
    // Without a piece on show, its absence from the drops below would prove nothing.
    ASSERT_EQ(mold->resultSlot.Name(), "Iron_Sword_Head");
    world.BreakBlock(8, 3, 0);
    auto drops = Drops();
    // All 6 come back, not the 1 that would be left had the 5 been paid.
    EXPECT_EQ(drops["Ingot_Iron"], 6);
    EXPECT_EQ(drops.count("Iron_Sword_Head"), 0u);
}
