#include "world/blocks/BlockMagicAltar.h"

bool BlockMagicAltar::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: opens the altar panel (and lets the cursor go on).
    return BlockInteractable::Interact(world, x, y, layer, data);
}

void BlockMagicAltar::OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: creates the altar record and opens it.
    BlockInteractable::OnPlace(world, x, y, layer, data);
}

void BlockMagicAltar::OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: drops its item and removes its record.
    BlockInteractable::OnDestroy(world, x, y, layer, data);
}
