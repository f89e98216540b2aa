#include "world/blocks/BlockTreeLeaves.h"

BlockTreeLeaves::BlockTreeLeaves()
{
    solid = false;
    itemName = "Full_Coconut";
}

void BlockTreeLeaves::OnDestroy(World& world, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    // Not built yet: a broken head breaks the leaves and heads around it.
    Block::OnDestroy(world, x, y, layer, data);
}
