#pragma once
// A station's list of item slots. Every slot holds an ItemStack value; the panels draw the stacks
// as they find them, so a list needs no graphics to be created, loaded or played with.
#include "items/ItemStack.h"

#include <cstddef>
#include <vector>

struct SlotList
{
    SlotList() = default;
    explicit SlotList(size_t count);

    size_t Size() const { return items.size(); }
    // Grows the list with empty slots to at least `count`.
    void Grow(size_t count);
    // Empties every slot.
    void Clear();

    std::vector<ItemStack> items;
};

