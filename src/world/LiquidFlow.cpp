#include "world/LiquidFlow.h"

#include "world/WorldMap.h"
#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockLiquid.h"
#include "world/blocks/BlockRegistry.h"

#include <algorithm>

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

void LiquidFlow::RunChunk(BlockHost& host, Chunk& chunk, const bool due[2])
{
    const std::vector<uint16_t>& ids = chunk.layers[0].ids;
    auto isDue = [&](uint16_t id)
    { return (id == BlockId::Water && due[0]) || (id == BlockId::Lava && due[1]); };
    // Most chunks hold no liquid at all: one look at the ids spares them the cell by cell pass.
    if (std::none_of(ids.begin(), ids.end(), isDue)) return;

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
