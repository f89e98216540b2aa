#pragma once
// The magic altar: a cell tied to a magic-altar record of the world's stations.
#include "world/blocks/BlockInteractable.h"

class BlockMagicAltar : public BlockInteractable
{
public:
    bool Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
