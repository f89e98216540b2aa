#include "world/blocks/BlockToProps.h"

bool BlockToProps::TryPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: kelp is placed only into water with an empty foreground.
    return Block::TryPlace(world, x, y, layer, data);
}

void BlockToProps::OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: the cell becomes full water with a young kelp prop.
    Block::OnPlace(world, x, y, layer, data);
}
