/*
 * Builds the player's slots, fills them from a world's three save files, and adds, stores or eats
 * items. Init loads each file through a list of slot pointers, and the order of that list decides
 * which entry lands in which slot. Adding tries the hotbar before the inventory. Eating changes
 * only the selected hotbar slot and reports the food through the event queue.
 */
#include "Inventory.h"

#include "Item.h"
#include "MaterialItems.h"

Inventory::Inventory(const ItemRegistry& items)
    : inventorySlots(kInventorySlots), hotbarSlots(kHotbarSlots), armorSlots(kArmorSlots), items(&items)
{
    dragVisited.max_load_factor(1.0f);
    dragVisited.rehash(8);
}

void Inventory::Init(const std::string& worldName)
{
    dragTimer = 0.0f;
    const std::string folder = "Saves/Worlds/" + worldName;
    LoadInventory(folder + "/Inventory.json");
    LoadHotbar(folder + "/Hotbar.json");
    LoadArmor(folder + "/Armor.json");
}

std::vector<ItemStack*> Inventory::InventoryFileSlots()
{
    std::vector<ItemStack*> slots;
    for (ItemStack& slot : inventorySlots)
        slots.push_back(&slot);
    return slots;
}

std::vector<ItemStack*> Inventory::HotbarFileSlots()
{
    std::vector<ItemStack*> slots;
    for (ItemStack& slot : hotbarSlots)
        slots.push_back(&slot);
    return slots;
}

std::vector<ItemStack*> Inventory::ArmorFileSlots()
{
    std::vector<ItemStack*> slots;
    for (ItemStack& slot : armorSlots)
        slots.push_back(&slot);
    // The lantern must stay last, because SaveArmor appends it after the armour slots; the file
    // thus has four entries.
    slots.push_back(&lanternSlot);
    return slots;
}

bool Inventory::AddItem(const std::string& name, int count)
{
    for (auto* group : {&hotbarSlots, &inventorySlots})
    {
        for (ItemStack& slot : *group)
        {
            if (!slot.Empty() && slot.Name() != name) continue;
            if (slot.Add(*items, name, count)) return true;
        }
    }
    return false;
}

bool Inventory::AddStack(const ItemStack& stack)
{
    if (stack.Empty()) return false;
    // Adding by name and count would lose the spells, so only a stack without any goes this way.
    if (!stack.spells) return AddItem(stack.Name(), stack.count);
    for (auto* group : {&hotbarSlots, &inventorySlots})
        for (ItemStack& slot : *group)
            if (slot.Empty())
            {
                slot = stack;
                return true;
            }
    return false;
}

std::vector<int> Inventory::ConsumeSelected()
{
    std::vector<int> gained{0, 0, 0};
    if (selectedHotbar < 0 || selectedHotbar >= static_cast<int>(hotbarSlots.size())) return gained;
    ItemStack& slot = hotbarSlots[selectedHotbar];
    const auto* food = slot.As<Ingredients>();
    if (!food) return gained;
    // Mana comes before life here: a Potion with life 10, mana 0 and exp 1 gives {0, 10, 1}.
    gained = {food->mana, food->life, food->exp};
    const std::string name = food->name;
    slot.Take(1);

    events.Emit(events::ItemEaten{name});
    return gained;
}
