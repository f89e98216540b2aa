/*
 * Tries only the first empty inventory slot; a refused Add ends the search.
 */
#include "items/Inventory.h"

bool Inventory::GiveToFirstEmptySlot(const std::string& name, int32_t count)
{
    for (ItemStack& slot : inventorySlots)
        if (slot.Empty()) return slot.Add(*items, name, count);
    return false;
}
