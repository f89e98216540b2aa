// What the inventory panel shows of the slots, without any window: a count text per stack and
// nothing for an empty slot, whatever changed the slots.
#include "states/InventoryPanel.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The tests here never call Init or Draw on the panel, so what they check must hold for a panel
// that has only been constructed. Each test gets its own inventory and panel.
class InventoryPanelCounts : public ::testing::Test
{
protected:
    Inventory inventory{testsupport::Items()};
    InventoryPanel panel;
};
} // namespace

// Icons and texts are found by slot index, so each list must have its full length from
// construction: the test below reads them by index on a panel that is not ready.
TEST_F(InventoryPanelCounts, EverySlotHasItsIconAndTextBeforeAnyGraphics)
{
    EXPECT_FALSE(panel.Ready());
    EXPECT_EQ(panel.inventoryIcons.size(), 36u);
    EXPECT_EQ(panel.inventoryTexts.size(), 36u);
    EXPECT_EQ(panel.hotbarIcons.size(), 9u);
    EXPECT_EQ(panel.hotbarTexts.size(), 9u);
    EXPECT_EQ(panel.armorIcons.size(), 3u);
    EXPECT_EQ(panel.armorTexts.size(), 3u);
}

// The cases run in order on one inventory and each starts from what the earlier ones left, so
// moving or removing one can change the result of the next. The second, for instance, expects 8
// because the first left 5 and it adds 3.
TEST_F(InventoryPanelCounts, TheTextsFollowTheStacks)
{
    struct Case
    {
        const char* what;
        std::function<void(Inventory&)> change;
        std::function<const sf::Text&(const InventoryPanel&)> text;
        std::function<const sf::Sprite&(const InventoryPanel&)> icon;
        // The expected count text: empty for an empty slot, while a single item still reads "1",
        // as the armour case shows.
        const char* shown;
    };
    const auto hotbar = [](size_t i)
    {
        // The written return type matters: without it the lambda would return a copy, and the
        // std::function, which promises a reference, would refer to a destroyed temporary.
        return [i](const InventoryPanel& p) -> const sf::Text& { return p.hotbarTexts[i]; };
    };
    const auto hotbarIcon = [](size_t i)
    {
        return [i](const InventoryPanel& p) -> const sf::Sprite& { return p.hotbarIcons[i]; };
    };
    const Case cases[] = {
        {"a pick-up into the hotbar", [](Inventory& inv) { inv.AddItem("Raw_Iron", 5); }, hotbar(0),
         hotbarIcon(0), "5"},
        {"the stack grows", [](Inventory& inv) { inv.AddItem("Raw_Iron", 3); }, hotbar(0), hotbarIcon(0),
         "8"},
        {"a full hotbar sends it to the inventory",
         [](Inventory& inv)
         {
             // Starts at 1 because slot 0 still holds the iron. With a sword in each other slot
             // the sticks find no room in the hotbar and land in inventory slot 0.
             for (size_t i = 1; i < inv.hotbarSlots.size(); ++i)
                 inv.hotbarSlots[i].Add(testsupport::Items(), "Wood_Sword", 1);
             inv.AddItem("Stick", 5);
         },
         [](const InventoryPanel& p) -> const sf::Text& { return p.inventoryTexts[0]; },
         [](const InventoryPanel& p) -> const sf::Sprite& { return p.inventoryIcons[0]; }, "5"},
        {"one eaten of three",
         [](Inventory& inv)
         {
             // Overwrites the sword left by the case before. ConsumeSelected works on the slot
             // selectedHotbar points to, so the index is set first; 3 becomes 2.
             inv.hotbarSlots[2] = ItemStack::Of(testsupport::Items(), "Full_Coconut", 3);
             inv.selectedHotbar = 2;
             inv.ConsumeSelected();
         },
         hotbar(2), hotbarIcon(2), "2"},
        {"the last one eaten",
         [](Inventory& inv)
         {
             // From 1 the count falls to none, and the text must then be empty rather than "0".
             inv.hotbarSlots[3] = ItemStack::Of(testsupport::Items(), "Potion", 1);
             inv.selectedHotbar = 3;
             inv.ConsumeSelected();
         },
         hotbar(3), hotbarIcon(3), ""},
        {"an armour piece",
         [](Inventory& inv)
         { inv.armorSlots[1] = ItemStack::Of(testsupport::Items(), "Iron_Chestplate", 1); },
         [](const InventoryPanel& p) -> const sf::Text& { return p.armorTexts[1]; },
         [](const InventoryPanel& p) -> const sf::Sprite& { return p.armorIcons[1]; }, "1"},
        {"the lantern",
         [](Inventory& inv)
         { inv.lanternSlot = ItemStack::Of(testsupport::Items(), "Block_Abyssal_Lantern", 3); },
         [](const InventoryPanel& p) -> const sf::Text& { return p.lanternText; },
         [](const InventoryPanel& p) -> const sf::Sprite& { return p.lanternIcon; }, "3"},
        {"a slot emptied by hand", [](Inventory& inv) { inv.hotbarSlots[0].Clear(); }, hotbar(0),
         hotbarIcon(0), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.change(inventory);
        // Show is called after each change, and several cases write to the slots directly, so the
        // panel must read the slots themselves rather than rely on Inventory's methods to report a
        // change.
        panel.Show(inventory);
        EXPECT_EQ(c.text(panel).getString(), c.shown);
        EXPECT_EQ(c.icon(panel).getTexture(), nullptr) << "no texture before the panel is loaded";
    }
}
