#pragma once
// A sapling: it needs its soil below it and grows into a tree structure by chance.
#include "world/blocks/Block.h"

class BlockSapling : public Block
{
public:
    void Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
};
