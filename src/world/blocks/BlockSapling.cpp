#include "world/blocks/BlockSapling.h"

void BlockSapling::Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated)
{
    // Not built yet: the soil check and the growth into a tree structure.
    Block::Update(world, x, y, data, updated);
}
