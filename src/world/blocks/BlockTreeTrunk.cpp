#include "world/blocks/BlockTreeTrunk.h"

BlockTreeTrunk::BlockTreeTrunk()
{
    solid = false;
}

void BlockTreeTrunk::Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated)
{
    // Not built yet: a data-0 trunk breaks when the ground under it is gone.
    Block::Update(world, x, y, data, updated);
}

void BlockTreeTrunk::OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: breaking a trunk fells the trunk above and the heads and leaves beside it.
    Block::OnDestroy(world, x, y, layer, data);
}

float BlockTreeTrunk::GetUpdateInterval() const
{
    return 0.2f;
}
