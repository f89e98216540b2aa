#include "stations/Chest.h"

#include <algorithm>

Chest::Chest(int slotCount, Inventory* inventory)
    : inventory(inventory), slots(static_cast<size_t>(std::clamp(slotCount, 0, kMaxSlots)))
{
}

void Chest::Open()
{
    slots.Grow(slots.Size());
}
