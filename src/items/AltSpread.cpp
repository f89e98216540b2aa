/*
 * Divides one held stack over the slots the mouse passes. Arm records the hand, then each Visit
 * checks that nothing else has changed, adds the slot and calls Share, which works out all shares
 * again from the original stack instead of adjusting the last ones. With 10 items the first empty
 * slot gets 10, and entering a second rewrites both to 5.
 */
#include "AltSpread.h"

#include "Item.h"

#include <algorithm>

void AltSpread::Arm(const ItemStack& held)
{
    End();
    armed = !held.Empty();
    original = held;
    handAfter = held;
}

void AltSpread::End()
{
    armed = false;
    list = nullptr;
    visited.clear();
    base.clear();
    written.clear();
}

bool AltSpread::Untouched(const std::vector<ItemStack>& slots, const ItemStack& held) const
{
    // Two empty stacks count as equal whatever their other fields hold.
    const bool sameHand = held.Empty() ? handAfter.Empty() : held == handAfter;
    if (!sameHand) return false;
    if (list && list != &slots) return false;
    for (size_t j = 0; j < visited.size(); ++j)
    {
        const ItemStack& slot = slots[visited[j]];
        const bool same = slot.Empty() ? written[j].Empty() : slot == written[j];
        if (!same) return false;
    }
    return true;
}

void AltSpread::Visit(int index, std::vector<ItemStack>& slots, ItemStack& held)
{
    if (!armed || index < 0 || index >= static_cast<int>(slots.size())) return;
    if (!Untouched(slots, held))
    {
        End();
        return;
    }
    if (std::find(visited.begin(), visited.end(), index) != visited.end()) return;
    const ItemStack& slot = slots[index];
    if (!slot.Empty() && slot.kind != original.kind) return;
    list = &slots;
    visited.push_back(index);
    base.push_back(slot.Empty() ? 0 : slot.count);
    // Recorded even before a share is written: when Share returns early for lack of items, the
    // next check still finds this slot unchanged.
    written.push_back(slot);
    Share(slots, held);
}

void AltSpread::Share(std::vector<ItemStack>& slots, ItemStack& held)
{
    const int32_t total = original.count;
    const auto n = static_cast<int32_t>(visited.size());
    const int32_t per = total / n;
    const int32_t rest = total % n;
    if (per < 1) return; // too few items for every slot: the earlier shares stay
    // Every slot still holds what this spread wrote (checked before), so it may be written again.
    int32_t placed = 0;
    for (int32_t j = 0; j < n; ++j)
    {
        ItemStack& slot = slots[visited[j]];
        const int32_t share = per + (j < rest ? 1 : 0);
        // With a maximum of 20, a slot entered with 18 and given 4 ends at 20; only 2 count as
        // placed and the other 2 return to the hand.
        const int32_t target = std::min(base[j] + share, original.kind->maxStack);
        if (target <= 0)
            slot.Clear();
        else
        {
            if (slot.Empty())
            {
                // A new stack of the item: what the hand's stack carries stays with the hand.
                slot.kind = original.kind;
                slot.spells = original.spells;
                slot.smeltProgress = 0.0f;
            }
            slot.count = target;
        }
        placed += std::max(0, target - base[j]);
        written[j] = slot;
    }
    held = original;
    held.count = total - placed;
    if (held.count <= 0) held.Clear();
    handAfter = held;
}
