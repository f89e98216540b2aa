#pragma once
// A bed, two cells side by side: data 0 is the placed (left) half, 1 the right half. Placing or
// using it moves the respawn point to its left half; breaking either half removes the other and,
// when the respawn point was this bed, sends it back to the world's spawn.
#include "world/blocks/Block.h"

class BlockBed : public Block
{
public:
    bool Interact(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    bool TryPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnPlace(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
    void OnBreak(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
