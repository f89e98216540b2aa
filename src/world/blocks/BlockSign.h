#pragma once
// A sign: using it toggles its picture between data 0 and 1.
#include "world/blocks/Block.h"

class BlockSign : public Block
{
public:
    bool Interact(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
