#pragma once
// A furnace: a cell tied to a furnace record of the world's stations.
#include "world/blocks/BlockInteractable.h"

class BlockFurnace : public BlockInteractable
{
public:
    bool Interact(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
