#include "stations/Furnace.h"

#include <algorithm>

Furnace::Furnace(int slotCount, Inventory* inventory)
    : inventory(inventory), preCombustion(static_cast<size_t>(std::max(slotCount, 0))),
      combustion(kCombustionSlots), postCombustion(static_cast<size_t>(std::max(slotCount, 0))),
      coal(kFuelSlots)
{
}

void Furnace::Open()
{
    combustion.Grow(kCombustionSlots);
    coal.Grow(kFuelSlots);
    preCombustion.Grow(preCombustion.Size());
    postCombustion.Grow(postCombustion.Size());
}
