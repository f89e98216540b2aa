/*
 * Exercises the logic behind two developer tools without drawing them: handing out item gifts into
 * an inventory, and listing structure templates on disk. The gift test first packs the inventory
 * so that only chosen slots are free, which makes the landing place of each item predictable.
 */
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "states/ToolPress.h"
#include "states/ToolStructure.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Takes every inventory slot but the `free` ones.
void FillBut(Inventory& inventory, std::vector<int> free)
{
    // All 36 slots are taken first, then the listed ones are cleared, so an empty list leaves a
    // full inventory.
    inventory.inventorySlots.assign(36, ItemStack::Of(testsupport::Items(), "Raw_Iron", 1));
    for (int slot : free)
        inventory.inventorySlots[static_cast<size_t>(slot)].Clear();
}
} // namespace

TEST(ToolPress, GiftsTakeTheNextEmptySlotsAndStopWhenFull)
{
    const std::vector<std::string> diamond = ToolPress::Gifts()[3].second;
    // Ties index 3 to its label, so a reordered gift list fails here.
    ASSERT_EQ(ToolPress::Gifts()[3].first, "Diamond Stuff");

    Inventory two{testsupport::Items()};
    // The first item must land in slot 4 and the second in slot 30, following list order.
    FillBut(two, {4, 30});
    ToolPress::Give(two, diamond);
    EXPECT_EQ(two.inventorySlots[4].Name(), "Diamond_Sword");
    EXPECT_EQ(two.inventorySlots[30].Name(), "Diamond_Pickaxe");
    EXPECT_EQ(two.inventorySlots[30].count, 1);

    Inventory full{testsupport::Items()};
    FillBut(full, {});
    EXPECT_FALSE(full.GiveToFirstEmptySlot("Potion", 1));
    Inventory one{testsupport::Items()};
    FillBut(one, {0});
    // Slot 0 is free, so the refusal comes from the unknown name and not from lack of room.
    EXPECT_FALSE(one.GiveToFirstEmptySlot("No_Such_Item", 1));
    EXPECT_TRUE(one.inventorySlots[0].Empty());
    EXPECT_TRUE(one.hotbarSlots.empty() || one.hotbarSlots[0].Empty());

    // Every item the buttons give is one the game knows.
    for (const auto& [label, items] : ToolPress::Gifts())
        for (const std::string& item : items)
            EXPECT_FALSE(ItemStack::Of(testsupport::Items(), item, 1).Empty()) << label << ": " << item;
    EXPECT_FLOAT_EQ(ToolPress::AboveRow(300), 298.0f);
}

TEST(ToolStructure, ListsFoldersFirstAndNamesTemplatesByTheirPath)
{
    testsupport::TempWorkDir dir(false);
    std::filesystem::create_directories("Assets/Structures/Mines");
    testsupport::WriteFile("Assets/Structures/Well.bin", "x");
    testsupport::WriteFile("Assets/Structures/Mines/Gallery.bin", "x");
    // Gallery.bin sits one level down and must not appear in the top listing: only direct children
    // count.
    const ToolStructure::Listing top = ToolStructure::List(ToolStructure::kFolder);
    ASSERT_EQ(top.folders.size(), 1u);
    EXPECT_EQ(top.folders[0].filename(), "Mines");
    ASSERT_EQ(top.files.size(), 1u);
    EXPECT_EQ(ToolStructure::NameOf(top.files[0]), "Well");
    EXPECT_EQ(ToolStructure::NameOf("Assets/Structures/Mines/Gallery.bin"), "Mines/Gallery");
    EXPECT_EQ(ToolStructure::NameOf("Assets/Structures/notes.txt"), "notes");

    // A folder that does not exist gives empty lists and an error text.
    const ToolStructure::Listing missing = ToolStructure::List("Assets/None");
    EXPECT_TRUE(missing.folders.empty() && missing.files.empty());
    EXPECT_FALSE(missing.error.empty());
}
