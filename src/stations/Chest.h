#pragma once
// A chest: a grid of item slots kept at the cell of a chest block, shown as a panel over the
// player's inventory and saved with the world. 36 slots when placed; a loaded chest has as many
// as its saved list (never more than 36, the panel's four rows of nine).
//
// The panel (layout, drawing, slot clicks, drags, Left Shift) is not built yet: Open only makes
// sure every slot has its icon and count text, and the other operations do nothing.
#include "stations/Interactable.h"
#include "stations/SlotList.h"

class Inventory;

class Chest : public Interactable
{
public:
    static constexpr int kMaxSlots = 36;

    // `slotCount` is clamped to 0..36.
    Chest(int slotCount, Inventory* inventory);

    void Open() override;

    Inventory* inventory; // the player's, not owned
    SlotList slots;
};
