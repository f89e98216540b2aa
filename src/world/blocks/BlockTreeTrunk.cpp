#include "world/blocks/BlockTreeTrunk.h"

#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

#include <algorithm>

namespace
{
bool In(const std::list<uint16_t>& ids, uint16_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

BlockTreeTrunk::BlockTreeTrunk()
{
    solid = false;
}

void BlockTreeTrunk::Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells&)
{
    if (data != 0) return;
    // Ground that is not in memory is not known to be gone: the tree stands.
    const CellRead below = host.Map().Read(x, static_cast<int32_t>(y) + 1, 0);
    if (!below.Loaded() || !below.block || below.block->solid) return;
    host.BreakBlock(x, y, 0);
}

void BlockTreeTrunk::OnDestroy(BlockHost& host, uint16_t x, uint16_t y, int layer, uint8_t)
{
    // Coordinates wrap as 16-bit cells: past the world's edge they name no chunk and read as
    // ground, which is neither trunk nor leaf.
    const auto up = static_cast<uint16_t>(y - 1);
    const auto left = static_cast<uint16_t>(x - 1);
    const auto right = static_cast<uint16_t>(x + 1);
    const uint16_t above = host.GetBlock(x, up, layer).id;
    if (In(TreeTrunkBlocks, above) || In(TreeHeadBlocks, above)) host.BreakBlock(x, up, layer);
    for (uint16_t side : {left, right})
    {
        const uint16_t beside = host.GetBlock(side, y, layer).id;
        if (In(TreeLeafBlocks, beside) || In(TreeHeadBlocks, beside)) host.BreakBlock(side, y, layer);
    }
}

float BlockTreeTrunk::GetUpdateInterval() const
{
    return 0.2f;
}

bool BlockTreeTrunk::IsTreePart(const std::list<uint16_t>& ids, uint16_t id)
{
    return In(ids, id);
}
