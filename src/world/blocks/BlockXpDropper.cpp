#include "world/blocks/BlockXpDropper.h"

bool BlockXpDropper::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: gives the experience and switches the cell off.
    return BlockInteractable::Interact(world, x, y, layer, data);
}

void BlockXpDropper::OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: gives the experience and removes the record.
    BlockInteractable::OnDestroy(world, x, y, layer, data);
}
