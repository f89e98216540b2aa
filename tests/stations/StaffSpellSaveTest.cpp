// A staff keeps the spell chosen on the wheel across a save and a load, wherever it lies: in the
// inventory, in the hotbar slot held in hand, or in a chest.
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/ItemSlotList.h"
#include "stations/Chest.h"
#include "stations/InteractableStore.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;

namespace
{
// A relative path, so the folder is created only once TempWorkDir exists, and every save and load
// below has to name the same one.
const std::string kFolder = "Saves/Worlds/W";
constexpr const char* kStaff = "Magical_Stick_Sugilite";
} // namespace

TEST(StaffSpell, TheChosenSpellComesBackWhereverTheStaffWasSaved)
{
    TempWorkDir dir(false);
    std::filesystem::create_directories(kFolder);
    struct Place
    {
        const char* name;
        // Returns a reference so that one lookup can both fill the slot before the save and find
        // it again in the loaded objects. The lambdas spell out the reference return type because
        // a lambda without it would return a copy.
        std::function<ItemStack&(Inventory&, InteractableStore&)> slot;
    };
    const Place places[] = {
        {"inventory", [](Inventory& inventory, InteractableStore&) -> ItemStack& { return inventory.inventorySlots[7]; }},
        {"hand",
         [](Inventory& inventory, InteractableStore&) -> ItemStack&
         { return inventory.hotbarSlots[inventory.selectedHotbar]; }},
        {"chest",
         [](Inventory&, InteractableStore& store) -> ItemStack& { return store.FindAs<Chest>(4, 9)->slots.items[5]; }},
    };
    for (const Place& place : places)
        for (const int32_t chosen : {-1, 0, 2, 3})
        {
            SCOPED_TRACE(std::string(place.name) + ", spell " + std::to_string(chosen));
            // The false flag in the middle makes a shifted or shortened list fail the final
            // comparison; a chosen value of -1 means no choice.
            const SpellSet spells{{true, true, false, true, true}, chosen};
            {
                // The saving objects die with this scope, so what the second pair holds must come
                // from the files.
                Inventory inventory{testsupport::Items()};
                inventory.selectedHotbar = 4;
                InteractableStore store{testsupport::Services()};
                store.AddChest(4, 9, 36, &inventory);
                ItemStack& slot = place.slot(inventory, store);
                ASSERT_TRUE(slot.Add(testsupport::Items(), kStaff, 1));
                slot.spells = spells;
                ASSERT_TRUE(inventory.SaveInventory(kFolder + "/Inventory.json"));
                ASSERT_TRUE(inventory.SaveHotbar(kFolder + "/Hotbar.json"));
                ASSERT_TRUE(store.Save(kFolder));
            }
            Inventory inventory{testsupport::Items()};
            // The "hand" lookup indexes by the selected slot, so it must be 4 again to reach the
            // slot that was filled.
            inventory.selectedHotbar = 4;
            InteractableStore store{testsupport::Services()};
            CaptureOutput out;
            inventory.LoadInventory(kFolder + "/Inventory.json");
            inventory.LoadHotbar(kFolder + "/Hotbar.json");
            store.Load(&inventory, kFolder);
            EXPECT_EQ(out.Out() + out.Err(), "");
            // No chest is added on this side: Load has to create it. This is checked first because
            // the "chest" lookup dereferences the pointer.
            ASSERT_NE(store.FindAs<Chest>(4, 9), nullptr);
            const ItemStack& slot = place.slot(inventory, store);
            ASSERT_FALSE(slot.Empty());
            EXPECT_EQ(slot.Name(), kStaff);
            ASSERT_TRUE(slot.spells);
            EXPECT_EQ(*slot.spells, spells);
        }
}

TEST(StaffSpell, AChosenSpellThatMakesNoSenseIsIgnoredAndTheStaffKept)
{
    struct Case
    {
        const char* entry;
        int32_t selected;
    };
    // A stored 3 gives index 2, one less. 0 and 5 are not in the list [1, 3], "2" is a string, and
    // the last entry has no list at all, so these four fall back to -1.
    const Case cases[] = {
        {R"({"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spells": [1, 3], "spell": 3})", 2},
        {R"({"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spells": [1, 3], "spell": 0})", -1},
        {R"({"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spells": [1, 3], "spell": 5})", -1},
        {R"({"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spells": [1, 3], "spell": "2"})", -1},
        {R"({"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spell": 2})", -1},
    };
    for (const Case& c : cases)
    {
        Json::Value entry;
        std::string error;
        ASSERT_TRUE(ItemSlotList::Parse(c.entry, entry, error)) << error;
        ItemStack slot;
        ASSERT_EQ(ItemSlotList::ReadEntry(testsupport::Items(), entry, slot),
                  ItemSlotList::EntryResult::Restored)
            << c.entry;
        // An entry without usable spells may leave the optional empty; a default SpellSet then
        // supplies the value to compare.
        EXPECT_EQ(slot.spells.value_or(SpellSet()).selected, c.selected) << c.entry;
    }
}
