/*
 * Runs a furnace and answers the clicks on its panel. Advance does a frame's work: it feeds input
 * stacks into the combustion slots, burns one coal at a time and calls Smelt while that coal
 * lasts, which puts finished items into the output slots. The clicks work on the same slot lists,
 * so stacks may change between two frames. LeftClick also arms the spread that Spread carries on
 * over the input slots.
 */
#include "stations/Furnace.h"

#include "items/Inventory.h"
#include "items/Item.h"
#include "items/MaterialItems.h"
#include "items/SlotMoves.h"
#include "items/SmeltingTable.h"
#include "stations/InteractableStore.h"
#include "stations/StationSlotRules.h"

#include <algorithm>
#include <cmath>

Furnace::Furnace(const ItemRegistry& items, int slotCount, Inventory* inventory)
    : inventory(inventory), preCombustion(static_cast<size_t>(std::max(slotCount, 0))),
      combustion(kCombustionSlots), postCombustion(static_cast<size_t>(std::max(slotCount, 0))),
      coal(kFuelSlots), items(&items)
{
}

void Furnace::Open()
{
    combustion.Grow(kCombustionSlots);
    coal.Grow(kFuelSlots);
    preCombustion.Grow(preCombustion.Size());
    postCombustion.Grow(postCombustion.Size());
}

// ---- the furnace itself ---------------------------------------------------------------------

float Furnace::SmeltTime(const ItemStack& stack)
{
    // A negative time makes Smelt pass the slot over, so its later SmeltingTable.at is reached
    // only with a name the table holds.
    if (stack.Empty() || SmeltingTable.find(stack.Name()) == SmeltingTable.end()) return -1.f;
    if (const auto* raw = stack.As<Smeltable>()) return raw->smeltTime;
    // A block the table names (sand, stone) smelts as it is and stays a block item.
    if (const auto* block = stack.As<BlockItem>()) return block->smeltTime;
    return -1.f;
}

void Furnace::Feed()
{
    const size_t inputs = std::min<size_t>(kShownSlots, preCombustion.Size());
    for (size_t i = 0; i < inputs; ++i)
    {
        ItemStack& input = preCombustion.items[i];
        if (input.Empty()) continue;
        for (ItemStack& slot : combustion.items)
        {
            // The first slot that is empty or holds the same kind with room takes the input, even
            // if a later slot already holds that kind. What stays in the input is tried again at
            // the next Feed.
            if (!slot.Empty() && (slot.kind != input.kind || slots::Room(slot) < 1)) continue;
            slots::Merge(slot, input);
            break;
        }
    }
}

void Furnace::Smelt(float dt)
{
    const size_t outputs = std::min<size_t>(kShownSlots, postCombustion.Size());
    for (size_t i = 0; i < combustion.Size() && i < kCombustionSlots; ++i)
    {
        ItemStack& stack = combustion.items[i];
        const float time = SmeltTime(stack);
        if (time < 0.f) continue;
        stack.smeltProgress += dt;
        if (stack.smeltProgress < time) continue;
        const ItemStack result = ItemStack::Of(*items, SmeltingTable.at(stack.Name()), 1);
        if (result.Empty()) continue;
        ItemStack* target = nullptr;
        for (size_t o = 0; o < outputs && !target; ++o)
        {
            ItemStack& out = postCombustion.items[o];
            if (out.Empty() || (out.kind == result.kind && slots::Room(out) > 0)) target = &out;
        }
        // No room: the finished item waits, its progress kept.
        if (!target) continue;
        // Merge gets a copy, because the name in result is still needed for the event below.
        ItemStack one = result;
        slots::Merge(*target, one);
        stack.Take(1);
        // Time beyond the smelting time is dropped, so one call finishes at most one item per
        // slot, however large dt is.
        stack.smeltProgress = 0.f;
        if (store && store->Events()) store->Events()->Emit(events::ItemSmelted{result.Name()});
    }
}

