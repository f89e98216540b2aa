/*
 * Moves stacks between station slots, the hand and the inventory, and finds the slot under a
 * point.
 */
#include "stations/StationSlotRules.h"

#include "items/Inventory.h"
#include "items/Item.h"
#include "items/SlotMoves.h"

#include <utility>

namespace stationslots
{
bool MoveWholeToInventory(ItemStack& from, Inventory& inventory)
{
    if (from.Empty()) return false;
    for (ItemStack& slot : inventory.inventorySlots)
    {
        // A merge needs both stacks to be without spells. The sum is taken in 64 bits so that
        // large counts do not overflow; with a maximum of 64, 60 + 5 is refused and the search
        // goes on.
        const bool fits = slot.Empty() || (slot.kind == from.kind && !slot.spells && !from.spells &&
                                           static_cast<int64_t>(slot.count) + from.count <= from.kind->maxStack);
        if (!fits) continue;
        slots::Merge(slot, from);
        return true;
    }
    return false;
}

void ClickFuel(ItemStack& slot, ItemStack& held)
{
    if (held.Empty())
    {
        std::swap(slot, held);
        return;
    }
    if (!slot.Empty() && slot.kind == held.kind)
    {
        slots::Merge(slot, held);
        return;
    }
    if (held.Name() == "Raw_Coal") std::swap(slot, held);
}

int SlotAt(PanelPoint point, const std::vector<PanelPoint>& corners, float s)
{
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const PanelPoint c = corners[i];
        // The far edges are excluded, so a point on the line between two touching squares belongs
        // to just one.
        if (point.x >= c.x && point.x < c.x + 80 * s && point.y >= c.y && point.y < c.y + 80 * s)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace stationslots
