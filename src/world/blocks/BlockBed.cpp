#include "world/blocks/BlockBed.h"

bool BlockBed::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: sleeping moves the respawn point here.
    return Block::Interact(world, x, y, layer, data);
}

bool BlockBed::TryPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: the right half needs an empty cell.
    return Block::TryPlace(world, x, y, layer, data);
}

void BlockBed::OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: placing a bed moves the respawn point here.
    Block::OnPlace(world, x, y, layer, data);
}

void BlockBed::OnBreak(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: breaking one half removes the other and resets the respawn point.
    Block::OnBreak(world, x, y, layer, data);
}
