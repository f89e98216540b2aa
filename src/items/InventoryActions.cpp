// The inventory panel's moves: clicks, splits, drags, Left Shift and the three buttons.
#include "Inventory.h"

#include "Armor.h"
#include "Item.h"
#include "ItemRegistry.h"
#include "MaterialItems.h"
#include "SlotMoves.h"

#include <algorithm>
#include <utility>

namespace
{
using Group = SlotRef::Group;

bool SameOrEmpty(const ItemStack& slot, const ItemStack& stack)
{
    return slot.Empty() || slot.kind == stack.kind;
}

bool TakesWhole(const ItemStack& slot, const ItemStack& stack)
{
    return slot.Empty() || (slot.kind == stack.kind && slots::Room(slot) >= stack.count);
}

// The last slot (from the end) that is empty or holds the same item, or null.
ItemStack* LastSameOrEmpty(std::vector<ItemStack>& list, const ItemStack& stack, bool whole)
{
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (whole ? TakesWhole(*it, stack) : SameOrEmpty(*it, stack)) return &*it;
    return nullptr;
}
} // namespace

ItemStack* Inventory::Slot(SlotRef ref)
{
    auto in = [&](std::vector<ItemStack>& list) -> ItemStack*
    { return ref.index >= 0 && ref.index < static_cast<int>(list.size()) ? &list[ref.index] : nullptr; };
    switch (ref.group)
    {
    case Group::Inventory:
        return in(inventorySlots);
    case Group::Hotbar:
        return in(hotbarSlots);
    case Group::Armor:
        return in(armorSlots);
    case Group::Lantern:
        return ref.index == 0 ? &lanternSlot : nullptr;
    case Group::None:
        break;
    }
    return nullptr;
}

void Inventory::OnLeftClick(SlotRef ref)
{
    ItemStack* slot = Slot(ref);
    if (!slot) return;
    if (ref.group == Group::Armor)
        slots::ClickGuarded(*slot, heldStack,
                            [&](const ItemStack& s) { return slots::ArmorAccepts(ref.index, s); });
    else if (ref.group == Group::Lantern)
        slots::ClickGuarded(*slot, heldStack, slots::LanternAccepts);
    else
        slots::Click(*slot, heldStack);
    if (!heldStack.Empty()) altSpread.Arm(heldStack);
}

ItemStack Inventory::TakeToDrop(int slot)
{
    ItemStack* stack = Slot({Group::Inventory, slot});
    // Never throw away what could not be dropped again.
    if (!stack || stack->Empty() || !items->GetItem(stack->Name())) return {};
    return std::exchange(*stack, ItemStack());
}

void Inventory::ReturnHeld()
{
    for (auto* group : {&inventorySlots, &hotbarSlots})
        for (ItemStack& slot : *group)
            if (!heldStack.Empty() && (slot.Empty() || slot.kind == heldStack.kind)) slots::Merge(slot, heldStack);
}

void Inventory::SplitStack(int slot, bool hotbar)
{
    ItemStack* stack = Slot({hotbar ? Group::Hotbar : Group::Inventory, slot});
    if (stack && slots::Split(*stack, heldStack)) dragSplit = true;
}

void Inventory::UpdateDrags(const Pointer& pointer, float dt)
{
    // A spread goes on once the whole stack is out of the hand: later slots share it again.
    if (pointer.altDown && altSpread.Armed() && pointer.under.group == Group::Inventory)
        altSpread.Visit(pointer.under.index, inventorySlots, heldStack);

    if (!pointer.rightDown)
        dragVisited.clear();
    else if (!pointer.altDown)
    {
        if (dragSplit)
        {
            // The press that split a stack does not put an item straight back.
            dragSplit = false;
            dragTimer = 0.0f;
        }
        else if (dragTimer > 0.1f && !heldStack.Empty() &&
                 (pointer.under.group == Group::Inventory || pointer.under.group == Group::Hotbar))
        {
            const int key = static_cast<int>(pointer.under.group) * 100 + pointer.under.index;
            ItemStack* slot = Slot(pointer.under);
            if (slot && dragVisited.insert(key).second) slots::DropOne(*slot, heldStack);
        }
    }
    dragTimer += dt;
}

