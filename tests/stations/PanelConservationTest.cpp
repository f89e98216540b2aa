// No panel makes or loses an item: random play over every panel that counts each item after every
// step, the Left Alt spread's known ways of making and losing items, drops that keep what a stack
// carries, and the crafting grid and hand kept with the saved game.
#include "entities/CollectItem.h"
#include "items/CraftingGrid.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/SpellTable.h"
#include "stations/Chest.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "support/PanelPlay.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using testsupport::CaptureOutput;

namespace
{
constexpr float kS = 0.65f * 2.0f / 3.0f; // the panel unit at 1280 x 720
const PanelPoint kDisplay(1280.f, 720.f);

PanelPoint Centre(PanelPoint corner)
{
    return corner + PanelPoint(40 * kS, 40 * kS);
}

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

class Panels : public ::testing::Test
{
protected:
    Panels()
    {
        CaptureOutput quiet;
        InitializeSpells();
    }
};

// ---- random play -------------------------------------------------------------------------------

// Thousands of sequences over every panel. PANEL_PLAY_SEQUENCES sets how many per panel (a longer
// run), PANEL_PLAY_SEED replays the one seed a failure printed.
TEST_F(Panels, RandomPlayNeverMakesOrLosesAnItem)
{
    const int sequences = EnvInt("PANEL_PLAY_SEQUENCES", 600);
    const int steps = EnvInt("PANEL_PLAY_STEPS", 60);
    const int only = EnvInt("PANEL_PLAY_SEED", -1);
    for (int p = 0; p < panelplay::kPanels; ++p)
    {
        const auto panel = static_cast<panelplay::Panel>(p);
        for (int seed = only >= 0 ? only : 0; seed < (only >= 0 ? only + 1 : sequences); ++seed)
        {
            panelplay::SeededChoices choices(static_cast<uint32_t>(seed * 7919 + p));
            const std::string failure = panelplay::Play(panel, choices, steps);
            if (failure.empty()) continue;
            // The first failing seed of each panel, and on to the next panel.
            ADD_FAILURE() << panelplay::NameOf(panel) << ", replay with PANEL_PLAY_SEED=" << seed << ": " << failure;
            break;
        }
    }
}

// ---- the Left Alt spread ------------------------------------------------------------------------

// Counts one item name everywhere a case may have put it.
int64_t CountOf(const std::string& name, std::initializer_list<const std::vector<ItemStack>*> lists,
                std::initializer_list<const ItemStack*> singles)
{
    int64_t total = 0;
    for (const auto* list : lists)
        for (const ItemStack& stack : *list)
            if (stack.Name() == name) total += stack.count;
    for (const ItemStack* stack : singles)
        if (stack->Name() == name) total += stack->count;
    return total;
}

struct SpreadCase
{
    const char* name;
    // Sets the scene up, spreads into a first slot, disturbs that slot, enters a second slot.
    std::function<void(Inventory&, CraftingGrid&, Chest&, std::vector<ItemStack>& dropped)> play;
    int64_t before; // Raw_Iron and Block_Oak_Wood (with the planks made of it) in the scene
};

void PrintTo(const SpreadCase& c, std::ostream* out)
{
    *out << c.name;
}

class SpreadFaults : public Panels, public ::testing::WithParamInterface<SpreadCase>
{
};

TEST_P(SpreadFaults, WhatTheSpreadPlacedIsNeverWrittenOverOrMadeAgain)
{
    Inventory inventory{testsupport::Items()};
    CraftingGrid grid{testsupport::Items()};
    Chest chest(Chest::kMaxSlots, &inventory);
    chest.s = kS;
    chest.display = kDisplay;
    std::vector<ItemStack> dropped;
    GetParam().play(inventory, grid, chest, dropped);
    const std::initializer_list<const std::vector<ItemStack>*> lists = {
        &inventory.inventorySlots, &inventory.hotbarSlots, &grid.Slots(), &chest.slots.items, &dropped};
    // Block_Oak_Wood makes 4 Block_Oak_Planks: one wood counts the planks it became.
    const int64_t now = CountOf("Raw_Iron", lists, {&inventory.heldStack}) +
                        CountOf("Block_Oak_Wood", lists, {&inventory.heldStack}) +
                        CountOf("Block_Oak_Planks", lists, {&inventory.heldStack}) / 4;
    EXPECT_EQ(now, GetParam().before);
}

PanelPoint ChestSlot(int i)
{
    return Centre(Chest::Corners(kDisplay, kS)[static_cast<size_t>(i)]);
}

void Hold(Inventory& inventory, const char* name, int count)
{
    inventory.heldStack = ItemStack::Of(testsupport::Items(), name, count);
}

Inventory::Pointer AltOver(int inventorySlot)
{
    Inventory::Pointer pointer;
    pointer.under = {SlotRef::Group::Inventory, inventorySlot};
    pointer.altDown = true;
    return pointer;
}

const SpreadCase kSpreadCases[] = {
    // 995 + 10 in an inventory slot fills it to 999 and keeps 6 in the hand; Left Shift sends the
    // 999 to the hotbar; the second slot must not bring them back.
    {"ShiftMovedInventorySlot",
     [](Inventory& inventory, CraftingGrid&, Chest&, std::vector<ItemStack>&)
     {
         inventory.inventorySlots[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 995);
         Hold(inventory, "Raw_Iron", 10);
         inventory.altSpread.Arm(inventory.heldStack);
         inventory.UpdateDrags(AltOver(0), 0.02f);
         inventory.QuickMove({SlotRef::Group::Inventory, 0});
         inventory.UpdateDrags(AltOver(1), 0.02f);
     },
     1005},
    // The same in the chest: 1005 items became 2004.
    {"ShiftMovedChestSlot",
     [](Inventory& inventory, CraftingGrid&, Chest& chest, std::vector<ItemStack>&)
     {
         chest.slots.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 995);
         Hold(inventory, "Raw_Iron", 10);
         chest.LeftClick({5.f, 5.f}); // a press outside the slots arms the spread
         chest.Drag(ChestSlot(0), false, true, 0.02f);
         chest.ShiftClick(ChestSlot(0));
         chest.Drag(ChestSlot(1), false, true, 0.02f);
     },
     1005},
    {"ShiftMovedGridSlot",
     [](Inventory& inventory, CraftingGrid& grid, Chest&, std::vector<ItemStack>&)
     {
         grid.Slots()[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 995);
         Hold(inventory, "Raw_Iron", 10);
         grid.ArmSpread(inventory.heldStack);
         grid.UpdateDrags(0, false, true, inventory.heldStack, 0.02f);
         grid.QuickMoveSlot(0, inventory.inventorySlots);
         grid.UpdateDrags(1, false, true, inventory.heldStack, 0.02f);
     },
     1005},
    // G drops the slot the spread filled; the next slot must not fill it again.
    {"DroppedWithG",
     [](Inventory& inventory, CraftingGrid&, Chest&, std::vector<ItemStack>& dropped)
     {
         Hold(inventory, "Raw_Iron", 10);
         inventory.altSpread.Arm(inventory.heldStack);
         inventory.UpdateDrags(AltOver(0), 0.02f);
         dropped.push_back(inventory.TakeToDrop(0));
         inventory.UpdateDrags(AltOver(1), 0.02f);
     },
     10},
    // Left Shift over the result crafts from the spread's slot; the ingredient must stay used up.
    {"CraftedFromTheGrid",
     [](Inventory& inventory, CraftingGrid& grid, Chest&, std::vector<ItemStack>&)
     {
         Hold(inventory, "Block_Oak_Wood", 10);
         grid.ArmSpread(inventory.heldStack);
         grid.UpdateDrags(0, false, true, inventory.heldStack, 0.02f);
         ASSERT_TRUE(grid.QuickMoveResult(inventory.inventorySlots));
         grid.UpdateDrags(1, false, true, inventory.heldStack, 0.02f);
     },
     10},
    // A pickup joins the spread's stack (60); the next slot must not bring it back to 10.
    {"PickedUpIntoTheSlot",
     [](Inventory& inventory, CraftingGrid&, Chest&, std::vector<ItemStack>&)
     {
         for (ItemStack& slot : inventory.hotbarSlots)
             slot = ItemStack::Of(testsupport::Items(), "Block_Dirt", 1);
         Hold(inventory, "Raw_Iron", 10);
         inventory.altSpread.Arm(inventory.heldStack);
         inventory.UpdateDrags(AltOver(0), 0.02f);
         ASSERT_TRUE(inventory.AddItem("Raw_Iron", 50));
         ASSERT_EQ(inventory.inventorySlots[0].count, 60);
         inventory.UpdateDrags(AltOver(1), 0.02f);
     },
     60},
    // Left Shift from the inventory adds to a chest slot the spread filled; a third slot is then
    // entered and the chest slot must keep what was added.
    {"AddedToAChestSlot",
     [](Inventory& inventory, CraftingGrid&, Chest& chest, std::vector<ItemStack>&)
     {
         for (int i = 3; i < Chest::kMaxSlots; ++i)
             chest.slots.items[i] = ItemStack::Of(testsupport::Items(), "Block_Dirt", 1);
         chest.slots.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 995);
         chest.slots.items[2] = ItemStack::Of(testsupport::Items(), "Stick", 1);
         inventory.inventorySlots[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 5);
         Hold(inventory, "Raw_Iron", 15);
         chest.LeftClick({5.f, 5.f});
         chest.Drag(ChestSlot(0), false, true, 0.02f);
         chest.Drag(ChestSlot(1), false, true, 0.02f);
         StationSlots station;
         station.chest = &chest.slots.items;
         ASSERT_TRUE(inventory.QuickMove({SlotRef::Group::Inventory, 0}, station));
         chest.ShiftClick(ChestSlot(2)); // the stick goes to the inventory
         chest.Drag(ChestSlot(2), false, true, 0.02f);
     },
     1015},
};

