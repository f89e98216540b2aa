#include "world/LiquidFlow.h"

#include "world/WorldMap.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockLiquid.h"
#include "world/blocks/BlockRegistry.h"

#include <algorithm>
#include <array>

namespace
{
bool TimerDue(Chunk::BlockTimers& timers, uint16_t id, float interval)
{
    return timers.try_emplace(id, 0.0f).first->second >= interval;
}


// Whether the water's and the lava's timers are due; false when neither is (or no blocks exist).
bool DueLiquids(BlockRegistry* registry, Chunk::BlockTimers& timers, bool due[2])
{
    if (!registry) return false;
    due[0] = TimerDue(timers, BlockId::Water, registry->GetBlock(BlockId::Water).GetUpdateInterval());
    due[1] = TimerDue(timers, BlockId::Lava, registry->GetBlock(BlockId::Lava).GetUpdateInterval());
    return due[0] || due[1];
}
} // namespace

void LiquidFlow::Run(BlockHost& host, Chunk::BlockTimers& timers)
{
    bool due[2];
    if (!DueLiquids(host.Services().blocks, timers, due)) return;
    for (Region& region : host.Map().Regions())
        for (Chunk& chunk : region.chunks)
            if (chunk.loaded) RunChunk(host, chunk, due);
}

void LiquidFlow::Run(BlockHost& host, Chunk::BlockTimers& timers, const std::vector<Chunk*>& chunks)
{
    bool due[2];
    if (!DueLiquids(host.Services().blocks, timers, due)) return;
    for (Chunk* chunk : chunks)
        if (chunk->loaded) RunChunk(host, *chunk, due);
}

namespace
{
// The change counts of the chunk and of the four beside it; a side outside the world counts as
// never changing.
std::array<uint32_t, 5> ChangesAround(WorldMap& map, const Chunk& chunk)
{
    const auto changes = [&map](int64_t cx, int64_t cy) -> uint32_t
    {
        if (cx < 0 || cy < 0 || cx > UINT16_MAX || cy > UINT16_MAX) return 0;
        const Chunk* other = map.GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
        return other ? other->cellChanges : 0;
    };
    const int64_t cx = chunk.cx, cy = chunk.cy;
    return {chunk.cellChanges, changes(cx - 1, cy), changes(cx + 1, cy), changes(cx, cy - 1), changes(cx, cy + 1)};
}

// True when no liquid cell of the chunk can move, whatever the dice say.
bool AllResting(BlockHost& host, const Chunk& chunk)
{
    BlockRegistry& registry = *host.Services().blocks;
    const auto* water = dynamic_cast<const BlockLiquid*>(&registry.GetBlock(BlockId::Water));
    const auto* lava = dynamic_cast<const BlockLiquid*>(&registry.GetBlock(BlockId::Lava));
    const Chunk::Layer& main = chunk.layers[0];
    for (int index = 0; index < Chunk::kCells && static_cast<size_t>(index) < main.ids.size(); ++index)
    {
        const uint16_t id = main.ids[static_cast<size_t>(index)];
        if (!BlockLiquid::IsLiquid(id)) continue;
        const BlockLiquid* liquid = id == BlockId::Water ? water : lava;
        if (!liquid) return false;
        const auto x = static_cast<uint16_t>(chunk.cx * Chunk::kSize + static_cast<uint32_t>(index % Chunk::kSize));
        const auto y = static_cast<uint16_t>(chunk.cy * Chunk::kSize + static_cast<uint32_t>(index / Chunk::kSize));
        if (!liquid->Resting(host, x, y, main.data[static_cast<size_t>(index)])) return false;
    }
    return true;
}

// The cells of the chunk whose liquid is due, row by row from the top, each row left to right.
template <class IsDue>
void PassCells(BlockHost& host, Chunk& chunk, const IsDue& isDue)
{
    BlockRegistry& registry = *host.Services().blocks;
    UpdatedCells updated;
    for (int ly = 0; ly < Chunk::kSize; ++ly)
        for (int lx = 0; lx < Chunk::kSize; ++lx)
        {
            // Read afresh: an update earlier in the pass may have changed the cell.
            const Chunk::Layer& main = chunk.layers[0];
            if (!chunk.loaded || main.ids.empty()) return;
            const int index = Chunk::Index(lx, ly);
            const uint16_t id = main.ids[index];
            if (!isDue(id)) continue;
            registry.GetBlock(id).Update(host, static_cast<uint16_t>(chunk.cx * Chunk::kSize + lx),
                                         static_cast<uint16_t>(chunk.cy * Chunk::kSize + ly),
                                         main.data[index], updated);
        }
}
} // namespace

void LiquidFlow::RunChunk(BlockHost& host, Chunk& chunk, const bool due[2])
{
    // Still liquid stays still until something changes in or beside its chunk: a lake the player
    // flies over costs nothing once it has been seen to rest.
    Chunk::LiquidRest& rest = chunk.liquidRest;
    const std::array<uint32_t, 5> before = ChangesAround(host.Map(), chunk);
    if (rest.known && rest.resting && rest.changes == before) return;

    const std::vector<uint16_t>& ids = chunk.layers[0].ids;
    auto isDue = [&](uint16_t id)
    { return (id == BlockId::Water && due[0]) || (id == BlockId::Lava && due[1]); };
    // Most chunks hold no liquid at all: one look at the ids spares them the cell by cell pass.
    if (std::none_of(ids.begin(), ids.end(), isDue)) return;

    PassCells(host, chunk, isDue);
    if (!chunk.loaded) return;
    const std::array<uint32_t, 5> after = ChangesAround(host.Map(), chunk);
    if (after != before)
    {
        // Something moved: whether it comes to rest is looked at once a pass changes nothing.
        rest.known = false;
        return;
    }
    // Nothing moved this time, which may be the dice: the cells say whether anything ever could
    // (asked once for the cells as they stand).
    if (rest.known && rest.changes == after) return;
    rest.known = true;
    rest.changes = after;
    rest.resting = AllResting(host, chunk);
}
