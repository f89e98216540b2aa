#pragma once
// A furnace: a cell tied to a furnace record of the world's stations.
#include "world/blocks/BlockInteractable.h"

class BlockFurnace : public BlockInteractable
{
public:
    bool Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