INSTANTIATE_TEST_SUITE_P(Spread, SpreadFaults, ::testing::ValuesIn(kSpreadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Panels, LeftAltSpreadsOverThreeChestSlotsAndThreeFurnaceInputs)
{
    Inventory inventory{testsupport::Items()};
    Chest chest(Chest::kMaxSlots, &inventory);
    chest.s = kS;
    chest.display = kDisplay;
    Hold(inventory, "Raw_Iron", 10);
    chest.LeftClick({5.f, 5.f});
    for (int i = 0; i < 3; ++i)
        chest.Drag(ChestSlot(i), false, true, 0.02f);
    EXPECT_EQ(chest.slots.items[0].count, 4);
    EXPECT_EQ(chest.slots.items[1].count, 3);
    EXPECT_EQ(chest.slots.items[2].count, 3);
    EXPECT_TRUE(inventory.heldStack.Empty());
    chest.EndSpread();
    EXPECT_EQ(chest.slots.items[0].count + chest.slots.items[1].count + chest.slots.items[2].count, 10);

    Furnace furnace(testsupport::Items(), 5, &inventory);
    furnace.s = kS;
    furnace.display = kDisplay;
    const Furnace::Layout layout = Furnace::LayoutFor(kDisplay, kS);
    Hold(inventory, "Raw_Iron", 10);
    furnace.LeftClick({5.f, 5.f});
    for (int i = 0; i < 3; ++i)
        furnace.Spread(Centre(layout.input[static_cast<size_t>(i)]));
    EXPECT_EQ(furnace.preCombustion.items[0].count, 4);
    EXPECT_EQ(furnace.preCombustion.items[1].count, 3);
    EXPECT_EQ(furnace.preCombustion.items[2].count, 3);
    EXPECT_TRUE(inventory.heldStack.Empty());

    // The furnace's own work ends a spread: its first input was fed on, so the next slot
    // entered takes nothing and nothing is made.
    Furnace working(testsupport::Items(), 5, &inventory);
    working.s = kS;
    working.display = kDisplay;
    Hold(inventory, "Raw_Iron", 10);
    working.LeftClick({5.f, 5.f});
    working.Spread(Centre(layout.input[0]));
    working.Advance(0.02f);
    ASSERT_TRUE(working.preCombustion.items[0].Empty());
    working.Spread(Centre(layout.input[1]));
    EXPECT_TRUE(working.preCombustion.items[1].Empty());
    EXPECT_EQ(working.combustion.items[0].count, 10);
}

// ---- drops and the crafting grid at quit ---------------------------------------------------------

ItemStack Staff()
{
    ItemStack staff = ItemStack::Of(testsupport::Items(), "Magical_Stick_Vanadium", 1);
    SpellSet spells;
    spells.flags[0] = spells.flags[1] = spells.flags[3] = true;
    staff.spells = spells;
    return staff;
}

TEST_F(Panels, AStaffDroppedWithGOrAtClosingKeepsItsSpells)
{
    Inventory inventory{testsupport::Items()};
    inventory.inventorySlots[4] = Staff();
    const ItemStack dropped = inventory.TakeToDrop(4);
    EXPECT_TRUE(inventory.inventorySlots[4].Empty());
    EXPECT_EQ(CollectItem(sf::Vector2f(), dropped).Stack(), Staff());

    // Closing with every inventory slot taken: the grid's staff is dropped whole.
    for (ItemStack& slot : inventory.inventorySlots)
        slot = ItemStack::Of(testsupport::Items(), "Block_Dirt", 1);
    CraftingGrid grid{testsupport::Items()};
    grid.Slots()[2] = Staff();
    const std::vector<ItemStack> left = grid.Close(inventory.inventorySlots);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(CollectItem(sf::Vector2f(), left[0]).Stack(), Staff());
}

TEST_F(Panels, TheGridAndTheHandLeftAtQuitComeBackWithTheWorld)
{
    testsupport::TempWorkDir dir(false);
    CaptureOutput quiet;
    const std::string path = "Crafting.json";
    {
        Inventory inventory{testsupport::Items()};
        for (ItemStack& slot : inventory.inventorySlots)
            slot = ItemStack::Of(testsupport::Items(), "Block_Dirt", 999);
        for (ItemStack& slot : inventory.hotbarSlots)
            slot = ItemStack::Of(testsupport::Items(), "Block_Dirt", 999);
        CraftingGrid grid{testsupport::Items()};
        grid.Slots()[0] = Staff();
        grid.Slots()[3] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 40);
        inventory.heldStack = ItemStack::Of(testsupport::Items(), "Stick", 7);
        // Saving puts back what fits (nothing here) and keeps the rest where it lies.
        grid.ReturnToInventory(inventory.inventorySlots);
        inventory.ReturnHeld();
        ASSERT_TRUE(inventory.SaveCrafting(path, grid.Slots()));
    }
    Inventory inventory{testsupport::Items()};
    CraftingGrid grid{testsupport::Items()};
    inventory.LoadCrafting(path, grid.Slots());
    EXPECT_EQ(grid.Slots()[0], Staff());
    EXPECT_EQ(grid.Slots()[3], ItemStack::Of(testsupport::Items(), "Raw_Iron", 40));
    EXPECT_TRUE(grid.Slots()[1].Empty());
    EXPECT_EQ(inventory.heldStack, ItemStack::Of(testsupport::Items(), "Stick", 7));

    // With room in the inventory, saving returns the grid and the hand there first.
    Inventory roomy{testsupport::Items()};
    CraftingGrid other{testsupport::Items()};
    other.Slots()[1] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 3);
    roomy.heldStack = ItemStack::Of(testsupport::Items(), "Stick", 2);
    other.ReturnToInventory(roomy.inventorySlots);
    roomy.ReturnHeld();
    EXPECT_TRUE(other.Slots()[1].Empty());
    EXPECT_TRUE(roomy.heldStack.Empty());
    EXPECT_EQ(roomy.inventorySlots[0], ItemStack::Of(testsupport::Items(), "Raw_Iron", 3));
    EXPECT_EQ(roomy.inventorySlots[1], ItemStack::Of(testsupport::Items(), "Stick", 2));
}

