#include "world/blocks/BlockSign.h"

bool BlockSign::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: toggles the picture.
    return Block::Interact(world, x, y, layer, data);
}
