// The inventory's slot-list files ("Inventory.json", "Hotbar.json", "Armor.json"): any bytes are
// read or refused, every restored stack is a real item with a count it can hold, and a refused
// file is never written over.
#include "Catalogue.h"
#include "FuzzSupport.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

void CheckSlots(const std::vector<ItemStack>& slots)
{
    for (const ItemStack& stack : slots)
    {
        if (stack.Empty()) continue;
        const Item* item = testsupport::Catalogue().GetItem(stack.Name());
        if (!item || item != stack.kind || stack.count > item->maxStack) std::abort();
    }
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = []
    {
        fuzzing::Setup();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    // The first byte picks the file, the rest is its text.
    const char* names[] = {"Inventory.json", "Hotbar.json", "Armor.json"};
    const std::string path = std::string("W/") + names[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzzing::ClearScratch();
    fuzzing::WriteInput(path, data + 1, size - 1);

    Inventory inventory{testsupport::Catalogue()};
    bool saved = false;
    switch (data[0] % 3)
    {
    case 0:
        inventory.LoadInventory(path);
        saved = inventory.SaveInventory(path);
        break;
    case 1:
        inventory.LoadHotbar(path);
        saved = inventory.SaveHotbar(path);
        break;
    default:
        inventory.LoadArmor(path);
        saved = inventory.SaveArmor(path);
        break;
    }
    CheckSlots(inventory.inventorySlots);
    CheckSlots(inventory.hotbarSlots);
    CheckSlots(inventory.armorSlots);
    CheckSlots({inventory.lanternSlot});
    // Whatever happened, the player's bytes still exist: in place, or set aside beside it.
    if (!saved && ReadAll(path) != text && ReadAll(path + ".bad") != text) std::abort();
    return 0;
}
