// The inventory's slots without any window: construction, pick-ups and eating. What the panel
// shows of them is tested with the panel.
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/MaterialItems.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace
{
// Gives every test a new, empty inventory, which the tests fill directly through its public slots
// before calling the one operation they check. Refusals are checked by comparing a snapshot from
// before the call with one from after it, so even a partial change shows.
class InventorySlots : public ::testing::Test
{
protected:
    // Adds a single item by name and then writes the quantity directly, so stacks can be set up
    // close to or at their limit in one step. Nothing checks the quantity against that limit.
    static void Put(ItemStack& slot, const std::string& name, int quantity)
    {
        // A slot filled twice would be a mistake in the test itself, so it fails here instead of
        // being overwritten.
        ASSERT_TRUE(slot.Empty());
        ASSERT_TRUE(slot.Add(testsupport::Items(), name, 1)) << name;
        slot.count = quantity;
    }

    // Names and quantities of every hotbar and inventory slot, to see that nothing changed.
    static std::vector<std::pair<std::string, int>> Snapshot(const Inventory& inventory)
    {
        // Empty slots are recorded too, so a stack that merely moved to another slot makes the
        // lists differ. Armour, lantern and held stack are not part of it.
        std::vector<std::pair<std::string, int>> all;
        for (const auto* group : {&inventory.hotbarSlots, &inventory.inventorySlots})
            for (const ItemStack& item : *group)
                all.emplace_back(item.Name(), item.count);
        return all;
    }

    Inventory inventory{testsupport::Items()};
};
} // namespace

TEST_F(InventorySlots, ANewInventoryIsEmpty)
{
    // Other tests index up to inventory slot 35 and hotbar slot 8 without checking, so they depend
    // on these sizes.
    EXPECT_EQ(inventory.inventorySlots.size(), 36u);
    EXPECT_EQ(inventory.hotbarSlots.size(), 9u);
    EXPECT_EQ(inventory.armorSlots.size(), 3u);
    for (const auto* group : {&inventory.inventorySlots, &inventory.hotbarSlots, &inventory.armorSlots})
        for (const ItemStack& item : *group)
            EXPECT_TRUE(item.Empty());
    EXPECT_TRUE(inventory.heldStack.Empty());
    EXPECT_TRUE(inventory.lanternSlot.Empty());
    EXPECT_EQ(inventory.selectedHotbar, 0);
}

TEST_F(InventorySlots, AnEmptyHotbarSlotComesBeforeAStackInTheInventory)
{
    Put(inventory.inventorySlots[3], "Raw_Iron", 10);
    // The 5 go into the first hotbar slot even though they would fit on the 10 in the inventory: a
    // free place in the hotbar wins over a matching stack outside it.
    ASSERT_TRUE(inventory.AddItem("Raw_Iron", 5));
    // Stops before a name is read from a slot that received nothing.
    ASSERT_FALSE(inventory.hotbarSlots[0].Empty());
    EXPECT_EQ(inventory.hotbarSlots[0].Name(), "Raw_Iron");
    EXPECT_EQ(inventory.hotbarSlots[0].count, 5);
    EXPECT_EQ(inventory.inventorySlots[3].count, 10);
}

TEST_F(InventorySlots, AStackWithRoomGrows)
{
    Put(inventory.hotbarSlots[0], "Stick", 5);
    // Within the hotbar a matching stack with room comes first: 5 + 3 = 8 in slot 0, and slot 1
    // stays free.
    ASSERT_TRUE(inventory.AddItem("Stick", 3));
    EXPECT_EQ(inventory.hotbarSlots[0].count, 8);
    EXPECT_TRUE(inventory.hotbarSlots[1].Empty());
}

TEST_F(InventorySlots, AStackWithoutRoomIsPassedOver)
{
    // Fills the hotbar with items that do not stack, so the search has to go on to the inventory.
    for (ItemStack& slot : inventory.hotbarSlots)
        Put(slot, "Wood_Sword", 1);
    Put(inventory.inventorySlots[0], "Raw_Iron", 997);
    // 997 + 5 is over 999, and a pick-up is not split: no 2 are added to the stack, and the whole
    // 5 start a new one in slot 1.
    ASSERT_TRUE(inventory.AddItem("Raw_Iron", 5));
    EXPECT_EQ(inventory.inventorySlots[0].count, 997);
    ASSERT_FALSE(inventory.inventorySlots[1].Empty());
    EXPECT_EQ(inventory.inventorySlots[1].count, 5);
}

