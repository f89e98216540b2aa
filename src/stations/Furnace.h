#pragma once
// A furnace: input slots feeding five combustion slots that smelt while coal burns, output slots
// and three fuel slots, kept at the cell of a furnace block and saved with the world.
//
// The smelting and the panel (layout, drawing, clicks, keys) are not built yet: Open only makes
// sure every list has its slots, icons and count texts, and the other operations do nothing.
#include "stations/Interactable.h"
#include "stations/SlotList.h"

class Inventory;

class Furnace : public Interactable
{
public:
    static constexpr int kCombustionSlots = 5;
    static constexpr int kFuelSlots = 3;

    // The input and output lists get `slotCount` slots each (the store passes 5).
    Furnace(int slotCount, Inventory* inventory);

    void Open() override;

    Inventory* inventory;    // the player's, not owned
    SlotList preCombustion;  // input
    SlotList combustion;     // being smelted
    SlotList postCombustion; // output
    SlotList coal;           // fuel
};
