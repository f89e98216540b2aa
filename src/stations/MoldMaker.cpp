/*
 * Turns the material in the start slot into a grid of recipes and, once one is selected, a piece
 * on offer. Refresh derives both from the start slot, the category and the selection, so whatever
 * changes one of these has to call it afterwards. The two methods that take the piece check first,
 * then hand it over, then pay. The click and drag methods recompute the layout before testing a
 * point, since the window size and the unit can change between frames.
 */
#include "stations/MoldMaker.h"

#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "items/SlotMoves.h"
#include "stations/InteractableStore.h"
#include "stations/MoldTables.h"
#include "stations/StationSlotRules.h"

#include <algorithm>
#include <cmath>

namespace
{
bool Inside(const PanelRect& rect, PanelPoint p)
{
    return rect.Contains(p);
}
} // namespace

MoldMaker::MoldMaker(Inventory* inventory) : inventory(inventory) {}

void MoldMaker::Open()
{
    // The grid follows at the next Refresh; a selection stays if its index still exists there.
    category = MoldCategory::Armor;
}

MoldMaker::Layout MoldMaker::LayoutFor(PanelPoint display, float s)
{
    Layout l;
    l.s = s;
    l.centre = display / 2.f;
    const float cx = l.centre.x, cy = l.centre.y;
    l.start = {cx - 270 * s, cy - 70 * s, 80 * s, 80 * s};
    l.result = {cx + 190 * s, cy - 70 * s, 80 * s, 80 * s};
    for (int i = 0; i < 3; ++i)
        l.categories[i] = {cx - 200 * s + 190 * s * i - 80 * s, cy + 120 * s - 30 * s, 160 * s, 60 * s};
    return l;
}

PanelRect MoldMaker::Layout::Recipe(int k) const
{
    // Three columns, cells 100 s apart: k = 4 is column 1 of row 1, with its corner at centre.x -
    // 25 s and centre.y.
    return {centre.x - 125 * s + 100 * s * (k % 3), centre.y - 100 * s + 100 * s * (k / 3), 50 * s, 50 * s};
}

int MoldMaker::HoveredCategory(PanelPoint point) const
{
    for (int i = 0; i < 3; ++i)
        if (Inside(layout.categories[i], point)) return i;
    return -1;
}

void MoldMaker::Refresh()
{
    shown.clear();
    if (!startSlot.Empty())
        if (const MoldRecipeList* list = GetMoldRecipes(category, startSlot.Name()))
            for (const auto& recipes : *list)
                for (const auto& [name, cost] : recipes)
                    if (Items().GetItem(name)) shown.push_back({name, cost});
    // An index past the end of the new grid is dropped before it is used below. A surviving index
    // may now stand for another piece.
    if (selected >= static_cast<int>(shown.size())) selected = -1;

    // The result slot shows the chosen piece while the material pays for it, and nothing else.
    resultSlot.Clear();
    if (selected >= 0 && startSlot.count >= shown[selected].cost)
        resultSlot = ItemStack::Of(Items(), shown[selected].result, 1);
}

bool MoldMaker::TakeResult()
{
    Refresh();
    if (resultSlot.Empty() || !inventory) return false;
    const int cost = GetMoldCost(resultSlot.Name());
    if (startSlot.count < cost) return false;
    ItemStack& held = inventory->heldStack;
    ItemStack piece = resultSlot;
    // The refusals come before Merge: past this point the piece is handed over and must be paid.
    if (!held.Empty() && (held.kind != piece.kind || slots::Room(held) < piece.count)) return false;
    slots::Merge(held, piece);
    startSlot.Take(cost);
    if (store && store->Events()) store->Events()->Emit(events::ItemMoulded{held.Name()});
    // Offers the next piece if the rest still pays for it: at cost 2, 5 items leave 3 and a new
    // offer, then 1 and none.
    Refresh();
    return true;
}

bool MoldMaker::MoveResultToInventory()
{
    Refresh();
    if (resultSlot.Empty() || !inventory) return false;
    const int cost = GetMoldCost(resultSlot.Name());
    if (startSlot.count < cost) return false;
    ItemStack piece = resultSlot;
    // Payment waits until the whole piece has found a slot, so a full inventory leaves the
    // material untouched.
    if (!stationslots::MoveWholeToInventory(piece, *inventory)) return false;
    startSlot.Take(cost);
    Refresh();
    return true;
}

void MoldMaker::LeftClick(PanelPoint point)
{
    layout = LayoutFor(display, s);
    if (!inventory) return;
    const int h = HoveredCategory(point);
    if (h >= 0)
    {
        category = static_cast<MoldCategory>(2 - h); // the buttons run Armor, Tool, Magic
        // The index belonged to the old category's grid.
        selected = -1;
    }
    for (int k = 0; k < static_cast<int>(shown.size()); ++k)
        if (Inside(layout.Recipe(k), point)) selected = k;
    if (Inside(layout.start, point)) slots::Click(startSlot, inventory->heldStack);
    else if (Inside(layout.result, point)) TakeResult();
    Refresh();
}

void MoldMaker::RightClick(PanelPoint point)
{
    layout = LayoutFor(display, s);
    if (!inventory || !Inside(layout.start, point)) return;
    if (slots::Split(startSlot, inventory->heldStack)) splitJustMade = true;
    Refresh();
}

void MoldMaker::ShiftClick(PanelPoint point)
{
    layout = LayoutFor(display, s);
    if (!inventory) return;
    if (Inside(layout.result, point)) MoveResultToInventory();
    else if (Inside(layout.start, point)) stationslots::MoveWholeToInventory(startSlot, *inventory);
    Refresh();
}

void MoldMaker::RightDrag(PanelPoint point, float dt)
{
    layout = LayoutFor(display, s);
    if (splitJustMade)
    {
        // A split restarts the wait, so the press that made it does not pour items straight back.
        splitJustMade = false;
        dragTimer = 0.f;
    }
    else if (dragTimer > 0.1f && inventory && Inside(layout.start, point))
    {
        // The result square takes nothing: only the start slot is poured into.
        slots::DropOne(startSlot, inventory->heldStack);
        Refresh();
    }
    dragTimer += dt;
}

void MoldMaker::Drag(PanelPoint point, bool rightDown, bool altDown, float dt)
{
    layout = LayoutFor(display, s);
    Refresh();
    // Passes 0 because the frame time is added to the timer just below; passing dt would count it
    // twice.
    if (rightDown && !altDown) RightDrag(point, 0.f);
    dragTimer += dt;
}
