#pragma once
// Chest and closet: a cell tied to a chest record of the world's stations.
#include "world/blocks/BlockInteractable.h"

class BlockChest : public BlockInteractable
{
public:
    bool Interact(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
