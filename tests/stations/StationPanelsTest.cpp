// The stations' own rules, driven without a window: clicks are given as points computed from each
// panel's layout.
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "items/Weapon.h"
#include "stations/Chest.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "items/SpellTable.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/MoldTables.h"
#include "stations/StationSlotRules.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using testsupport::CaptureOutput;

namespace
{
constexpr float kS = 0.65f * 2.0f / 3.0f; // the panel unit at 1280 x 720
// Panels and layouts must be given the same display and unit, or the computed click points would
// miss their squares.
const PanelPoint kDisplay(1280.f, 720.f);

// For layouts that give a square's corner: moves 40 units, about 17.3 pixels, right and down to
// land inside it.
PanelPoint Centre(PanelPoint corner)
{
    return corner + PanelPoint(40 * kS, 40 * kS);
}
PanelPoint Centre(const PanelRect& r)
{
    return r.Centre();
}

class Stations : public ::testing::Test
{
protected:
    // Fills the spell table before each test. The capture ends with the constructor, so output
    // from the test itself is still seen.
    Stations()
    {
        CaptureOutput quiet;
        InitializeSpells();
    }
    // Clears first, so the slot ends with exactly this count instead of adding to an old stack. A
    // failed assertion here leaves just this helper; the calling test goes on.
    static void Put(ItemStack& slot, const std::string& name, int count)
    {
        slot.Clear();
        ASSERT_TRUE(slot.Add(testsupport::Items(), name, count)) << name;
    }
    // Declared before the store, which keeps a pointer to it.
    EventQueue events;
    InteractableStore store{testsupport::Services(), &events};
    Inventory inventory{testsupport::Items()};
};

// ---- furnace ---------------------------------------------------------------------------------

struct BurnCase
{
    const char* what;
    int filledSlots;    // combustion slots holding a stack (Block_Dirt never smelts)
    float seconds;      // time run
    int coalUsed;       // expected
};

// Combines the shared fixture with one BurnCase per run, so each timing case starts with a new
// furnace and inventory.
class FurnaceBurn : public Stations, public ::testing::WithParamInterface<BurnCase>
{
};

// The burn time of a coal is 20 s divided by the number of filled combustion slots, so five slots
// use one up in 4 s.
TEST_P(FurnaceBurn, OneCoalLastsTwentySecondsPerFilledSlot)
{
    const BurnCase c = GetParam();
    Furnace furnace(testsupport::Items(), 5, &inventory);
    // Fills the combustion slots directly, past the feeding step. Dirt never leaves them, so the
    // divisor stays the same for the whole run.
    for (int i = 0; i < c.filledSlots; ++i)
        Put(furnace.combustion.items[i], "Block_Dirt", 10);
    Put(furnace.coal.items[0], "Raw_Coal", 10);
    // Small steps, as in play. The margin of 1e-4 prevents an extra step when the summed floats
    // end just below the target: 3.9 s is meant to be 78 steps.
    for (float t = 0; t < c.seconds - 1e-4f; t += 0.05f)
        furnace.Advance(0.05f);
    // A coal leaves the slot when it is lit, not when it is burnt out, so this counts coals lit.
    EXPECT_EQ(10 - furnace.coal.items[0].count, c.coalUsed) << c.what;
}

// For 13 s with five slots, coals are lit at about 0, 4, 8 and 12 s, which makes 4. The times keep
// 0.1 s or more away from a change of coal, so float rounding cannot tip a case.
INSTANTIATE_TEST_SUITE_P(
    Timing, FurnaceBurn,
    ::testing::Values(BurnCase{"nothing to smelt burns nothing", 0, 30.f, 0},
                      BurnCase{"one slot, just before the coal ends", 1, 19.9f, 1},
                      BurnCase{"one slot, just after", 1, 20.2f, 2},
                      BurnCase{"five slots, 4 s a coal", 5, 3.9f, 1},
                      BurnCase{"five slots, past 4 s", 5, 4.2f, 2},
                      BurnCase{"five slots, 13 s", 5, 13.0f, 4}));

TEST_F(Stations, FurnaceFeedsSmeltsAndKeepsItemsCounted)
{
    Furnace furnace(testsupport::Items(), 5, &inventory);
    // Smelting events reach the queue through the store. Other furnace tests leave it unset, and
    // Advance still smelts there.
    furnace.store = &store;
    Put(furnace.preCombustion.items[0], "Raw_Iron", 3);
    Put(furnace.coal.items[0], "Raw_Coal", 1);
    furnace.Advance(0.05f);
    // Fed into the first combustion slot at once.
    EXPECT_TRUE(furnace.preCombustion.items[0].Empty());
    EXPECT_EQ(furnace.combustion.items[0].count, 3);

    // Raw_Iron takes 2 s an item; one coal burns 20 s with one slot filled.
    for (int i = 0; i < 130; ++i)
        furnace.Advance(0.05f);
    // With the first step this is 131 steps, 6.55 s: enough for three items at 2 s each and well
    // within the 20 s of the single coal, which was taken when lit.
    EXPECT_EQ(furnace.postCombustion.items[0].Name(), "Ingot_Iron");
    EXPECT_EQ(furnace.postCombustion.items[0].count, 3);
    EXPECT_TRUE(furnace.combustion.items[0].Empty());
    EXPECT_TRUE(furnace.coal.items[0].Empty());
    int smelted = 0;
    for (const GameEvent& e : events.Take())
        smelted += std::holds_alternative<events::ItemSmelted>(e);
    // One event for each item smelted, not one for the stack.
    EXPECT_EQ(smelted, 3);
}

TEST_F(Stations, AFullOutputKeepsTheProgressUntilASlotFrees)
{
    Furnace furnace(testsupport::Items(), 5, &inventory);
    Put(furnace.combustion.items[0], "Raw_Copper", 5); // 1.5 s an item
    // More coal than the run needs, so a lack of fuel cannot be what stops the smelting.
    Put(furnace.coal.items[0], "Raw_Coal", 5);
    for (int o = 0; o < 5; ++o)
        Put(furnace.postCombustion.items[o], "Block_Dirt", 1);
    // 3 s, twice what one item needs. With every output slot taken by another item, nothing may be
    // used up or lost.
    for (int i = 0; i < 60; ++i)
        furnace.Advance(0.05f);
    EXPECT_EQ(furnace.combustion.items[0].count, 5);
    // At least, not exactly: the test does not fix whether progress goes on growing while the item
    // waits.
    EXPECT_GE(furnace.combustion.items[0].smeltProgress, 1.5f);

    furnace.postCombustion.items[3].Clear();
    // A step far too short to smell anything new: the ingot can come out now just because the
    // progress was kept.
    furnace.Advance(0.01f);
    EXPECT_EQ(furnace.postCombustion.items[3].Name(), "Ingot_Copper");
    EXPECT_EQ(furnace.combustion.items[0].count, 4);
    // Progress starts again from zero; the time spent waiting does not count towards the second
    // item.
    EXPECT_FLOAT_EQ(furnace.combustion.items[0].smeltProgress, 0.f);
}

TEST_F(Stations, OnlyWhatTheTableNamesSmelts)
{
    Furnace furnace(testsupport::Items(), 5, &inventory);
    Put(furnace.combustion.items[0], "Block_Sand", 2);  // a block the table names
    Put(furnace.combustion.items[1], "Block_Dirt", 2);  // a block it does not
    Put(furnace.combustion.items[2], "Ingot_Iron", 2);  // neither raw nor block
    Put(furnace.coal.items[0], "Raw_Coal", 10);
    // 30 s in all. With three filled slots a coal lasts about 6.7 s, and longer once the sand is
    // gone, so ten coals outlast the run and the dirt and ingots stay for want of a recipe.
    for (int i = 0; i < 600; ++i)
        furnace.Advance(0.05f);
    EXPECT_TRUE(furnace.combustion.items[0].Empty());
    EXPECT_EQ(furnace.postCombustion.items[0].Name(), "Block_Glass");
    EXPECT_EQ(furnace.postCombustion.items[0].count, 2);
    EXPECT_EQ(furnace.combustion.items[1].Name(), "Block_Dirt");
    EXPECT_EQ(furnace.combustion.items[1].count, 2);
    EXPECT_EQ(furnace.combustion.items[2].count, 2);
}

TEST_F(Stations, AFuelSlotTakesOnlyCoalFromTheHand)
{
    struct Case
    {
        const char* held;
        int heldCount;
        const char* inSlot;
        int slotCount;
        const char* slotAfter;
        int slotCountAfter;
        const char* heldAfter;
    };
    // Each row gives hand and slot before the click and what both must hold after it; an empty
    // name means an empty stack.
    const Case cases[] = {
        {"Raw_Iron", 4, "", 0, "", 0, "Raw_Iron"},               // refused into an empty slot
        {"Raw_Iron", 4, "Raw_Coal", 3, "Raw_Coal", 3, "Raw_Iron"}, // refused over coal
        {"Raw_Coal", 4, "", 0, "Raw_Coal", 4, ""},               // coal goes in
        {"Raw_Coal", 4, "Raw_Coal", 3, "Raw_Coal", 7, ""},       // and merges
        {"", 0, "Raw_Coal", 3, "", 0, "Raw_Coal"},               // an empty hand picks it up
    };
    for (const Case& c : cases)
    {
        ItemStack slot, held;
        // An empty name is skipped because Put asserts that something was added.
        if (*c.held) Put(held, c.held, c.heldCount);
        if (*c.inSlot) Put(slot, c.inSlot, c.slotCount);
        stationslots::ClickFuel(slot, held);
        EXPECT_EQ(slot.Name(), c.slotAfter) << c.held << " over " << c.inSlot;
        // The count is compared just for a filled slot; for an empty one the name check is enough.
        if (*c.slotAfter)
        {
            EXPECT_EQ(slot.count, c.slotCountAfter) << c.held << " over " << c.inSlot;
        }
        EXPECT_EQ(held.Name(), c.heldAfter) << c.held << " over " << c.inSlot;
    }

    // The same through the panel: a click on a fuel square with iron in hand changes nothing.
    Furnace furnace(testsupport::Items(), 5, &inventory);
    // The panel must use the same unit as the layout that gives the click point.
    furnace.s = kS;
    Put(inventory.heldStack, "Raw_Iron", 4);
    furnace.LeftClick(Centre(Furnace::LayoutFor(kDisplay, kS).fuel[1]));
    EXPECT_TRUE(furnace.coal.items[1].Empty());
    EXPECT_EQ(inventory.heldStack.count, 4);
}

TEST_F(Stations, ShiftMovesAnOutputStackOnlyWhereAllOfItFits)
{
    Furnace furnace(testsupport::Items(), 5, &inventory);
    furnace.s = kS;
    Put(furnace.postCombustion.items[0], "Ingot_Iron", 60);
    for (ItemStack& slot : inventory.inventorySlots)
        Put(slot, "Block_Dirt", 1);
    Put(inventory.inventorySlots[5], "Ingot_Iron", 998); // room for one only
    const PanelPoint over = Centre(Furnace::LayoutFor(kDisplay, kS).output[0]);
    furnace.ShiftClick(over);
    // All or nothing: not even the one ingot that would fit in slot 5 is moved.
    EXPECT_EQ(furnace.postCombustion.items[0].count, 60);
    inventory.inventorySlots[9].Clear();
    furnace.ShiftClick(over);
    EXPECT_TRUE(furnace.postCombustion.items[0].Empty());
    // The whole stack goes to the freed slot. A count of 59 here would mean that slot 5 had been
    // topped up first.
    EXPECT_EQ(inventory.inventorySlots[9].count, 60);
}

// ---- chest -----------------------------------------------------------------------------------

TEST_F(Stations, ChestRightDragGivesEachSlotOneItemPerPress)
{
    Chest chest(36, &inventory);
    chest.s = kS;
    chest.display = kDisplay;
    const std::vector<PanelPoint> corners = Chest::Corners(kDisplay, kS);
    Put(inventory.heldStack, "Raw_Iron", 5);
    chest.Drag(Centre(corners[0]), true, false, 0.2f); // the wait after a press
    // Seven slots are visited twice with five items in hand. If slot 0 took a second item on its
    // next visit after the wait, the hand would run out early and slot 4 would stay empty.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 7; ++i)
            chest.Drag(Centre(corners[i]), true, false, 0.02f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(chest.slots.items[i].count, 1) << i;
    EXPECT_TRUE(chest.slots.items[5].Empty());
    EXPECT_TRUE(inventory.heldStack.Empty());
}

// ---- mold maker --------------------------------------------------------------------------------

TEST(MoldTables, RecipesAndCosts)
{
    // A null result means that the category has nothing for this material, so callers must check
    // before using the list.
    const MoldRecipeList* iron = GetMoldRecipes(MoldCategory::Tool, "Ingot_Iron");
    ASSERT_NE(iron, nullptr);
    ASSERT_EQ(iron->size(), 1u);
    ASSERT_EQ(iron->front().size(), 5u);
    // The first and last entries matter because the grid follows this order: for iron the bucket
    // is cell 0 and the sword head cell 4, the cells clicked in the tests below.
    EXPECT_EQ(iron->front().begin()->first, "Bucket_Empty");
    EXPECT_EQ(iron->front().rbegin()->first, "Iron_Sword_Head");
    // Compares the contents, so the two woods may have separate but equal lists.
    EXPECT_EQ(*GetMoldRecipes(MoldCategory::Tool, "Block_Palm_Planks"),
              *GetMoldRecipes(MoldCategory::Tool, "Block_Oak_Planks"));
    EXPECT_EQ(GetMoldRecipes(MoldCategory::Magic, "Ingot_Copper"), nullptr);
    EXPECT_NE(GetMoldRecipes(MoldCategory::Magic, "Ingot_Sugilite"), nullptr);
    EXPECT_EQ(GetMoldRecipes(MoldCategory::Tool, "Raw_Iron"), nullptr);
    // A category outside the enum must give null instead of reaching past the tables.
    EXPECT_EQ(GetMoldRecipes(static_cast<MoldCategory>(7), "Ingot_Iron"), nullptr);

    const std::pair<const char*, int> costs[] = {
        {"Sugilite_Ball", 15}, {"Gold_Helmet", 5}, {"Wooden_Dagger_Head", 2}, {"Block_Dirt", 1}};
    for (const auto& [name, cost] : costs)
        EXPECT_EQ(GetMoldCost(name), cost) << name;

    // Every piece the tables offer is an item the game knows.
    CaptureOutput quiet;
    // Walks category table, material, recipe list and piece, so a misspelt name in any of them is
    // reported by name.
    for (const auto* table : {&MoldToolRecipes, &MoldArmorRecipes, &MoldMagicRecipes})
        for (const auto& [material, list] : *table)
            for (const auto& recipes : list)
                for (const auto& [name, cost] : recipes)
                    EXPECT_NE(testsupport::Items().GetItem(name), nullptr) << name;
}

struct MoldCase
{
    const char* what;
    const char* material;
    int count;
    MoldCategory category;
    int recipe;          // grid cell clicked
    const char* piece;   // what the hand gets ("" nothing)
    int left;            // material left in the start slot
};

// One MoldCase per run, each with its own mold maker and an empty hand.
class MoldTake : public Stations, public ::testing::WithParamInterface<MoldCase>
{
};

TEST_P(MoldTake, APieceIsHandedOverOnlyWhenPaidAndPaidOnce)
{
    const MoldCase c = GetParam();
    MoldMaker mold(&inventory);
    mold.store = &store;
    mold.s = kS;
    mold.display = kDisplay;
    const MoldMaker::Layout layout = MoldMaker::LayoutFor(kDisplay, kS);
    Put(mold.startSlot, c.material, c.count);
    mold.category = c.category;
    // The material was put in directly, not by a click, so the grid has to be rebuilt before one
    // of its cells can be chosen.
    mold.Refresh();
    // Choosing a piece pays nothing yet; the material is taken when the result is clicked.
    mold.LeftClick(Centre(layout.Recipe(c.recipe)));
    // Clicking the result twice: the second click must not pay again nor hand out a piece.
    mold.LeftClick(Centre(layout.result));
    EXPECT_EQ(inventory.heldStack.Name(), c.piece) << c.what;
    if (*c.piece)
    {
        EXPECT_EQ(inventory.heldStack.count, 1) << c.what;
    }
    // The hand already holds the piece, or nothing if it could not be paid; either way this click
    // must change neither hand nor material.
    mold.LeftClick(Centre(layout.result));
    EXPECT_EQ(mold.startSlot.count, c.left) << c.what;
    if (*c.piece)
    {
        EXPECT_EQ(inventory.heldStack.count, 1) << c.what;
    }
}

// The sword head costs 5, so 7 ingots leave 2, 5 leave 0, and 4 offer nothing and stay untouched.
// The helmet also costs 5 and leaves 1 of 6. Raw iron has no recipe, so clicking its cell 0 does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Costs, MoldTake,
    ::testing::Values(MoldCase{"sword head from 7 iron", "Ingot_Iron", 7, MoldCategory::Tool, 4, "Iron_Sword_Head", 2},
                      MoldCase{"exactly the cost empties the slot", "Ingot_Iron", 5, MoldCategory::Tool, 4,
                               "Iron_Sword_Head", 0},
                      MoldCase{"one short: nothing", "Ingot_Iron", 4, MoldCategory::Tool, 4, "", 4},
                      MoldCase{"bucket first in the grid", "Ingot_Iron", 3, MoldCategory::Tool, 0, "Bucket_Empty", 0},
                      MoldCase{"helmet", "Ingot_Copper", 6, MoldCategory::Armor, 1, "Copper_Helmet", 1},
                      MoldCase{"magic ball", "Ingot_Vanadium", 15, MoldCategory::Magic, 0, "Vanadium_Ball", 0},
                      MoldCase{"no recipe for raw iron", "Raw_Iron", 9, MoldCategory::Tool, 0, "", 9}));

TEST_F(Stations, AnUnpaidPieceCannotBeTakenAfterTheMaterialLeaves)
{
    MoldMaker mold(&inventory);
    mold.store = &store;
    mold.s = kS;
    mold.display = kDisplay;
    const MoldMaker::Layout layout = MoldMaker::LayoutFor(kDisplay, kS);
    Put(mold.startSlot, "Ingot_Iron", 6);
    mold.category = MoldCategory::Tool;
    mold.Refresh();
    mold.LeftClick(Centre(layout.Recipe(4))); // sword head, 5
    EXPECT_EQ(mold.resultSlot.Name(), "Iron_Sword_Head");

    // Half the ingots into the hand: 3 left cannot pay, so the piece is gone from the slot.
    mold.RightClick(Centre(layout.start));
    EXPECT_EQ(inventory.heldStack.count, 3);
    // The click on the start slot withdraws the offer by itself, without a call to Refresh;
    // otherwise a piece could be taken for 3 ingots that costs 5.
    EXPECT_TRUE(mold.resultSlot.Empty());
    // Tries both ways of taking a piece, and neither may pay or hand anything out.
    mold.ShiftClick(Centre(layout.result));
    mold.LeftClick(Centre(layout.result));
    EXPECT_EQ(inventory.heldStack.Name(), "Ingot_Iron");
    EXPECT_EQ(mold.startSlot.count, 3);
    for (const ItemStack& slot : inventory.inventorySlots)
        EXPECT_TRUE(slot.Empty());

    // A hand that holds something else refuses the piece and nothing is paid.
    Put(mold.startSlot, "Ingot_Iron", 6);
    // The choice of cell 4 outlived the shortage, so with 6 ingots the sword head is offered again
    // without another click on the grid.
    mold.Refresh();
    mold.LeftClick(Centre(layout.result));
    EXPECT_EQ(mold.startSlot.count, 6);
    EXPECT_EQ(inventory.heldStack.Name(), "Ingot_Iron");

    // Left Shift pays once and puts the piece in the inventory.
    inventory.heldStack.Clear();
    mold.ShiftClick(Centre(layout.result));
    // 6 - 5 = 1: paid once.
    EXPECT_EQ(mold.startSlot.count, 1);
    EXPECT_EQ(inventory.inventorySlots[0].Name(), "Iron_Sword_Head");

    // Nothing can be poured into the result square.
    Put(inventory.heldStack, "Ingot_Iron", 3);
    // One second of dragging, so a short wait before a drag starts to drop items cannot hide a
    // wrong drop.
    for (int i = 0; i < 20; ++i)
        mold.RightDrag(Centre(layout.result), 0.05f);
    EXPECT_EQ(inventory.heldStack.count, 3);
}

TEST_F(Stations, TheChoiceIsAnIndexThatSurvivesAChangeOfMaterial)
{
    MoldMaker mold(&inventory);
    mold.store = &store;
    mold.s = kS;
    mold.display = kDisplay;
    const MoldMaker::Layout layout = MoldMaker::LayoutFor(kDisplay, kS);
    Put(mold.startSlot, "Ingot_Iron", 9);
    mold.LeftClick(Centre(layout.categories[1])); // Tool
    EXPECT_EQ(mold.category, MoldCategory::Tool);
    // Rebuilds the shown pieces for the new category before a cell is clicked.
    mold.Refresh();
    mold.LeftClick(Centre(layout.Recipe(3)));
    ASSERT_EQ(mold.shown[mold.selected].result, "Iron_Pickaxe_Head");
    Put(mold.startSlot, "Ingot_Copper", 9);
    mold.Refresh();
    // The index stays 3 but names another piece: the sword head is cell 4 for iron and cell 3 for
    // copper. Code that holds a choice must look its piece up again after a change of material.
    EXPECT_EQ(mold.shown[mold.selected].result, "Copper_Sword_Head");
    mold.LeftClick(Centre(layout.categories[2])); // Magic clears the choice
    EXPECT_EQ(mold.selected, -1);
}

// ---- magic altar -------------------------------------------------------------------------------

TEST_F(Stations, AltarMarksSpellsWithinTheCapacityAndKeepsThemForGood)
{
    MagiqueModule altar(&inventory);
    Put(inventory.heldStack, "Magical_Stick_Vanadium", 1); // capacity 50
    // A click with the staff in hand moves it into the altar and reads its marks.
    altar.ClickSlot();
    ASSERT_EQ(altar.slot.Name(), "Magical_Stick_Vanadium");
    // Rows from the top: 3 FireBall 5, 2 Gravity 10, 1 Lazer 25, 0 FullPower 50.
    altar.ToggleRow(3);
    altar.ToggleRow(1);
    EXPECT_EQ(altar.spent, 30);
    // 30 are spent and row 0 costs 50: 80 would pass the capacity of 50.
    EXPECT_TRUE(altar.Unaffordable(0));
    altar.ToggleRow(0); // does not fit
    EXPECT_FALSE(altar.marks[0]);
    altar.ToggleRow(1);
    // Unmarking gives the cost back: 30 - 25 = 5.
    EXPECT_EQ(altar.spent, 5);
    altar.ToggleRow(1);
    altar.ToggleRow(2);
    // 5 + 25 + 10 = 40, still within 50.
    EXPECT_EQ(altar.spent, 40);

    altar.Validate();
    ASSERT_TRUE(altar.slot.spells.has_value());
    EXPECT_TRUE(altar.Chosen());
    // Five flags for four rows: the first is set without a row of its own, and the last belongs to
    // row 0, which was left unmarked.
    const std::array<bool, 5> expected{true, true, true, true, false};
    EXPECT_EQ(altar.slot.spells->flags, expected);
    // Validating makes the marks final, so this click may not unmark the row.
    altar.ToggleRow(2); // locked now
    EXPECT_TRUE(altar.marks[2]);

    // Out and back in: the staff shows its own spells.
    altar.ClickSlot();
    // The sum belongs to the staff in the slot, so it drops to zero when the staff is taken out,
    // while the spells leave with the stack.
    EXPECT_EQ(altar.spent, 0);
    EXPECT_TRUE(inventory.heldStack.spells.has_value());
    altar.ClickSlot();
    // Worked out again from the spells stored on the staff, not remembered by the altar.
    EXPECT_EQ(altar.spent, 40);
    EXPECT_TRUE(altar.marks[3] && altar.marks[2] && altar.marks[1] && !altar.marks[0]);
}

TEST_F(Stations, ExchangingStaffsStartsTheSumAgain)
{
    MagiqueModule altar(&inventory);
    Put(altar.slot, "Magical_Stick_Sugilite", 1); // capacity 100
    // Needed because the staff was put in directly; ClickSlot does this itself.
    altar.MarksFromSlot();
    altar.ToggleRow(0);
    altar.ToggleRow(1);
    // 50 + 25 = 75, which fits 100 but would be too much for the next staff.
    EXPECT_EQ(altar.spent, 75);
    Put(inventory.heldStack, "Magical_Stick_Vanadium", 1);
    altar.ClickSlot(); // exchanged
    EXPECT_EQ(altar.slot.Name(), "Magical_Stick_Vanadium");
    // The old marks must not carry over: 75 already exceeds the new staff's capacity of 50.
    EXPECT_EQ(altar.spent, 0);
    altar.ToggleRow(0);
    // A cost of 50 in a capacity of 50 is allowed: the limit itself still fits.
    EXPECT_TRUE(altar.marks[0]);

    // Nothing marked: validating leaves the staff unchosen; a non-staff enables no row.
    MagiqueModule other(&inventory);
    Put(other.slot, "Magical_Stick_Vanadium", 1);
    other.Validate();
    EXPECT_FALSE(other.Chosen());
    Put(other.slot, "Ingot_Iron", 5);
    // Row 3 is the cheapest at 5, so it is refused for the item and not for its cost.
    other.ToggleRow(3);
    EXPECT_FALSE(other.marks[3]);
}

// ---- warps -------------------------------------------------------------------------------------

TEST_F(Stations, WarpListsDiscoveredWarpsAndTravelsTwoCellsAbove)
{
    // Naming is what makes a warp discovered, so these nine are listed and the one added below
    // without a name is not.
    for (int i = 0; i < 9; ++i)
    {
        store.AddWarp(100 + i, 40);
        Warp* warp = store.FindAs<Warp>(100 + i, 40);
        warp->cell = {100 + i, 40};
        warp->Name("w" + std::to_string(i));
    }
    store.AddWarp(300, 10); // never discovered
    Warp& here = *store.FindAs<Warp>(100, 40);
    store.OpenWarp(100, 40);
    here.Open();
    ASSERT_EQ(here.rows.size(), 9u);
    EXPECT_TRUE(here.UpDisabled());
    here.ScrollDown();
    // One step moves four rows: 0, 4, 8. From 8 just the ninth row is left, so going further down
    // is disabled and a further call changes nothing.
    EXPECT_EQ(here.scroll, 4u);
    here.ScrollDown();
    EXPECT_EQ(here.scroll, 8u);
    EXPECT_TRUE(here.DownDisabled());
    here.ScrollDown();
    EXPECT_EQ(here.scroll, 8u);
    here.ScrollUp();
    EXPECT_EQ(here.scroll, 4u);

    // Drops what was told so far, so that the later check sees just the events of travelling.
    events.Take();
    EXPECT_FALSE(here.TravelTo(0)); // its own row
    // A refused journey leaves the station open; a successful one closes it.
    EXPECT_TRUE(store.open);
    EXPECT_TRUE(here.TravelTo(3));
    EXPECT_FALSE(store.open);
    const std::vector<GameEvent> told = events.Take();
    ASSERT_EQ(told.size(), 1u);
    // The event carries the warp's own cell, (103, 40). The extra parentheses keep the comma in
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(std::get<events::WarpTravel>(told[0]), (events::WarpTravel{103, 40}));

    // An empty name and the name the warp already has are both refused.
    EXPECT_FALSE(here.Rename(2, ""));
    EXPECT_FALSE(here.Rename(2, "w2"));
    EXPECT_TRUE(here.Rename(2, "Mine"));
    EXPECT_EQ(store.FindAs<Warp>(102, 40)->name, "Mine");
    // A rename has to change both the warp and the text of its row, since the row keeps its own
    // copy.
    EXPECT_EQ(here.rows[2].text, "Mine");

    // A warp removed while the list is shown drops out.
    store.Erase(104, 40);
    // A row finds its warp afresh when asked, so an erased one gives null instead of a dangling
    // pointer; callers must check for it.
    EXPECT_EQ(here.RowWarp(4), nullptr);
    EXPECT_FALSE(here.TravelTo(4));
}

TEST_F(Stations, NamingAWarpListsItEvenWithAnEmptyName)
{
    store.AddWarp(5, 5);
    store.OpenWarp(5, 5);
    Warp& warp = *store.FindAs<Warp>(5, 5);
    // Unlike Rename, the first naming accepts an empty name. It marks the warp as placed and
    // discovered and closes the station.
    warp.Name("");
    EXPECT_TRUE(warp.placed);
    EXPECT_TRUE(warp.discover);
    EXPECT_FALSE(store.open);
    warp.Open();
    // The warp is listed by its discovered state, not by having a name, so the row is there with
    // empty text.
    ASSERT_EQ(warp.rows.size(), 1u);
    EXPECT_EQ(warp.rows[0].text, "");
}
} // namespace
