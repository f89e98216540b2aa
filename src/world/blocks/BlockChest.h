#pragma once
// Chest and closet: a cell tied to a chest record of the world's stations.
#include "world/blocks/BlockInteractable.h"

class BlockChest : public BlockInteractable
{
public:
    bool Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
