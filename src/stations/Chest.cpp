/*
 * Turns window points into slot moves for a chest. Each click finds its slot through SlotAt, then
 * hands that slot and the player's held stack to the shared slot rules; without an inventory,
 * clicks and drags do nothing. A left click arms the spread that Drag carries on, and a right
 * click that splits a stack raises a flag that makes Drag wait before it pours.
 */
#include "stations/Chest.h"

#include "items/Inventory.h"
#include "items/SlotMoves.h"
#include "stations/StationSlotRules.h"

#include <algorithm>
#include <cmath>

Chest::Chest(int slotCount, Inventory* inventory)
    : inventory(inventory), slots(static_cast<size_t>(std::clamp(slotCount, 0, kMaxSlots)))
{
}

void Chest::Open()
{
    slots.Grow(slots.Size());
    rightTimer = 0.f;
}

std::vector<PanelPoint> Chest::Corners(PanelPoint display, float s)
{
    const float w2 = std::floor(display.x / 2), h2 = std::floor(display.y / 2);
    std::vector<PanelPoint> corners;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 9; ++c)
            corners.emplace_back(w2 - 440 * s + 100 * s * c, h2 - 90 * s + 100 * s * r);
    return corners;
}

int Chest::SlotAt(PanelPoint point) const
{
    const int i = stationslots::SlotAt(point, Corners(display, s), s);
    // All 36 squares are tested, so in a chest of 27 slots a hit on square 30 becomes -1.
    return i < static_cast<int>(slots.Size()) ? i : -1;
}

void Chest::LeftClick(PanelPoint point)
{
    if (!inventory) return;
    const int i = SlotAt(point);
    if (i >= 0) slots::Click(slots.items[i], inventory->heldStack);
    if (!inventory->heldStack.Empty()) spread.Arm(inventory->heldStack);
}

void Chest::RightClick(PanelPoint point)
{
    if (!inventory) return;
    const int i = SlotAt(point);
    if (i >= 0 && slots::Split(slots.items[i], inventory->heldStack)) splitJustDone = true;
}

void Chest::ShiftClick(PanelPoint point)
{
    if (!inventory) return;
    const int i = SlotAt(point);
    if (i >= 0) stationslots::MoveWholeToInventory(slots.items[i], *inventory);
}

void Chest::Drag(PanelPoint point, bool rightDown, bool altDown, float dt)
{
    if (!inventory) return;
    ItemStack& held = inventory->heldStack;
    // The spread goes on over every slot passed, after the hand has emptied too.
    if (altDown && spread.Armed())
    {
        const int i = SlotAt(point);
        if (i >= 0) spread.Visit(i, slots.items, held);
    }
    if (rightDown && !altDown)
    {
        if (splitJustDone)
        {
            // The half just taken is not poured back at once.
            splitJustDone = false;
            rightTimer = 0.f;
        }
        else if (rightTimer > 0.1f && !held.Empty())
        {
            const int i = SlotAt(point);
            // The insert fails for a slot already passed, so resting on one square drops one item,
            // not one per frame.
            if (i >= 0 && rightVisited.insert(i).second) slots::DropOne(slots.items[i], held);
        }
    }
    else if (!rightDown)
        rightVisited.clear();
    // The time runs on with the button up too, so the 0.1 s above counts from the last split or
    // Open, not from the press.
    rightTimer += dt;
}
