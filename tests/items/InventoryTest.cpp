// The inventory's slots without any window: construction, pick-ups and eating.
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/MaterialItems.h"

#include <gtest/gtest.h>

namespace
{
class InventorySlots : public ::testing::Test
{
protected:
    void SetUp() override { RegisterItems(); }

    static void Put(Item*& slot, const std::string& name, int quantity)
    {
        ASSERT_EQ(slot, nullptr);
        ASSERT_TRUE(Item::AddToSlot(slot, name, 1)) << name;
        slot->quantity = quantity;
    }

    // Names and quantities of every hotbar and inventory slot, to see that nothing changed.
    static std::vector<std::pair<std::string, int>> Snapshot(const Inventory& inventory)
    {
        std::vector<std::pair<std::string, int>> all;
        for (const auto* group : {&inventory.hotbarSlots, &inventory.inventorySlots})
            for (const Item* item : *group)
                all.emplace_back(item ? item->name : "", item ? item->quantity : 0);
        return all;
    }

    Inventory inventory;
};
} // namespace

TEST_F(InventorySlots, ANewInventoryIsEmpty)
{
    EXPECT_EQ(inventory.inventorySlots.size(), 36u);
    EXPECT_EQ(inventory.hotbarSlots.size(), 9u);
    EXPECT_EQ(inventory.armorSlots.size(), 3u);
    EXPECT_EQ(inventory.hotbarIcons.size(), 9u);
    EXPECT_EQ(inventory.armorTexts.size(), 3u);
    EXPECT_TRUE(inventory.inventoryIcons.empty()) << "sized by Init";
    for (const auto* group : {&inventory.inventorySlots, &inventory.hotbarSlots, &inventory.armorSlots})
        for (const Item* item : *group)
            EXPECT_EQ(item, nullptr);
    EXPECT_EQ(inventory.heldItem, nullptr);
    EXPECT_EQ(inventory.lanternSlot, nullptr);
    EXPECT_EQ(inventory.selectedHotbar, 0);
}

TEST_F(InventorySlots, AnEmptyHotbarSlotComesBeforeAStackInTheInventory)
{
    Put(inventory.inventorySlots[3], "Raw_Iron", 10);
    ASSERT_TRUE(inventory.AddItem("Raw_Iron", 5));
    ASSERT_NE(inventory.hotbarSlots[0], nullptr);
    EXPECT_EQ(inventory.hotbarSlots[0]->name, "Raw_Iron");
    EXPECT_EQ(inventory.hotbarSlots[0]->quantity, 5);
    EXPECT_EQ(inventory.inventorySlots[3]->quantity, 10);
    EXPECT_EQ(inventory.hotbarTexts[0].getString(), "5");
}

TEST_F(InventorySlots, AStackWithRoomGrows)
{
    Put(inventory.hotbarSlots[0], "Stick", 5);
    ASSERT_TRUE(inventory.AddItem("Stick", 3));
    EXPECT_EQ(inventory.hotbarSlots[0]->quantity, 8);
    EXPECT_EQ(inventory.hotbarSlots[1], nullptr);
    EXPECT_EQ(inventory.hotbarTexts[0].getString(), "8");
}

TEST_F(InventorySlots, AStackWithoutRoomIsPassedOver)
{
    for (Item*& slot : inventory.hotbarSlots)
        Put(slot, "Wood_Sword", 1);
    Put(inventory.inventorySlots[0], "Raw_Iron", 997);
    ASSERT_TRUE(inventory.AddItem("Raw_Iron", 5));
    EXPECT_EQ(inventory.inventorySlots[0]->quantity, 997);
    ASSERT_NE(inventory.inventorySlots[1], nullptr);
    EXPECT_EQ(inventory.inventorySlots[1]->quantity, 5);
    EXPECT_EQ(inventory.inventoryTexts.size(), 36u) << "the inventory's texts exist once a slot is used";
    EXPECT_EQ(inventory.inventoryTexts[1].getString(), "5");
}

TEST_F(InventorySlots, RefusalsChangeNothing)
{
    Put(inventory.hotbarSlots[4], "Raw_Iron", 2);
    const auto before = Snapshot(inventory);
    struct Case
    {
        const char* name;
        int count;
    };
    for (const Case& c : {Case{"Raw_Iron", 1000}, Case{"Raw_Mithril", 1}, Case{"", 1}, Case{"Raw_Iron", 0},
                          Case{"Raw_Iron", -4}})
    {
        EXPECT_FALSE(inventory.AddItem(c.name, c.count)) << c.name << " x" << c.count;
        EXPECT_EQ(Snapshot(inventory), before) << c.name << " x" << c.count;
    }
}

TEST_F(InventorySlots, AFullInventoryRefusesAndKeepsEverything)
{
    for (auto* group : {&inventory.hotbarSlots, &inventory.inventorySlots})
        for (Item*& slot : *group)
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
    EXPECT_EQ(inventory.hotbarSlots[2]->quantity, 2);
    EXPECT_EQ(inventory.hotbarTexts[2].getString(), "2");

    Put(inventory.hotbarSlots[3], "Potion", 1);
    inventory.selectedHotbar = 3;
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{0, 10, 1}));
    EXPECT_EQ(inventory.hotbarSlots[3], nullptr) << "the last one empties the slot";
    EXPECT_EQ(inventory.hotbarTexts[3].getString(), "");
    EXPECT_EQ(inventory.hotbarIcons[3].getTexture(), nullptr);
}

TEST_F(InventorySlots, OnlyFoodIsEaten)
{
    Put(inventory.hotbarSlots[0], "Wood_Sword", 1);
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{0, 0, 0}));
    ASSERT_NE(inventory.hotbarSlots[0], nullptr);
    EXPECT_EQ(inventory.hotbarSlots[0]->quantity, 1);
    inventory.selectedHotbar = 1; // empty
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{0, 0, 0}));
    inventory.selectedHotbar = 42; // out of range
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{0, 0, 0}));
}

TEST_F(InventorySlots, DestructionReleasesEveryStack)
{
    // Under the sanitizer build a leak or double delete shows here.
    auto other = std::make_unique<Inventory>();
    Put(other->inventorySlots[35], "Raw_Iron", 5);
    Put(other->hotbarSlots[8], "Stick", 5);
    Put(other->armorSlots[1], "Iron_Chestplate", 1);
    Put(other->lanternSlot, "Block_Demon_Lantern", 1);
    Put(other->heldItem, "Gel", 3);
    other.reset();
}
