#pragma once
// The text of the item tooltip that every panel shows over an occupied slot: the item's name with
// spaces for underscores, its class and the values that matter for that class, one per line.
#include "ItemStack.h"

#include <string>

// "" for an empty slot.
std::string TooltipText(const ItemStack& stack);
