/*
 * Sets up a tree head as a non-solid block and, when it is destroyed, breaks the leaves and heads
 * at its sides and above it in the same layer.
 */
#include "world/blocks/BlockTreeLeaves.h"

#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockTreeTrunk.h"

BlockTreeLeaves::BlockTreeLeaves()
{
    solid = false;
    itemName = "Full_Coconut";
}

void BlockTreeLeaves::OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t)
{
    // Left, right, above, above-left, above-right: heads pass the fall on, plain leaves stop it.
    const int offsets[5][2] = {{-1, 0}, {1, 0}, {0, -1}, {-1, -1}, {1, -1}};
    for (const auto& [dx, dy] : offsets)
    {
        // Wraps as 16 bits: x 0 minus 1 becomes 65535, not a negative cell.
        const auto nx = static_cast<uint16_t>(x + dx);
        const auto ny = static_cast<uint16_t>(y + dy);
        const uint16_t id = host.GetBlock(nx, ny, layer).id;
        if (BlockTreeTrunk::IsTreePart(TreeLeafBlocks, id) || BlockTreeTrunk::IsTreePart(TreeHeadBlocks, id))
            host.BreakBlock(nx, ny, layer);
    }
}
