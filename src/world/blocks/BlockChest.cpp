#include "world/blocks/BlockChest.h"

bool BlockChest::Interact(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: opens the chest panel.
    return BlockInteractable::Interact(world, x, y, layer, data);
}

void BlockChest::OnPlace(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: creates the chest record and opens it.
    BlockInteractable::OnPlace(world, x, y, layer, data);
}

void BlockChest::OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: drops the chest's stacks and removes its record.
    BlockInteractable::OnDestroy(world, x, y, layer, data);
}
