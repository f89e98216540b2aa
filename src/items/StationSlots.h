#pragma once
// The slots of the open station that the inventory's moves may fill: a chest's slots, a furnace's
// input and fuel, the mold maker's input. The sandbox fills in those of the station that is open;
// the others stay null.
#include "ItemStack.h"

#include <vector>

struct StationSlots
{
    std::vector<ItemStack>* chest = nullptr;
    std::vector<ItemStack>* furnaceInput = nullptr;
    std::vector<ItemStack>* furnaceFuel = nullptr;
    ItemStack* moldInput = nullptr;
};
