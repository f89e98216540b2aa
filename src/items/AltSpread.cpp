#include "AltSpread.h"

#include "Item.h"

#include <algorithm>

void AltSpread::Arm(const ItemStack& held)
{
    End();
    armed = !held.Empty();
    original = held;
    handAfter = held.Empty() ? 0 : held.count;
}

void AltSpread::End()
{
    armed = false;
    visited.clear();
    base.clear();
    given.clear();
}

void AltSpread::Visit(int index, std::vector<ItemStack>& slots, ItemStack& held)
{
    if (!armed || index < 0 || index >= static_cast<int>(slots.size())) return;
    // The hand changed by other means: this spread is over.
    if ((held.Empty() ? 0 : held.count) != handAfter || (!held.Empty() && held.kind != original.kind))
    {
        End();
        return;
    }
    if (std::find(visited.begin(), visited.end(), index) != visited.end()) return;
    const ItemStack& slot = slots[index];
    if (!slot.Empty() && slot.kind != original.kind) return;
    visited.push_back(index);
    base.push_back(slot.Empty() ? 0 : slot.count);
    given.push_back(0);
    Share(slots, held);
}

void AltSpread::Share(std::vector<ItemStack>& slots, ItemStack& held)
{
    const int32_t total = original.count;
    const auto n = static_cast<int32_t>(visited.size());
    const int32_t per = total / n;
    const int32_t rest = total % n;
    if (per < 1) return; // too few items for every slot: the earlier shares stay
    int32_t placed = 0;
    for (int32_t j = 0; j < n; ++j)
    {
        ItemStack& slot = slots[visited[j]];
        // A slot that now holds something else keeps it and takes nothing.
        if (!slot.Empty() && slot.kind != original.kind)
        {
            given[j] = 0;
            continue;
        }
        const int32_t share = per + (j < rest ? 1 : 0);
        // The slot may have changed since it was entered only through this spread.
        const int32_t target = std::min(base[j] + share, original.kind->maxStack);
        given[j] = std::max(0, target - base[j]);
        if (target <= 0)
        {
            slot.Clear();
            continue;
        }
        if (slot.Empty()) slot = original;
        slot.count = target;
        placed += given[j];
    }
    held = original;
    held.count = total - placed;
    if (held.count <= 0) held.Clear();
    handAfter = held.Empty() ? 0 : held.count;
}
