// The moves of the inventory panel and the crafting grid, without any window. Every sequence of
// clicks, drags, Left Shift and Left Alt keeps the count of every item; a craft changes it by
// exactly its recipe.
#include "items/CraftingGrid.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/SlotMoves.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
using Group = SlotRef::Group;
using Counts = std::map<std::string, int64_t>;

// Holds every place a stack can be during a sequence, so that one count covers them all. Set-ups
// and runs change it only through references and the moves under test; a place added here has to
// be added to Count as well, or items moved there would look lost.
struct Player
{
    Inventory inventory{testsupport::Items()};
    CraftingGrid grid{testsupport::Items()};
    // A default member initializer cannot use parentheses, and braces would risk being read as a
    // list of elements, so the sized vector is built on the right of the equals sign.
    std::vector<ItemStack> chest = std::vector<ItemStack>(36);
    std::vector<ItemStack> input = std::vector<ItemStack>(5), fuel = std::vector<ItemStack>(3); // a furnace's
    // Filled from the return value of the grid's Close, so that items without room still enter the
    // count.
    std::vector<ItemStack> dropped; // what closing the grid could not put back

    // The index is not checked; it runs from 0 to 35 here and from 0 to 8 for Bar.
    ItemStack& Inv(int i) { return inventory.inventorySlots[i]; }
    ItemStack& Bar(int i) { return inventory.hotbarSlots[i]; }
    ItemStack& Held() { return inventory.heldStack; }

    // Sums by name, so a stack that is split, merged or moved leaves the result unchanged. The
    // grid's result is left out on purpose: it shows what a craft would give before any ingredient
    // is used, and counting it would add items that do not exist yet.
    Counts Count() const
    {
        Counts counts;
        auto add = [&](const ItemStack& s)
        {
            // Skipping empty stacks keeps zero entries out of the map; two maps are equal only
            // when their keys match too.
            if (!s.Empty()) counts[s.Name()] += s.count;
        };
        for (const auto* list : {&inventory.inventorySlots, &inventory.hotbarSlots, &inventory.armorSlots,
                                 &grid.Slots(), &chest, &input, &fuel, &dropped})
            for (const ItemStack& s : *list)
                add(s);
        add(inventory.lanternSlot);
        add(inventory.heldStack);
        return counts;
    }
};

// Overwrites whatever the slot held. One item is made by name and the count is then written
// directly, so no stack limit is checked here and the caller has to pick a count that makes sense.
void Put(ItemStack& slot, const std::string& name, int count)
{
    slot = ItemStack::Of(testsupport::Items(), name, 1);
    // A failed assertion returns from Put only; the set-up that called it goes on with an empty
    // slot.
    ASSERT_FALSE(slot.Empty()) << name;
    slot.count = count;
}

// The pointer over one slot for one frame.
void Frame(Player& p, SlotRef under, bool right, bool alt, float dt = 0.2f)
{
    // One call stands for 0.2 seconds with the given buttons down. After an idle first frame that
    // is long enough for a right drag to drop an item in every frame that reaches a new slot.
    p.inventory.UpdateDrags({under, right, alt}, dt);
}

// One row of the table. setUp runs before the first count and run after it, so items made in setUp
// are the starting stock, while items made in run would show up as a difference.
struct Sequence
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(Player&)> setUp;
    std::function<void(Player&)> run;
    // Signed change by item name, added to the starting counts; ingredients are negative and
    // products positive.
    Counts craftChange; // empty: every count stays
};

// Has no members because the test body builds a new Player for every row, so no sequence sees what
// another one left behind.
class Conservation : public ::testing::TestWithParam<Sequence>
{
};

