// The light maps: relighting after one block edit, and rebuilding every loaded chunk's light, with
// the chunks a simulation distance of 5 keeps around the player (81 chunks) filled with a surface,
// stone with walls and random caves. Needs no display (the flood runs in memory):
//   build/bench/bench_light
#include "BenchServices.h"
#include "level/World.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace
{
constexpr int kCentreX = 24, kCentreY = 18; // the player's chunk: row 576, under the surface at 500
constexpr int kDistance = 5;

// A world with the chunks within the distance loaded and lit once.
struct LitWorld
{
    LitWorld()
    {
        BenchBlocks();
        world.SetSize(2048);
        world.MakeRegions();
        std::mt19937 rng(11);
        for (int dy = -kDistance; dy <= kDistance; ++dy)
            for (int dx = -kDistance; dx <= kDistance; ++dx)
            {
                if (!World::IsWithinDistance(dx, dy, kDistance)) continue;
                Chunk* chunk = world.GetChunk(static_cast<uint16_t>(kCentreX + dx),
                                              static_cast<uint16_t>(kCentreY + dy));
                for (Chunk::Layer& layer : chunk->layers)
                {
                    layer.ids.assign(Chunk::kCells, BlockId::Air);
                    layer.data.assign(Chunk::kCells, 0);
                }
                for (int ly = 0; ly < Chunk::kSize; ++ly)
                    for (int lx = 0; lx < Chunk::kSize; ++lx)
                    {
                        const uint32_t y = chunk->cy * Chunk::kSize + ly;
                        const bool ground = y >= 500;
                        const int i = Chunk::Index(lx, ly);
                        chunk->layers[0].ids[i] = ground && rng() % 4 != 0 ? BlockId::Stone : BlockId::Air;
                        chunk->layers[1].ids[i] = ground ? BlockId::Stone : BlockId::Air;
                        if (ground && rng() % 300 == 0) chunk->layers[0].ids[i] = BlockId::Torch;
                    }
                chunk->loaded = true;
                chunk->generated = true;
                world.Light().RebuildChunk(*chunk);
            }
        world.Light().Update(0.0f, world.Map(), world.Settings());
    }

    World world{BenchServices()};
};

LitWorld& Shared()
{
    static std::unique_ptr<LitWorld> lit = std::make_unique<LitWorld>();
    return *lit;
}
} // namespace

// Placing and breaking a torch in the player's chunk, each edit relit on its own.
static void BM_RelightOneEdit(benchmark::State& state)
{
    World& world = Shared().world;
    const uint16_t x = kCentreX * Chunk::kSize + 16;
    const uint16_t y = kCentreY * Chunk::kSize + 16;
    bool torch = false;
    for (auto _ : state)
    {
        torch = !torch;
        world.SetBlock(torch ? BlockId::Torch : BlockId::Air, x, y, 0, 0);
        world.Light().Update(0.0f, world.Map(), world.Settings());
    }
}
BENCHMARK(BM_RelightOneEdit)->Unit(benchmark::kMicrosecond);

// Every loaded chunk reseeded and flooded.
static void BM_RebuildAll(benchmark::State& state)
{
    World& world = Shared().world;
    for (auto _ : state)
    {
        world.Light().RebuildAll();
        world.Light().Update(0.0f, world.Map(), world.Settings());
    }
    state.counters["chunks"] = static_cast<double>(world.Light().ChunkCount());
}
BENCHMARK(BM_RebuildAll)->Unit(benchmark::kMillisecond);