TEST_F(Panels, AHalfSmeltedStackTakenOutAndPutBackGoesOnWhereItWas)
{
    Inventory inventory{testsupport::Items()};
    Furnace furnace(testsupport::Items(), 5, &inventory);
    furnace.s = kS;
    furnace.display = kDisplay;
    const Furnace::Layout layout = Furnace::LayoutFor(kDisplay, kS);
    furnace.combustion.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Sugilite", 2); // 25 s an item
    furnace.coal.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Coal", 5);
    for (int i = 0; i < 200; ++i)
        furnace.Advance(0.1f); // 20 s
    const float gathered = furnace.combustion.items[0].smeltProgress;
    ASSERT_GT(gathered, 19.f);

    furnace.LeftClick(Centre(layout.combustion[0])); // into the hand
    ASSERT_TRUE(furnace.combustion.items[0].Empty());
    furnace.Advance(0.1f);
    furnace.LeftClick(Centre(layout.combustion[0])); // and back
    EXPECT_FLOAT_EQ(furnace.combustion.items[0].smeltProgress, gathered);
    for (int i = 0; i < 55; ++i)
        furnace.Advance(0.1f); // 5.5 s more: the first item is done
    EXPECT_EQ(furnace.postCombustion.items[0], ItemStack::Of(testsupport::Items(), "Ingot_Sugilite", 1));
}
} // namespace
