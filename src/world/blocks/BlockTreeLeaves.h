#pragma once
// A tree head: the crown cell that spreads a fall to the leaves around it.
#include "world/blocks/Block.h"

class BlockTreeLeaves : public Block
{
public:
    BlockTreeLeaves();

    void OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t data) override;
};
