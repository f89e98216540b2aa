#include "world/blocks/BlockSpawner.h"

void BlockSpawner::Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated)
{
    // Not built yet: spawns the record's mob above the cell.
    BlockInteractable::Update(world, x, y, data, updated);
}

float BlockSpawner::GetUpdateInterval() const
{
    return 10.0f;
}
