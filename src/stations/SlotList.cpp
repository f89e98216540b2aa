/*
 * Grows or empties a station's slots; Grow ignores a smaller count, so no stack is cut off.
 */
#include "stations/SlotList.h"

SlotList::SlotList(size_t count)
{
    Grow(count);
}

void SlotList::Grow(size_t count)
{
    if (items.size() < count) items.resize(count);
}

void SlotList::Clear()
{
    for (ItemStack& stack : items)
        stack.Clear();
}
