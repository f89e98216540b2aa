/*
 * Moves items between stacks in place for slots and the stack held by the player, and tidies whole
 * lists. Merge, Split and DropOne keep the total count unchanged and respect the kind's maximum
 * stack. Kinds are compared as prototype pointers, so both stacks must come from the same
 * registry.
 */
#include "SlotMoves.h"

#include "Armor.h"
#include "Item.h"

#include <algorithm>
#include <utility>

namespace slots
{
int32_t Room(const ItemStack& stack)
{
    // An empty stack has no kind to give a maximum, so callers handle that case before asking.
    if (stack.Empty()) return 0;
    return std::max(0, stack.kind->maxStack - stack.count);
}

int32_t Merge(ItemStack& to, ItemStack& from)
{
    if (from.Empty()) return 0;
    if (to.Empty())
    {
        to = std::move(from);
        // Moving a stack only copies its kind and count, so without this the items would exist
        // twice.
        from.Clear();
        return to.count;
    }
    if (to.kind != from.kind) return 0;
    // With a maximum of 64, 60 in the slot and 10 coming, 4 move and 6 stay in `from`.
    const int32_t moved = std::min(from.count, Room(to));
    to.count += moved;
    from.Take(moved);
    return moved;
}

void Click(ItemStack& slot, ItemStack& held)
{
    if (!held.Empty() && !slot.Empty() && slot.kind == held.kind)
    {
        Merge(slot, held);
        // Returns even if nothing fitted, so clicking a full stack of the same kind does not swap.
        return;
    }
    std::swap(slot, held);
}

bool Split(ItemStack& slot, ItemStack& held)
{
    if (!held.Empty() || slot.Empty() || slot.count < 2) return false;
    held = slot;
    // Rounds down, so the slot keeps the odd item: 5 splits into 2 held and 3 left. A count below
    // 2 was refused above, so neither half is empty.
    held.count = slot.count / 2;
    held.smeltProgress = 0.0f; // the slot's stack keeps what it was smelted
    slot.count -= held.count;
    return true;
}

bool DropOne(ItemStack& slot, ItemStack& held)
{
    if (held.Empty()) return false;
    if (slot.Empty())
    {
        // Copies the whole stack so that its spells come along, then cuts it down to one item.
        slot = held;
        slot.count = 1;
        slot.smeltProgress = 0.0f;
        held.Take(1);
        return true;
    }
    if (slot.kind != held.kind || Room(slot) < 1) return false;
    ++slot.count;
    held.Take(1);
    return true;
}

bool ArmorAccepts(int armorSlot, const ItemStack& stack)
{
    if (!stack.As<Armor>()) return false;
    static const char* const words[] = {"Necklace", "Chestplate", "Helmet"};
    // Checked before `armorSlot` indexes the three words.
    if (armorSlot < 0 || armorSlot > 2) return false;
    return stack.Name().find(words[armorSlot]) != std::string::npos;
}

bool LanternAccepts(const ItemStack& stack)
{
    const std::string& name = stack.Name();
    return name == "Block_Dungeon_Lantern" || name == "Block_Abyssal_Lantern" ||
           name == "Block_Demon_Lantern";
}
} // namespace slots

#include <map>

namespace slots
{
void ArrangeSlots(std::vector<ItemStack>& list)
{
    // Totals by name, in first-seen order kept by the sort below anyway.
    std::map<std::string, std::pair<const Item*, int64_t>> totals;
    for (ItemStack& slot : list)
    {
        // Kinds that do not stack stay as they are and so keep their spells.
        if (slot.Empty() || slot.kind->maxStack < 2) continue;
        auto& entry = totals[slot.Name()];
        // Kind and count must be read before Clear wipes the slot.
        entry.first = slot.kind;
        entry.second += slot.count;
        slot.Clear();
    }
    for (auto& [name, entry] : totals)
    {
        auto& [kind, total] = entry;
        // The pooled stacks never need more slots than the stacks they came from.
        for (ItemStack& slot : list)
        {
            if (total <= 0) break;
            if (!slot.Empty()) continue;
            slot.kind = kind;
            // Fills each free slot to the maximum: 40 and 50 pooled to 90 become 64 and 26 at a
            // maximum of 64.
            slot.count = static_cast<int32_t>(std::min<int64_t>(total, kind->maxStack));
            total -= slot.count;
        }
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const ItemStack& a, const ItemStack& b)
                     {
                         // Empty slots go last, and two empty ones compare as equal, which the
                         // sort needs for a consistent order.
                         if (a.Empty() || b.Empty()) return !a.Empty() && b.Empty();
                         return a.Name() < b.Name();
                     });
}
} // namespace slots