bool Inventory::QuickMove(SlotRef ref, const StationSlots& station)
{
    ItemStack* source = Slot(ref);
    if (!source || source->Empty()) return false;
    const int32_t before = source->count;

    if (ref.group != Group::Inventory)
    {
        for (ItemStack& slot : inventorySlots)
            if (SameOrEmpty(slot, *source) && (slot.Empty() || slots::Room(slot) > 0))
            {
                slots::Merge(slot, *source);
                break;
            }
        return source->Empty() || source->count != before;
    }

    // Outward: each search that finds a place replaces the one before; the last wins.
    ItemStack* destination = nullptr;
    for (int i = static_cast<int>(hotbarSlots.size()) - 1; i >= 0 && !destination; --i)
        if (TakesWhole(hotbarSlots[i], *source)) destination = &hotbarSlots[i];
    // A chestplate or a helmet goes to its own armour slot when that slot can take it.
    const int armourSlot = source->As<Chestplate>() ? 1 : source->As<Helmet>() ? 2 : -1;
    if (armourSlot >= 0 && SameOrEmpty(armorSlots[armourSlot], *source))
        destination = &armorSlots[armourSlot];
    bool smeltOnly = false;
    if (station.chest)
        if (ItemStack* slot = LastSameOrEmpty(*station.chest, *source, false)) destination = slot;
    if (station.furnaceInput)
        if (ItemStack* slot = LastSameOrEmpty(*station.furnaceInput, *source, false))
        {
            destination = slot;
            smeltOnly = true;
        }
    if (station.furnaceFuel && source->Name() == "Raw_Coal")
        if (ItemStack* slot = LastSameOrEmpty(*station.furnaceFuel, *source, true))
        {
            destination = slot;
            smeltOnly = true;
        }
    if (station.moldInput && SameOrEmpty(*station.moldInput, *source)) destination = station.moldInput;

    if (!destination) return false;
    // The furnace takes only what it can smelt; anything else stays where it is.
    if (smeltOnly && !source->As<Smeltable>()) return false;
    return slots::Merge(*destination, *source) > 0;
}

void Inventory::Arrange(std::vector<ItemStack>* chest)
{
    slots::ArrangeSlots(inventorySlots);
    if (chest) slots::ArrangeSlots(*chest);
}

void Inventory::ReceiveFromChest(std::vector<ItemStack>& chest)
{
    const size_t count = std::min<size_t>(chest.size(), kInventorySlots);
    for (size_t c = 0; c < count; ++c)
    {
        ItemStack& from = chest[c];
        if (from.Empty()) continue;
        // Only a stack that takes the whole chest stack merges; a chest stack is never split.
        auto fits =
            std::find_if(inventorySlots.begin(), inventorySlots.end(),
                         [&](const ItemStack& slot) { return !slot.Empty() && TakesWhole(slot, from); });
        if (fits == inventorySlots.end())
            fits = std::find_if(inventorySlots.begin(), inventorySlots.end(),
                                [](const ItemStack& slot) { return slot.Empty(); });
        if (fits != inventorySlots.end()) slots::Merge(*fits, from);
    }
}

void Inventory::SendToChest(std::vector<ItemStack>& chest)
{
    for (ItemStack& from : inventorySlots)
    {
        if (from.Empty()) continue;
        auto room = std::find_if(chest.begin(), chest.end(),
                                 [&](const ItemStack& slot) {
                                     return !slot.Empty() && slot.kind == from.kind && slots::Room(slot) > 0;
                                 });
        if (room == chest.end())
            room =
                std::find_if(chest.begin(), chest.end(), [](const ItemStack& slot) { return slot.Empty(); });
        if (room != chest.end()) slots::Merge(*room, from);
    }
}
