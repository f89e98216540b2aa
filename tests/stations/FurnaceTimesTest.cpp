// How long the furnace takes to turn one raw item or block into its result, for every entry of
// the smelting table, measured in fixed steps.
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/SmeltingTable.h"
#include "stations/Furnace.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(FurnaceTimes, EachRawItemTakesItsOwnTime)
{
    struct Case
    {
        const char* raw;
        const char* result;
        float seconds; // for one item
    };
    const Case cases[] = {
        {"Raw_Copper", "Ingot_Copper", 1.5f},
        {"Raw_Iron", "Ingot_Iron", 2.0f},
        {"Raw_Gold", "Ingot_Gold", 2.5f},
        {"Raw_Diamond", "Ingot_Diamond", 5.0f},
        {"Raw_Amber", "Ingot_Amber", 7.5f},
        {"Raw_Jade", "Ingot_Jade", 8.0f},
        {"Raw_Uranium", "Ingot_Uranium", 10.0f},
        {"Raw_Vanadium", "Ingot_Vanadium", 15.0f},
        {"Raw_Tourmaline", "Ingot_Tourmaline", 20.0f},
        {"Raw_Sugilite", "Ingot_Sugilite", 25.0f},
        {"Block_Stone", "Block_Stone_Brick", 2.0f},
        {"Block_Sand", "Block_Glass", 2.0f},
        {"Block_Deep_Stone", "Block_Deep_Stone_Brick", 3.0f},
        {"Block_Demon_Stone", "Block_Demon_Stone_Brick", 4.0f},
    };
    std::set<std::string> covered;
    const float step = 0.05f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.raw);
        covered.insert(c.raw);
        Inventory inventory{testsupport::Items()};
        Furnace furnace(testsupport::Items(), 5, &inventory);
        ASSERT_TRUE(furnace.combustion.items[0].Add(testsupport::Items(), c.raw, 2));
        ASSERT_TRUE(furnace.coal.items[0].Add(testsupport::Items(), "Raw_Coal", 5));
        int steps = 0;
        while (furnace.postCombustion.items[0].Empty() && steps < 2000)
        {
            furnace.Advance(step);
            ++steps;
        }
        EXPECT_EQ(furnace.postCombustion.items[0].Name(), c.result);
        EXPECT_EQ(furnace.postCombustion.items[0].count, 1);
        EXPECT_EQ(furnace.combustion.items[0].count, 1);
        // Never sooner than its time; a step later for a block, which turns into a smeltable stack
        // on the first step and starts the next one, or when a coal runs out on the way.
        EXPECT_GE(steps * step, c.seconds - 0.01f);
        EXPECT_LE(steps * step, c.seconds + 2.5f * step);
        // The second item takes as long again.
        int more = 0;
        while (furnace.postCombustion.items[0].count < 2 && more < 2000)
        {
            furnace.Advance(step);
            ++more;
        }
        EXPECT_GE(more * step, c.seconds - 0.01f);
        EXPECT_LE(more * step, c.seconds + 2.5f * step);
    }
    for (const auto& [raw, result] : SmeltingTable)
        EXPECT_TRUE(covered.count(raw)) << raw << " smelts, but its time is not checked here";
}
