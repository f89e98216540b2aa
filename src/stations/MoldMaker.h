#pragma once
// The mold maker: a start slot of material, three categories (Armor, Tool, Magic), the grid of
// what the material makes in the chosen category with the cost of each, and a result slot. While
// a recipe is chosen and the start slot holds its cost, the result slot shows one piece; taking
// the piece (click or Left Shift) pays the cost from the start slot, and a piece is never handed
// over unpaid. The result slot only ever shows that piece: nothing can be put into it.
//
// Kept at the cell of a mold-maker block; only the two slots are saved with the world. The panel
// (states/MoldMakerPanel) lays it out with LayoutFor and hands the clicks here as window points.
#include "items/ItemStack.h"
#include "stations/Interactable.h"
#include "stations/MoldTables.h"
#include "stations/PanelGeometry.h"

#include <array>
#include <string>
#include <vector>

class Inventory;

class MoldMaker : public Interactable
{
public:
    explicit MoldMaker(Inventory* inventory);

    void Open() override;

    struct Recipe
    {
        std::string result;
        int cost = 0;
    };

    // ---- the mold maker itself, without any window ----
    // Rebuilds the grid from the start slot and the category, keeps the choice while the grid is
    // long enough, and shows the chosen piece when the start slot can pay for it.
    void Refresh();
    // Takes the piece into the hand: paid from the start slot, refused (nothing changes) when the
    // start slot cannot pay or the hand holds something it cannot join. True when taken.
    bool TakeResult();
    // Left Shift on the piece: the same, into the inventory's main slots.
    bool MoveResultToInventory();

    // ---- the panel's input, at a point in window pixels ----
    void LeftClick(PanelPoint point);
    void RightClick(PanelPoint point);
    void ShiftClick(PanelPoint point);
    // The right button held: after a short wait, one held item into the start slot each frame.
    void RightDrag(PanelPoint point, float dt);
    // One frame of the panel: the offer is refreshed, and the right button held without Left Alt
    // pours into the start slot (see RightDrag).
    void Drag(PanelPoint point, bool rightDown, bool altDown, float dt);

    // Places on the screen for the window size and the panel unit s.
    struct Layout
    {
        PanelPoint centre;
        PanelRect start, result;
        std::array<PanelRect, 3> categories; // Armor, Tool, Magic, left to right
        PanelRect Recipe(int k) const;       // click area of grid cell k
        float s = 0.f;
    };
    static Layout LayoutFor(PanelPoint display, float s);
    // The index 0-2 of the category button under a point, -1 for none.
    int HoveredCategory(PanelPoint point) const;

    Inventory* inventory; // the player's, not owned
    ItemStack resultSlot; // the piece on offer (paid only when taken)
    ItemStack startSlot;

    MoldCategory category = MoldCategory::Armor;
    int selected = -1; // index into `shown`, -1 for none
    std::vector<Recipe> shown;

    float s = 0.f; // the panel unit, UIScale(0.65), set by the panel every frame
    PanelPoint display{1280.f, 720.f};

private:
    Layout layout;
    bool splitJustMade = false;
    float dragTimer = 0.f;
};
