#pragma once
// What closing the panels gives back, whatever closed them: Tab or Escape, a warp that closes
// itself (Tab on its list, Valid, a travel), or a station whose block went while it was open. The
// moment no panel is shown any more, the spreads end where they are and the crafting grid and the
// stack in the hand go back into the inventory; what finds no room there is dropped in front of
// the player. A stack is never left in a hand that no panel shows.
#include "items/ItemStack.h"

#include <vector>

class CraftingGrid;
class Inventory;

namespace sandbox
{
// Ends the spreads and empties the grid and the hand into the inventory. Returns the stacks that
// found no room there, for the caller to drop; the grid and the hand are empty afterwards.
std::vector<ItemStack> HandBackOnClose(Inventory& inventory, CraftingGrid& grid);

// Told, after each input and each frame, whether a panel is shown; says when they have just all
// closed.
class PanelCloseWatch
{
public:
    bool JustClosed(bool shown)
    {
        const bool closed = wasShown && !shown;
        wasShown = shown;
        return closed;
    }

private:
    bool wasShown = false;
};
} // namespace sandbox
