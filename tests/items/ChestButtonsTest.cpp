// The inventory's receive and send buttons with a chest open: receiving never splits a chest
// stack, sending fills the first same-named chest stack with room and leaves the rest in place.
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The same type describes what to put into a slot and what to expect in it afterwards.
struct Slot
{
    int index;
    const char* name; // empty: the slot is empty
    int count;
};

// The stack is made with a count of 1 through the registry, and the count is then set directly, so
// the test chooses it freely. A failed ASSERT leaves only this helper; the test itself goes on.
void Put(ItemStack& slot, const Slot& s)
{
    slot.Clear();
    if (s.name[0] == '\0') return;
    slot = ItemStack::Of(testsupport::Items(), s.name, 1);
    ASSERT_FALSE(slot.Empty()) << s.name;
    slot.count = s.count;
}

// The index goes through at(), so a wrong one throws instead of reading past the end. For an empty
// slot only emptiness is checked, not the count.
void Expect(const std::vector<ItemStack>& slots, const Slot& s, const char* where)
{
    const ItemStack& slot = slots.at(s.index);
    if (s.name[0] == '\0')
    {
        EXPECT_TRUE(slot.Empty()) << where << " slot " << s.index << " holds " << slot.Name();
        return;
    }
    EXPECT_EQ(slot.Name(), s.name) << where << " slot " << s.index;
    EXPECT_EQ(slot.count, s.count) << where << " slot " << s.index;
}
} // namespace

TEST(ChestButtons, ReceiveAndSendMoveWholeStacksOrFillWhatHasRoom)
{
    struct Case
    {
        const char* what;
        bool send; // else receive
        // Only the slots listed are filled before and compared after, so a slot that must stay or
        // become empty has to be listed with an empty name.
        std::vector<Slot> inventoryBefore, chestBefore, inventoryAfter, chestAfter;
    };
    // A stack holds 999. Receiving is all or nothing: 300 + 600 = 900 fits and merges. Sending may
    // split: the chest's 500 takes 499, and 600 - 499 = 101 stay behind.
    const Case cases[] = {
        {"receiving 600 onto 500 does not merge (1100 > 999) and takes the first empty slot",
         false,
         {{0, "Stick", 3}, {2, "Raw_Iron", 500}},
         {{0, "Raw_Iron", 600}},
         {{0, "Stick", 3}, {1, "Raw_Iron", 600}, {2, "Raw_Iron", 500}},
         {{0, "", 0}}},
        {"receiving merges a stack that fits whole",
         false,
         {{2, "Raw_Iron", 300}},
         {{0, "Raw_Iron", 600}, {4, "Stick", 7}},
         {{0, "Stick", 7}, {1, "", 0}, {2, "Raw_Iron", 900}},
         {{0, "", 0}, {4, "", 0}}},
        {"sending 600 onto 500 fills it to 999 and leaves 101 in place despite empty chest slots",
         true,
         {{0, "Raw_Iron", 600}},
         {{5, "Raw_Iron", 500}},
         {{0, "Raw_Iron", 101}},
         {{0, "", 0}, {5, "Raw_Iron", 999}}},
        {"sending into an empty chest keeps the order",
         true,
         {{1, "Stick", 4}, {3, "Raw_Coal", 10}, {35, "Raw_Gold", 2}},
         {},
         {{1, "", 0}, {3, "", 0}, {35, "", 0}},
         {{0, "Stick", 4}, {1, "Raw_Coal", 10}, {2, "Raw_Gold", 2}, {3, "", 0}}},
    };
    for (const Case& c : cases)
    {
        // The checks run inside helpers shared by all cases, so this adds the case's description
        // to each failure.
        SCOPED_TRACE(c.what);
        Inventory inventory{testsupport::Items()};
        std::vector<ItemStack> chest(36);
        for (const Slot& s : c.inventoryBefore)
            Put(inventory.inventorySlots[s.index], s);
        for (const Slot& s : c.chestBefore)
            Put(chest[s.index], s);
        // The hotbar and the hand take no part.
        Put(inventory.hotbarSlots[0], {0, "Raw_Iron", 5});
        if (c.send)
            inventory.SendToChest(chest);
        else
            inventory.ReceiveFromChest(chest);
        for (const Slot& s : c.inventoryAfter)
            Expect(inventory.inventorySlots, s, "inventory");
        for (const Slot& s : c.chestAfter)
            Expect(chest, s, "chest");
        // The hotbar holds the same item as three of the cases move, so a button that also
        // searched the hotbar would change this count, for example by merging the received 600
        // into it.
        EXPECT_EQ(inventory.hotbarSlots[0].count, 5);
    }
}
