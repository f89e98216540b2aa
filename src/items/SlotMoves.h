#pragma once
// The moves a pointer makes between one slot and the held stack, shared by the inventory screen,
// the crafting grid and the stations' panels. Every move keeps the number of items: what leaves
// one stack arrives in the other.
#include "ItemStack.h"

namespace slots
{
// Room left in a stack of the same kind: the item's maximum stack less its count.
int32_t Room(const ItemStack& stack);
// Moves min(from.count, room in `to`) from `from` onto `to`, which holds the same item or is
// empty; returns how many moved. Nothing moves between two different items.
int32_t Merge(ItemStack& to, ItemStack& from);
// A left click with the held stack: pick up, put down, swap with another item, or merge onto the
// same item (what does not fit stays held).
void Click(ItemStack& slot, ItemStack& held);
// The same for a slot that takes only some items: a held stack it refuses changes nothing, and
// an item lying in it that it would not take is left there.
template <class Accepts> void ClickGuarded(ItemStack& slot, ItemStack& held, Accepts accepts)
{
    if (!held.Empty())
    {
        if (accepts(held)) std::swap(slot, held);
        return;
    }
    if (!slot.Empty() && accepts(slot)) std::swap(slot, held);
}
// Takes the smaller half of a stack of 2 or more into an empty hand (7 -> 3 held, 4 left).
bool Split(ItemStack& slot, ItemStack& held);
// Drops one held item into the slot when it is empty or holds the same item with room.
bool DropOne(ItemStack& slot, ItemStack& held);

// Equipment rules: armour slot 0 takes necklaces, 1 chestplates, 2 helmets; the lantern slot the
// three lantern blocks.
bool ArmorAccepts(int armorSlot, const ItemStack& stack);
bool LanternAccepts(const ItemStack& stack);
} // namespace slots

#include <vector>

namespace slots
{
// Pools the items of every stackable kind into as few stacks as the item's maximum allows, then
// sorts the slots by name (byte order), empty slots last. Items that do not stack keep their
// stacks (and what they carry).
void ArrangeSlots(std::vector<ItemStack>& list);
} // namespace slots
