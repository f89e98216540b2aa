#pragma once
// A chest: a grid of item slots kept at the cell of a chest block, shown as a panel over the
// player's inventory and saved with the world. 36 slots when placed; a loaded chest has as many
// as its saved list (never more than 36, the panel's four rows of nine).
//
// Stacks move between chest and hand by the shared slot rules, to the inventory by Left Shift,
// one item per slot passed while the right button is held, and spread with Left Alt. The panel
// (states/ChestPanel) lays the squares out with Corners, keeps `s` and `display` up to date and
// hands the clicks here as window points.
#include "items/AltSpread.h"
#include "stations/Interactable.h"
#include "stations/PanelGeometry.h"
#include "stations/SlotList.h"

#include <unordered_set>
#include <vector>

class Inventory;

class Chest : public Interactable
{
public:
    static constexpr int kMaxSlots = 36;

    // `slotCount` is clamped to 0..36.
    Chest(int slotCount, Inventory* inventory);

    void Open() override;

    // ---- the panel's input, at a point in window pixels (no window needed) ----
    void LeftClick(PanelPoint point);
    void RightClick(PanelPoint point);
    void ShiftClick(PanelPoint point);
    // One frame of the drags: the right button held drops one held item into each slot passed
    // (once per press), Left Alt spreads the held stack.
    void Drag(PanelPoint point, bool rightDown, bool altDown, float dt);
    // Left Alt released: the spread ends, the hand keeps what is left.
    void EndSpread() { spread.End(); }
    // The slot under a point, or -1.
    int SlotAt(PanelPoint point) const;

    // Top-left corners of the 36 squares: slot 9 r + c at (w2 - 440 s + 100 s c, h2 - 90 s + 100 s r).
    static std::vector<PanelPoint> Corners(PanelPoint display, float s);

    Inventory* inventory; // the player's, not owned
    SlotList slots;
    float s = 0.f;       // the panel unit, UIScale(0.65), set by the panel every frame
    PanelPoint display{1280.f, 720.f};

private:
    AltSpread spread;
    std::unordered_set<int> rightVisited;
    float rightTimer = 0.f;
    bool splitJustDone = false;
};
