#include "world/blocks/BlockWarp.h"

bool BlockWarp::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: opens the warp panel and marks the warp discovered.
    return BlockInteractable::Interact(world, x, y, layer, data);
}

void BlockWarp::OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: creates an unnamed warp and opens its naming panel.
    BlockInteractable::OnPlace(world, x, y, layer, data);
}

void BlockWarp::OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: removes the warp record.
    BlockInteractable::OnDestroy(world, x, y, layer, data);
}
