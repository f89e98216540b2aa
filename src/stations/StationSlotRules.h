#pragma once
// The slot rules every station panel shares, on stack values: none of them creates or destroys an
// item. The panels decide which slot is under the mouse; these decide what the press does.
#include "items/ItemStack.h"

#include "stations/PanelGeometry.h"

#include <cstddef>
#include <vector>

class Inventory;

namespace stationslots
{
// Left Shift from a station slot: the whole stack goes to the lowest of the inventory's 36 main
// slots (never the hotbar) that is empty or holds the same item with room for all of it. False,
// with nothing moved, when none can.
bool MoveWholeToInventory(ItemStack& from, Inventory& inventory);
// A fuel slot under a left click: an empty hand picks the fuel up, a like stack merges, a held
// "Raw_Coal" changes places with what lies there; any other held item is refused.
void ClickFuel(ItemStack& slot, ItemStack& held);
// The index of the first slot whose square (80 s wide, top-left corner at corners[i]) holds the
// point, or -1.
int SlotAt(PanelPoint point, const std::vector<PanelPoint>& corners, float s);
} // namespace stationslots
