#pragma once
// Three markers that carry data for a block and have no panel. Their blocks find them by the
// block's cell in the store; they come from structures and from the world's file.
#include "stations/Interactable.h"

#include <cstdint>
#include <string>

// Experience waiting at a cell, given once to the player.
class XpDropper : public Interactable
{
public:
    int32_t amount = 0;
};

// Items waiting at a cell, dropped once into the world.
class ItemDropper : public Interactable
{
public:
    std::string itemName; // a registry name
    int32_t amount = 0;
};

// The mob a spawner block calls up: "Slime" or "Crow" (any other name spawns nothing).
class Spawner : public Interactable
{
public:
    std::string mobName;
};
