#include "world/blocks/BlockFurnace.h"

bool BlockFurnace::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: opens the furnace panel.
    return BlockInteractable::Interact(world, x, y, layer, data);
}

void BlockFurnace::OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: creates the furnace record and opens it.
    BlockInteractable::OnPlace(world, x, y, layer, data);
}

void BlockFurnace::OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: drops the furnace's stacks and removes its record.
    BlockInteractable::OnDestroy(world, x, y, layer, data);
}
