#include "world/blocks/BlockAidoneusDoor.h"

void BlockAidoneusDoor::Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated)
{
    // Not built yet: stamps the open or closed door at the castle door cell.
    BlockInteractable::Update(world, x, y, data, updated);
}
