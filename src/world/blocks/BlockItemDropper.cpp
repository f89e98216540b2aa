#include "world/blocks/BlockItemDropper.h"

bool BlockItemDropper::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: drops the stack and switches the cell off.
    return BlockInteractable::Interact(world, x, y, layer, data);
}

void BlockItemDropper::OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: drops the stack and removes the record.
    BlockInteractable::OnDestroy(world, x, y, layer, data);
}
