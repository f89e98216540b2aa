#include "states/PanelClosing.h"

#include "items/CraftingGrid.h"
#include "items/Inventory.h"

namespace sandbox
{
std::vector<ItemStack> HandBackOnClose(Inventory& inventory, CraftingGrid& grid)
{
    // What a spread has placed stays placed; the hand keeps the rest, which goes back below.
    inventory.EndAltSpread();
    grid.EndSpread();
    std::vector<ItemStack> left = grid.Close(inventory.inventorySlots);
    inventory.ReturnHeld();
    if (!inventory.heldStack.Empty()) left.push_back(inventory.heldStack);
    inventory.heldStack.Clear();
    return left;
}
} // namespace sandbox