// The expectations inside a run check where the items went; that none appeared or vanished is
// checked once, by the test body below. A new row therefore needs no totals of its own.
const Sequence kSequences[] = {
    {"PickPutAndSwap",
     [](Player& p) { Put(p.Inv(0), "Raw_Iron", 5), Put(p.Bar(3), "Stick", 7); },
     [](Player& p)
     {
         // Takes the whole stack of 5 into the hand and leaves slot 0 empty, which the last click
         // of this run relies on to put the 7 sticks down.
         p.inventory.OnLeftClick({Group::Inventory, 0});
         EXPECT_EQ(p.Held().count, 5);
         p.inventory.OnLeftClick({Group::Hotbar, 3}); // swap: stick held
         EXPECT_EQ(p.Held().Name(), "Stick");
         EXPECT_EQ(p.Bar(3).Name(), "Raw_Iron");
         p.inventory.OnLeftClick({Group::Inventory, 0});
         EXPECT_TRUE(p.Held().Empty());
         EXPECT_EQ(p.Inv(0).count, 7);
     },
     {}},
    {"MergeKeepsWhatDoesNotFit",
     [](Player& p) { Put(p.Inv(0), "Block_Tourmaline_Ore", 50), Put(p.Inv(1), "Block_Tourmaline_Ore", 90); },
     [](Player& p)
     {
         p.inventory.OnLeftClick({Group::Inventory, 0});
         // The limit of this ore is 99: slot 1 takes 9 of the 50 to go from 90 to 99, and 41 stay
         // in the hand.
         p.inventory.OnLeftClick({Group::Inventory, 1});
         EXPECT_EQ(p.Inv(1).count, 99);
         EXPECT_EQ(p.Held().count, 41);
     },
     {}},
    {"EquipmentSlotsTakeOnlyTheirItems",
     [](Player& p)
     {
         Put(p.Inv(0), "Stick", 3), Put(p.Inv(1), "Gold_Helmet", 1), Put(p.Inv(2), "Iron_Chestplate", 1),
             Put(p.Inv(3), "Block_Demon_Lantern", 2);
     },
     [](Player& p)
     {
         // With the sticks in the hand, the next four clicks try the three armour slots and the
         // lantern slot. A refusal must neither place nor swap anything, so the hand still has 3.
         p.inventory.OnLeftClick({Group::Inventory, 0});
         for (int k = 0; k < 3; ++k)
             p.inventory.OnLeftClick({Group::Armor, k});
         p.inventory.OnLeftClick({Group::Lantern, 0});
         EXPECT_EQ(p.Held().count, 3) << "no equipment slot takes a stick";
         // Puts the sticks back where they came from; the hand has to be empty for the next click
         // to pick up the chestplate instead of swapping.
         p.inventory.OnLeftClick({Group::Inventory, 0});
         p.inventory.OnLeftClick({Group::Inventory, 2}); // chestplate
         p.inventory.OnLeftClick({Group::Armor, 0});     // necklace slot refuses it
         p.inventory.OnLeftClick({Group::Armor, 2});     // helmet slot too
         EXPECT_EQ(p.Held().Name(), "Iron_Chestplate");
         // The armour slots are told apart by index: 0 takes a necklace, 1 a chestplate and 2 a
         // helmet. The accepted click also empties the hand for the helmet that follows.
         p.inventory.OnLeftClick({Group::Armor, 1});
         EXPECT_EQ(p.inventory.armorSlots[1].Name(), "Iron_Chestplate");
         p.inventory.OnLeftClick({Group::Inventory, 1}); // helmet
         p.inventory.OnLeftClick({Group::Armor, 2});
         EXPECT_EQ(p.inventory.armorSlots[2].Name(), "Gold_Helmet");
         p.inventory.OnLeftClick({Group::Inventory, 3});
         p.inventory.OnLeftClick({Group::Lantern, 0});
         // The lantern slot takes the stack whole, both lanterns and not just one.
         EXPECT_EQ(p.inventory.lanternSlot.count, 2);
         EXPECT_TRUE(p.Held().Empty());
     },
     {}},
    {"SplitSevenIntoThreeAndFour",
     [](Player& p) { Put(p.Inv(4), "Stick", 7), Put(p.Bar(0), "Stick", 1); },
     [](Player& p)
     {
         // Half of 7 rounded down goes to the hand, so 3 are held and 4 stay. The flag selects the
         // row: false for the inventory, true for the hotbar.
         p.inventory.SplitStack(4, false);
         EXPECT_EQ(p.Held().count, 3);
         EXPECT_EQ(p.Inv(4).count, 4);
         p.inventory.SplitStack(4, false); // the hand is full: nothing
         EXPECT_EQ(p.Inv(4).count, 4);
         // Empties the hand first; otherwise the next split would be refused for the full hand,
         // and the rule about single items would go untested.
         p.inventory.OnLeftClick({Group::Inventory, 10});
         p.inventory.SplitStack(0, true); // a single item does not split
         EXPECT_TRUE(p.Held().Empty());
         EXPECT_EQ(p.Bar(0).count, 1);
     },
     {}},
    {"RightDragDropsOnePerSlot",
     [](Player& p) { Put(p.Held(), "Stick", 3); },
     [](Player& p)
     {
         Frame(p, {}, false, false); // the drag timer has run since the panel opened
         // Of the 3 sticks, one goes to slot 0, one to slot 1, none to slot 1 again and one to
         // slot 2. The hand is then empty, so slots 3 and 4 get nothing.
         for (int i : {0, 1, 1, 2, 3, 4})
             Frame(p, {Group::Inventory, i}, true, false);
         EXPECT_EQ(p.Inv(0).count, 1);
         EXPECT_EQ(p.Inv(1).count, 1) << "a slot passed twice in one press gets one";
         EXPECT_EQ(p.Inv(2).count, 1);
         EXPECT_TRUE(p.Inv(3).Empty());
         EXPECT_TRUE(p.Held().Empty());
     },
     {}},
    {"AltSpreadsTenAsFourThreeThree",
     [](Player& p) { Put(p.Inv(20), "Stick", 10); },
     [](Player& p)
     {
         p.inventory.OnLeftClick({Group::Inventory, 20});
         // The stack is shared again as slots join: 10 over three slots is 3 each with 1 left
         // over, and the first slot gets that one. Passing slot 1 twice must not count it as two
         // slots, which would change the shares.
         for (int i : {0, 1, 1, 2})
             Frame(p, {Group::Inventory, i}, false, true);
         EXPECT_EQ(p.Inv(0).count, 4);
         EXPECT_EQ(p.Inv(1).count, 3);
         EXPECT_EQ(p.Inv(2).count, 3);
         EXPECT_TRUE(p.Held().Empty());
         // Ends the spread as closing the panel would; the shares already placed stay where they
         // are.
         p.inventory.EndAltSpread();
     },
     {}},
    {"AltAddsToWhatASlotHeld",
     [](Player& p) { Put(p.Inv(20), "Stick", 10), Put(p.Inv(0), "Stick", 5), Put(p.Inv(1), "Raw_Iron", 1); },
     [](Player& p)
     {
         p.inventory.OnLeftClick({Group::Inventory, 20});
         // Only slots 0 and 2 can take sticks, so 10 is shared as 5 and 5. Slot 0 keeps its own 5
         // beneath its share and ends with 10; slot 1 is left out of the division.
         for (int i : {0, 1, 2})
             Frame(p, {Group::Inventory, i}, false, true);
         EXPECT_EQ(p.Inv(0).count, 10);
         EXPECT_EQ(p.Inv(1).Name(), "Raw_Iron") << "another item is passed over";
         EXPECT_EQ(p.Inv(2).count, 5);
         // The panel closes mid-spread: what was placed stays, nothing is held twice.
         p.inventory.EndAltSpread();
         // Were the spread still active, slot 3 would join as a third slot and draw a share from
         // the other two.
         Frame(p, {Group::Inventory, 3}, false, true);
         EXPECT_TRUE(p.Inv(3).Empty());
     },
     {}},
    {"TwoSpreadsNeverShareOutOneStack",
     [](Player& p) { Put(p.Inv(20), "Stick", 10); },
     [](Player& p)
     {
         p.inventory.OnLeftClick({Group::Inventory, 20});
         // Both spreads now start from the same 10 sticks: the click prepared the inventory's, and
         // this call prepares the grid's.
         p.grid.ArmSpread(p.Held());
         Frame(p, {Group::Inventory, 0}, false, true);
         EXPECT_EQ(p.Inv(0).count, 10);
         // The inventory has already placed all 10 in slot 0. If the grid still shared out the
         // amount it was armed with, slot 1 would receive sticks that exist a second time.
         p.grid.UpdateDrags(1, false, true, p.Held(), 0.2f);
         EXPECT_TRUE(p.grid.Slots()[1].Empty()) << "the grid's spread saw the hand change and stopped";
     },
     {}},
    {"AltWithTooFewItemsKeepsEarlierShares",
     [](Player& p) { Put(p.Inv(20), "Stick", 2); },
     [](Player& p)
     {
         p.inventory.OnLeftClick({Group::Inventory, 20});
         // Two sticks give one each to slots 0 and 1. A third slot would make the share 2 / 3,
         // which is 0 in whole numbers, so it is passed over and the earlier shares are not taken
         // back.
         for (int i : {0, 1, 2})
             Frame(p, {Group::Inventory, i}, false, true);
         EXPECT_EQ(p.Inv(0).count, 1);
         EXPECT_EQ(p.Inv(1).count, 1);
         EXPECT_TRUE(p.Inv(2).Empty());
     },
     {}},
    {"ShiftMovesOutAndIn",
     [](Player& p)
     {
         Put(p.Inv(0), "Stick", 5), Put(p.Inv(1), "Iron_Chestplate", 1), Put(p.Bar(2), "Raw_Iron", 3),
             Put(p.inventory.lanternSlot, "Block_Demon_Lantern", 4);
     },
     [](Player& p)
     {
         // This move also empties slot 0, which is where the iron from the hotbar lands two moves
         // later.
         EXPECT_TRUE(p.inventory.QuickMove({Group::Inventory, 0}));
         EXPECT_EQ(p.Bar(8).count, 5) << "to the leftmost hotbar slot";
         // A chestplate goes to its armour slot even though the hotbar still has room.
         EXPECT_TRUE(p.inventory.QuickMove({Group::Inventory, 1}));
         EXPECT_EQ(p.inventory.armorSlots[1].Name(), "Iron_Chestplate");
         EXPECT_TRUE(p.inventory.QuickMove({Group::Hotbar, 2}));
         EXPECT_EQ(p.Inv(0).Name(), "Raw_Iron");
         // Only the success of these two moves is checked here; that the lanterns and the
         // chestplate landed somewhere follows from the count after the run.
         EXPECT_TRUE(p.inventory.QuickMove({Group::Lantern, 0}));
         EXPECT_TRUE(p.inventory.QuickMove({Group::Armor, 1}));
         EXPECT_FALSE(p.inventory.QuickMove({Group::Inventory, 30})) << "an empty slot";
     },
     {}},
    {"ShiftToTheOpenStation",
     [](Player& p)
     { Put(p.Inv(0), "Raw_Iron", 600), Put(p.chest[5], "Raw_Iron", 500), Put(p.Inv(1), "Stick", 2); },
     [](Player& p)
     {
         StationSlots station;
         // Only the station that is open gets its pointer set; the others stay null.
         station.chest = &p.chest;
         // Slot 35 is empty and slot 5 already has 500 iron. The search starts at the high end and
         // takes the first slot that is empty or has the same name, so the existing stack is not
         // topped up.
         EXPECT_TRUE(p.inventory.QuickMove({Group::Inventory, 0}, station));
         EXPECT_EQ(p.chest[35].count, 600) << "the highest empty or same-named slot";
         EXPECT_FALSE(p.inventory.QuickMove({Group::Inventory, 1}, {nullptr, &p.input, &p.fuel, nullptr}))
             << "a furnace takes only what it can smelt";
     },
     {}},
    {"ShiftToStationsKeepsWhatDoesNotFit",
     [](Player& p)
     {
         Put(p.Inv(0), "Raw_Iron", 600), Put(p.chest[35], "Raw_Iron", 500), Put(p.Inv(1), "Raw_Coal", 10);
         Put(p.Inv(2), "Jade_Gold_Necklace", 1), Put(p.Inv(3), "Gold_Helmet", 1);
         Put(p.fuel[2], "Raw_Coal", 995);
         // Fills every other chest slot with full stacks of another item, which leaves slot 35 as
         // the only one that can take iron.
         for (int i = 0; i < 35; ++i)
             if (p.chest[i].Empty()) Put(p.chest[i], "Stick", 999);
     },
     [](Player& p)
     {
         StationSlots chest;
         chest.chest = &p.chest;
         // Slot 35 has room for 999 - 500 = 499, so 101 of the 600 stay behind. A move that is
         // only partly done still returns true.
         EXPECT_TRUE(p.inventory.QuickMove({Group::Inventory, 0}, chest));
         EXPECT_EQ(p.chest[35].count, 999);
         EXPECT_EQ(p.Inv(0).count, 101) << "what does not fit stays";
         // Slot 2 has 995 coal and 995 + 10 is over 999, so it is passed over and the empty slot 1
         // takes all 10. Fuel is not split over two slots, unlike the iron, which left a rest
         // behind.
         EXPECT_TRUE(p.inventory.QuickMove({Group::Inventory, 1}, {nullptr, &p.input, &p.fuel, nullptr}));
         EXPECT_EQ(p.fuel[1].count, 10) << "coal goes to a fuel slot that takes it whole";
         EXPECT_TRUE(p.inventory.QuickMove({Group::Inventory, 2}));
         EXPECT_EQ(p.Bar(8).Name(), "Jade_Gold_Necklace") << "a necklace is not quick-moved to the armour";
         EXPECT_TRUE(p.inventory.QuickMove({Group::Inventory, 3}));
         EXPECT_EQ(p.inventory.armorSlots[2].Name(), "Gold_Helmet");
     },
     {}},
    {"ArrangeAndChestButtons",
     [](Player& p)
     {
         // The iron adds up to 1210 and the ore to 130, both more than one stack holds, while the
         // two swords cannot share a slot. Arranging has to handle all three cases.
         Put(p.Inv(3), "Raw_Iron", 500), Put(p.Inv(9), "Raw_Iron", 700), Put(p.Inv(30), "Raw_Iron", 10);
         Put(p.Inv(1), "Wood_Sword", 1), Put(p.Inv(2), "Wood_Sword", 1);
         Put(p.Inv(5), "Block_Tourmaline_Ore", 60), Put(p.Inv(6), "Block_Tourmaline_Ore", 70);
         Put(p.chest[0], "Stick", 4);
     },
     [](Player& p)
     {
         // Stacks are merged and put in order of name: ore in slots 0 and 1, iron in 2 and 3,
         // swords in 4 and 5.
         p.inventory.Arrange(&p.chest);
         EXPECT_EQ(p.Inv(0).Name(), "Block_Tourmaline_Ore");
         EXPECT_EQ(p.Inv(0).count + p.Inv(1).count, 130);
         // The 130 ore become 99 and 31. Which of the two slots is the full one is left open, so
         // only the sum and the larger count are checked.
         EXPECT_EQ(std::max(p.Inv(0).count, p.Inv(1).count), 99);
         EXPECT_EQ(p.Inv(2).Name(), "Raw_Iron");
         EXPECT_EQ(p.Inv(2).count + p.Inv(3).count, 1210);
         EXPECT_EQ(p.Inv(4).Name(), "Wood_Sword");
         EXPECT_EQ(p.Inv(5).Name(), "Wood_Sword");
         EXPECT_TRUE(p.Inv(6).Empty());
         // The chest has a single stack in it, so there is room for the six arranged ones.
         p.inventory.SendToChest(p.chest);
         EXPECT_TRUE(p.Inv(0).Empty());
         p.inventory.ReceiveFromChest(p.chest);
         // The chest had sticks of its own, so the item that arrives in slot 0 is not pinned down.
         EXPECT_FALSE(p.Inv(0).Empty());
     },
     {}},
    {"GridClicksAndCraft",
     [](Player& p) { Put(p.Inv(0), "Block_Oak_Planks", 3); },
     [](Player& p)
     {
         p.inventory.OnLeftClick({Group::Inventory, 0});
         // Puts all 3 planks into the grid and leaves the hand empty, which the craft needs in
         // order to report IntoEmptyHand.
         p.grid.Click(2, p.Held());
         EXPECT_EQ(p.grid.Result().Name(), "Stick");
         // One craft uses one plank and gives 4 sticks. The 2 planks left in the grid are part of
         // the count, so the expected change is -1 and not -3.
         EXPECT_EQ(p.grid.CraftResult(p.Held()), CraftingGrid::Craft::IntoEmptyHand);
         EXPECT_EQ(p.Held().count, 4);
         EXPECT_EQ(p.grid.Slots()[2].count, 2);
         p.inventory.OnLeftClick({Group::Inventory, 1});
     },
     {{"Block_Oak_Planks", -1}, {"Stick", 4}}},
    {"CraftOntoTheHeldStackAndShiftCraft",
     [](Player& p) { Put(p.grid.Slots()[0], "Block_Oak_Planks", 3), Put(p.Held(), "Stick", 10); },
     [](Player& p)
     {
         // The product has the same name as the held stack and 10 + 4 fits, so it is added to the
         // hand.
         EXPECT_EQ(p.grid.CraftResult(p.Held()), CraftingGrid::Craft::OntoHeldStack);
         EXPECT_EQ(p.Held().count, 14);
         // Crafts once and not until the planks run out: 4 sticks go to slot 0 and one plank is
         // left. With the craft before it that makes 2 planks used and 8 sticks gained.
         EXPECT_TRUE(p.grid.QuickMoveResult(p.inventory.inventorySlots));
         EXPECT_EQ(p.Inv(0).count, 4);
         EXPECT_TRUE(p.grid.QuickMoveSlot(0, p.inventory.inventorySlots));
         EXPECT_EQ(p.Inv(1).Name(), "Block_Oak_Planks");
     },
     {{"Block_Oak_Planks", -2}, {"Stick", 8}}},
    {"CraftThatDoesNotFitIsRefused",
     [](Player& p) {
         Put(p.grid.Slots()[0], "Block_Oak_Planks", 3), Put(p.Held(), "Stick", 997),
             Put(p.Inv(1), "Raw_Iron", 1);
     },
     [](Player& p)
     {
         // Refused for lack of room: 997 + 4 = 1001 is over the limit of 999, and a product is not
         // split.
         EXPECT_EQ(p.grid.CraftResult(p.Held()), CraftingGrid::Craft::Refused);
         // Puts the sticks down and takes the iron, so that the second refusal has another cause:
         // the hand holds a different item.
         p.inventory.OnLeftClick({Group::Inventory, 0});
         p.inventory.OnLeftClick({Group::Inventory, 1});
         ASSERT_EQ(p.Held().Name(), "Raw_Iron");
         EXPECT_EQ(p.grid.CraftResult(p.Held()), CraftingGrid::Craft::Refused);
         // A refused craft must not use its ingredients; after two refusals all 3 planks are still
         // there.
         EXPECT_EQ(p.grid.Slots()[0].count, 3);
     },
     {}},
    {"GridSplitDragAndAlt",
     [](Player& p) { Put(p.grid.Slots()[0], "Stick", 7), Put(p.Inv(0), "Stick", 10); },
     [](Player& p)
     {
         p.grid.Split(0, p.Held());
         EXPECT_EQ(p.Held().count, 3);
         EXPECT_EQ(p.grid.Slots()[0].count, 4);
         p.grid.UpdateDrags(1, true, false, p.Held(), 0.2f); // the split's own press
         // Counting the frame before, slots 1 and 2 are each visited twice in one press and end
         // with one stick each, so 1 of the 3 stays in the hand.
         for (int i : {1, 2, 2})
             p.grid.UpdateDrags(i, true, false, p.Held(), 0.2f);
         EXPECT_EQ(p.grid.Slots()[1].count, 1);
         EXPECT_EQ(p.grid.Slots()[2].count, 1);
         EXPECT_EQ(p.Held().count, 1);
         // No slot and no button: this ends the press, so what follows is not taken as part of the
         // drag.
         p.grid.UpdateDrags(-1, false, false, p.Held(), 0.2f);
         p.inventory.OnLeftClick({Group::Inventory, 5}); // put the rest down
         p.inventory.OnLeftClick({Group::Inventory, 0});
         // The stack was picked up through the inventory, so the grid has to be told separately
         // that a spread may start from it. The 10 sticks then go 5 and 5 into slots 3 and 4.
         p.grid.ArmSpread(p.Held());
         for (int i : {3, 4})
             p.grid.UpdateDrags(i, false, true, p.Held(), 0.2f);
         EXPECT_EQ(p.grid.Slots()[3].count, 5);
         EXPECT_EQ(p.grid.Slots()[4].count, 5);
     },
     {}},
    {"ClosingReturnsTheGridAndDropsWhatDoesNotFit",
     [](Player& p)
     {
         // Swords do not stack, so slots 1 to 35 are closed to everything and slot 0 is the only
         // way back.
         for (int i = 1; i < 36; ++i)
             Put(p.Inv(i), "Wood_Sword", 1);
         Put(p.grid.Slots()[0], "Stick", 5), Put(p.grid.Slots()[3], "Raw_Iron", 2), Put(p.Inv(0), "Stick", 1);
         // Leaves slot 0 as a slot that was used and then cleared; it has to count as empty just
         // like one that was never filled.
         p.Inv(0).Clear();
     },
     [](Player& p)
     {
         // The grid is emptied in slot order: the sticks from slot 0 take the one free place, and
         // the iron from slot 3 is handed back. Storing the returned stacks in the player keeps
         // them in the count.
         p.dropped = p.grid.Close(p.inventory.inventorySlots);
         EXPECT_EQ(p.Inv(0).Name(), "Stick");
         // Stops the run before the index below could read past the end.
         ASSERT_EQ(p.dropped.size(), 1u);
         EXPECT_EQ(p.dropped[0].Name(), "Raw_Iron");
         for (const ItemStack& s : p.grid.Slots())
             EXPECT_TRUE(s.Empty());
     },
     {}},
};

TEST_P(Conservation, EveryItemIsKept)
{
    Player p;
    GetParam().setUp(p);
    // Has to be taken between setUp and run; later it would already include what the moves did.
    Counts expected = p.Count();
    for (const auto& [name, change] : GetParam().craftChange)
        expected[name] += change;
    // A recipe that used up the last of an item would leave a zero here, while Count has no entry
    // for an item that is gone; without this the maps would differ.
    std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
    GetParam().run(p);
    EXPECT_EQ(p.Count(), expected);
}

// Names every test after its row, so a failure shows the sequence and not just an index.
INSTANTIATE_TEST_SUITE_P(Moves, Conservation, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
