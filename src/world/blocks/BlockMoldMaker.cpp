#include "world/blocks/BlockMoldMaker.h"

bool BlockMoldMaker::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: opens the mold maker panel.
    return BlockInteractable::Interact(world, x, y, layer, data);
}

void BlockMoldMaker::OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: creates the mold maker record and opens it.
    BlockInteractable::OnPlace(world, x, y, layer, data);
}

void BlockMoldMaker::OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: drops its item and removes its record.
    BlockInteractable::OnDestroy(world, x, y, layer, data);
}
