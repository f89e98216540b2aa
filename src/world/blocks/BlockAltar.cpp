#include "world/blocks/BlockAltar.h"

void BlockAltar::Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated)
{
    // Not built yet: switches off and opens the castle when no Hades boss lives.
    BlockInteractable::Update(world, x, y, data, updated);
}