TEST_F(InventorySlots, RefusalsChangeNothing)
{
    // A stack with plenty of room, so a refused zero or negative count cannot be explained by a
    // lack of space; adding -4 to it would leave -2.
    Put(inventory.hotbarSlots[4], "Raw_Iron", 2);
    const auto before = Snapshot(inventory);
    struct Case
    {
        const char* name;
        int count;
    };
    // In order: more than one stack can hold, though many slots are free; a name that is not an
    // item; no name; nothing to add; a negative amount.
    for (const Case& c : {Case{"Raw_Iron", 1000}, Case{"Raw_Mithril", 1}, Case{"", 1}, Case{"Raw_Iron", 0},
                          Case{"Raw_Iron", -4}})
    {
        EXPECT_FALSE(inventory.AddItem(c.name, c.count)) << c.name << " x" << c.count;
        // Compared after each case, so the message names the one that changed something.
        EXPECT_EQ(Snapshot(inventory), before) << c.name << " x" << c.count;
    }
}

TEST_F(InventorySlots, AFullInventoryRefusesAndKeepsEverything)
{
    // Every slot is at its limit, so the same item finds no room on a stack and another item finds
    // no empty slot.
    for (auto* group : {&inventory.hotbarSlots, &inventory.inventorySlots})
        for (ItemStack& slot : *group)
            Put(slot, "Raw_Gold", 999);
    const auto before = Snapshot(inventory);
    EXPECT_FALSE(inventory.AddItem("Raw_Gold", 1));
    EXPECT_FALSE(inventory.AddItem("Raw_Iron", 1));
    EXPECT_EQ(Snapshot(inventory), before);
}

TEST_F(InventorySlots, EatingGivesManaLifeAndExperience)
{
    Put(inventory.hotbarSlots[2], "Full_Coconut", 3);
    inventory.selectedHotbar = 2;
    // Full_Coconut: life 5, mana 5, exp 1; Potion: life 10, mana 0, exp 1.
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{5, 5, 1}));
    EXPECT_EQ(inventory.hotbarSlots[2].count, 2);

    Put(inventory.hotbarSlots[3], "Potion", 1);
    inventory.selectedHotbar = 3;
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{0, 10, 1}));
    EXPECT_TRUE(inventory.hotbarSlots[3].Empty()) << "the last one empties the slot";
}

TEST_F(InventorySlots, EatingIsReportedInOrderAndNothingElseIs)
{
    inventory.selectedHotbar = 0;
    // Slot 0 is still empty, so this checks that a failed attempt leaves no event behind.
    inventory.ConsumeSelected();
    EXPECT_TRUE(inventory.Events().Empty()) << "nothing was eaten";
    Put(inventory.hotbarSlots[0], "Acorn", 2);
    Put(inventory.hotbarSlots[1], "Wood_Sword", 1);
    // The first of two acorns. The sword in between reports nothing, the second acorn empties the
    // slot, and the last call finds it empty, so two events are expected from four calls.
    inventory.ConsumeSelected();
    inventory.selectedHotbar = 1;
    inventory.ConsumeSelected(); // not food
    inventory.selectedHotbar = 0;
    inventory.ConsumeSelected();
    inventory.ConsumeSelected(); // the slot is empty by now
    // Taking the events also removes them from the queue, as the check at the end of the test
    // shows.
    const std::vector<GameEvent> events = inventory.Events().Take();
    ASSERT_EQ(events.size(), 2u);
    for (const GameEvent& event : events)
    {
        // Checked first because std::get throws when the variant holds another type.
        ASSERT_TRUE(std::holds_alternative<events::ItemEaten>(event));
        EXPECT_EQ(std::get<events::ItemEaten>(event).item, "Acorn");
    }
    EXPECT_TRUE(inventory.Events().Empty());
}

TEST_F(InventorySlots, OnlyFoodIsEaten)
{
    Put(inventory.hotbarSlots[0], "Wood_Sword", 1);
    // All zeros is the answer for anything that cannot be eaten, and the item is not used up.
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{0, 0, 0}));
    ASSERT_FALSE(inventory.hotbarSlots[0].Empty());
    EXPECT_EQ(inventory.hotbarSlots[0].count, 1);
    inventory.selectedHotbar = 1; // empty
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{0, 0, 0}));
    // The index has to be checked before the slot is read, since indexing a vector past its end is
    // undefined.
    inventory.selectedHotbar = 42; // out of range
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{0, 0, 0}));
}

TEST_F(InventorySlots, DestructionReleasesEveryStack)
{
    // Under the sanitizer build a leak or double delete shows here.
    auto other = std::make_unique<Inventory>(testsupport::Items());
    // Puts a stack in each kind of slot, with the last index of the inventory and of the hotbar,
    // so that the destructor has something to release everywhere.
    Put(other->inventorySlots[35], "Raw_Iron", 5);
    Put(other->hotbarSlots[8], "Stick", 5);
    Put(other->armorSlots[1], "Iron_Chestplate", 1);
    Put(other->lanternSlot, "Block_Demon_Lantern", 1);
    Put(other->heldStack, "Gel", 3);
    // Destroys the inventory inside the test body. There is no expectation after it: finishing
    // without a report is the result.
    other.reset();
}
