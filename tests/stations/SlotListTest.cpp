// A station's slot list holds stack values: lists can be copied, moved, grown and cleared with no
// stack shared or released twice (the sanitizer build would show it here).
#include "stations/SlotList.h"
#include "items/ItemRegistry.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <utility>

TEST(StationSlotList, CopiesMovesGrowsAndClearsKeepEachListsOwnStacks)
{
    SlotList list(3);
    ASSERT_TRUE(list.items[1].Add(testsupport::Items(), "Raw_Coal", 12));

    SlotList copy = list;
    SlotList moved = std::move(list);
    list = SlotList(2); // a moved-from list can be used again
    copy.items[1].Take(2);
    moved.Grow(5);
    EXPECT_EQ(moved.Size(), 5u);
    EXPECT_TRUE(moved.items[4].Empty()) << "grown with empty slots";
    EXPECT_EQ(moved.items[1].count, 12) << "the copy's change stays in the copy";
    EXPECT_EQ(copy.items[1].count, 10);

    copy.Clear();
    for (const ItemStack& stack : copy.items)
        EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(moved.items[1].Name(), "Raw_Coal") << "clearing one list leaves the others";
    EXPECT_TRUE(list.items[0].Empty());
}