void Furnace::Advance(float dt)
{
    Feed();

    // Counted after Feed, so stacks just moved in speed up the burning in this same frame. A slot
    // that Smelt empties below still counts until the next call.
    const int filled = static_cast<int>(
        std::count_if(combustion.items.begin(), combustion.items.end(), [](const ItemStack& st) { return !st.Empty(); }));
    // The burning state belongs to the furnace, not to a fuel slot: the first pass carries on a
    // lit coal whichever slot it came from, and the break at the end stops there. If the coal goes
    // out, the next slot may light its own in the same frame.
    for (size_t c = 0; c < coal.Size() && c < kFuelSlots; ++c)
    {
        ItemStack& fuel = coal.items[c];
        // A slot without fuel matters only while a coal is alight.
        if (fuel.Empty() && !burning) continue;
        if (filled == 0)
        {
            // Nothing to smelt: a lit coal burns out on its own.
            if (burning) burnTimer += dt;
        }
        else
        {
            if (!burning)
            {
                // The coal is taken when it is lit, not when it is burnt out, so its slot may be
                // empty while it burns.
                fuel.Take(1);
                burning = true;
            }
            // With three slots filled, a frame of 0.1 s adds 0.3, so the coal lasts about 6.7 s.
            // The step that passes kBurnSeconds smelts nothing, and its excess is lost when the
            // timer is reset.
            burnTimer += dt * static_cast<float>(filled);
            if (burnTimer <= kBurnSeconds) Smelt(dt);
        }
        if (burnTimer > kBurnSeconds)
        {
            burning = false;
            burnTimer = 0.f;
        }
        if (burning) break;
    }
}

// ---- the panel's input ------------------------------------------------------------------------

Furnace::Layout Furnace::LayoutFor(PanelPoint display, float s)
{
    // In a 1280 x 720 window with s = 0.65 the centre is (640, 360): the first input square starts
    // at (416.4, 204), the combustion row at y = 334 and the output row at y = 464.
    Layout l;
    l.centre = display / 2.f;
    const PanelPoint f = l.centre;
    for (int i = 0; i < kShownSlots; ++i)
    {
        l.input.emplace_back(f.x - 344 * s + 100 * s * i, f.y - 240 * s);
        l.output.emplace_back(f.x - 344 * s + 100 * s * i, f.y + 160 * s);
        l.combustion.emplace_back(f.x - 344 * s + 100 * s * i, f.y - 40 * s);
    }
    for (int i = 0; i < kFuelSlots; ++i)
        l.fuel.emplace_back(f.x + 257 * s, f.y - 140 * s + 100 * s * i);
    return l;
}

void Furnace::LeftClick(PanelPoint point)
{
    // Built again for each click, since display and s may have changed since the last one.
    layout = LayoutFor(display, s);
    if (!inventory) return;
    ItemStack& held = inventory->heldStack;
    int i = -1;
    // A square beyond the end of its list fails the size test, and the point is then tried against
    // the next list.
    if ((i = stationslots::SlotAt(point, layout.input, s)) >= 0 && i < static_cast<int>(preCombustion.Size()))
        slots::Click(preCombustion.items[i], held);
    else if ((i = stationslots::SlotAt(point, layout.output, s)) >= 0 && i < static_cast<int>(postCombustion.Size()))
        slots::Click(postCombustion.items[i], held);
    else if ((i = stationslots::SlotAt(point, layout.fuel, s)) >= 0 && i < static_cast<int>(coal.Size()))
        stationslots::ClickFuel(coal.items[i], held);
    else if ((i = stationslots::SlotAt(point, layout.combustion, s)) >= 0 && i < static_cast<int>(combustion.Size()))
        slots::Click(combustion.items[i], held);
    if (!held.Empty()) spread.Arm(held);
}

void Furnace::RightClick(PanelPoint point)
{
    layout = LayoutFor(display, s);
    if (!inventory) return;
    ItemStack& held = inventory->heldStack;
    int i = -1;
    // The input squares are not tested, so a right click on them does nothing.
    if ((i = stationslots::SlotAt(point, layout.output, s)) >= 0 && i < static_cast<int>(postCombustion.Size()))
        slots::Split(postCombustion.items[i], held);
    else if ((i = stationslots::SlotAt(point, layout.combustion, s)) >= 0 && i < static_cast<int>(combustion.Size()))
        slots::Split(combustion.items[i], held);
    else if ((i = stationslots::SlotAt(point, layout.fuel, s)) >= 0 && i < static_cast<int>(coal.Size()))
        slots::Split(coal.items[i], held);
}

void Furnace::ShiftClick(PanelPoint point)
{
    layout = LayoutFor(display, s);
    if (!inventory) return;
    const int i = stationslots::SlotAt(point, layout.output, s);
    if (i >= 0 && i < static_cast<int>(postCombustion.Size()))
        stationslots::MoveWholeToInventory(postCombustion.items[i], *inventory);
}

void Furnace::Spread(PanelPoint point)
{
    layout = LayoutFor(display, s);
    // Only LeftClick arms the spread, and only with an inventory present; the use of inventory
    // below relies on it not being cleared in between.
    if (!spread.Armed()) return;
    const int i = stationslots::SlotAt(point, layout.input, s);
    if (i >= 0 && i < static_cast<int>(preCombustion.Size())) spread.Visit(i, preCombustion.items, inventory->heldStack);
}
