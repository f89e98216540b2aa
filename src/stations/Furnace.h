#pragma once
// A furnace: input slots feeding five combustion slots that smelt while coal burns, output slots
// and three fuel slots, kept at the cell of a furnace block and saved with the world.
//
// Stacks put into the input move by themselves into the combustion slots. While coal burns, each
// stack there that the smelting table names gains progress, and each time the progress reaches
// the item's smelting time one item of it becomes one item of its result in an output slot. One
// coal burns 20 s with one combustion slot filled, 4 s with five. The sandbox advances every
// furnace of the world once a frame, open or not. The progress toward the next item is the
// stack's own (ItemStack::smeltProgress): it goes where the stack goes, and is saved with the
// furnace for the stacks in its combustion slots. The panel (states/FurnacePanel) lays the
// squares out with LayoutFor and hands the clicks here as window points.
#include "items/AltSpread.h"
#include "stations/Interactable.h"
#include "stations/PanelGeometry.h"
#include "stations/SlotList.h"

#include <array>
#include <vector>

class Inventory;

class Furnace : public Interactable
{
public:
    static constexpr int kCombustionSlots = 5;
    static constexpr int kFuelSlots = 3;
    static constexpr int kShownSlots = 5;       // input and output slots that are shown and fed
    static constexpr float kBurnSeconds = 20.f; // one coal, one filled combustion slot

    // The input and output lists get `slotCount` slots each (the store passes 5). What it smelts
    // becomes an item of `items` (the world's), which outlives the furnace.
    Furnace(const ItemRegistry& items, int slotCount, Inventory* inventory);

    void Open() override;

    // ---- the furnace itself, without any window ----
    // One frame of `dt` seconds: feeding, burning and smelting.
    void Advance(float dt);
    // Input stacks move into the combustion slots.
    void Feed();
    // Every combustion stack that can smelt gains `dt` of progress; finished items go out.
    void Smelt(float dt);
    // The smelting time of a stack the furnace can smelt (its table names it), else none (< 0).
    static float SmeltTime(const ItemStack& stack);

    // ---- the panel's input, at a point in window pixels ----
    void LeftClick(PanelPoint point);
    void RightClick(PanelPoint point);
    // Left Shift: the output stack under the point goes to the inventory.
    void ShiftClick(PanelPoint point);
    // Left Alt held over the input slots (the spread of a held stack).
    void Spread(PanelPoint point);
    // Left Alt released: the spread ends, the hand keeps what is left.
    void EndSpread() { spread.End(); }

    // Squares (top-left corners) of the four lists for the window size and the panel unit s.
    struct Layout
    {
        PanelPoint centre;
        std::vector<PanelPoint> input, output, combustion, fuel;
    };
    static Layout LayoutFor(PanelPoint display, float s);

    Inventory* inventory;    // the player's, not owned
    SlotList preCombustion;  // input
    SlotList combustion;     // being smelted
    SlotList postCombustion; // output
    SlotList coal;           // fuel

    float burnTimer = 0.f; // seconds the current coal has burnt (times the filled slots)
    bool burning = false;  // a coal is alight

    float s = 0.f; // the panel unit, UIScale(0.65), set by the panel every frame
    PanelPoint display{1280.f, 720.f};

private:
    const ItemRegistry* items;
    Layout layout;
    AltSpread spread;
};
