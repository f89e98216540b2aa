// The liquid pass over the area loaded at simulation distance 5 (the chunks within five chunks of
// the player, about 80) with a flooded cave in it: once with the lake at rest (nothing moves, yet
// every liquid cell is visited), and while the lake drains into an open cave below it. Runs
// without a display:
//   build/bench/bench_liquid
#include "BenchServices.h"
#include "level/World.h"
#include "world/LiquidFlow.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace
{
constexpr int kDistance = 5;
constexpr int kCentreX = 16; // chunk coordinates of the player
constexpr int kCentreY = 20;

// The lake: 200 x 40 cells of water in a stone cave; the cave below it (as large) is opened by
// `drain`, through a gap in the floor 60 cells wide.
constexpr int kLakeLeft = kCentreX * 32 - 100;
constexpr int kLakeTop = kCentreY * 32 - 40;
constexpr int kLakeWidth = 200;
constexpr int kLakeDepth = 40;

struct LiquidWorld
{
    LiquidWorld()
    {
        std::cout.setstate(std::ios::failbit); // the registry's count line
        BenchBlocks();
        std::cout.clear();
        world.SetSize(1024);
        world.MakeRegions();
        world.Map().Picture().create(1024, World::kHeight);
        for (int dy = -kDistance; dy <= kDistance; ++dy)
            for (int dx = -kDistance; dx <= kDistance; ++dx)
                if (World::IsWithinDistance(dx, dy, kDistance)) Load(kCentreX + dx, kCentreY + dy);
    }

    void Load(int cx, int cy)
    {
        Chunk* chunk = world.GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
        for (Chunk::Layer& layer : chunk->layers)
        {
            layer.ids.assign(Chunk::kCells, 0);
            layer.data.assign(Chunk::kCells, 0);
        }
        chunk->layers[0].ids.assign(Chunk::kCells, BlockId::Stone);
        chunk->loaded = chunk->generated = true;
    }

    void Set(int x, int y, uint16_t id, uint8_t data)
    {
        Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
        const int index = Chunk::Index(x & 31, y & 31);
        chunk->layers[0].ids[index] = id;
        chunk->layers[0].data[index] = data;
    }

    void Flood(bool drain)
    {
        for (int y = kLakeTop; y < kLakeTop + 2 * kLakeDepth + 1; ++y)
            for (int x = kLakeLeft; x < kLakeLeft + kLakeWidth; ++x)
            {
                const bool lake = y < kLakeTop + kLakeDepth;
                const bool floor = y == kLakeTop + kLakeDepth;
                const bool gap = drain && x >= kLakeLeft + 70 && x < kLakeLeft + 130;
                if (lake)
                    Set(x, y, BlockId::Water, 15);
                else if (floor && !gap)
                    Set(x, y, BlockId::Stone, 0);
                else
                    Set(x, y, drain ? BlockId::Air : BlockId::Stone, 0);
            }
    }

    void Pass()
    {
        const bool due[2] = {true, true};
        for (Region& region : world.Map().Regions())
            for (Chunk& chunk : region.chunks)
                if (chunk.loaded) LiquidFlow::RunChunk(world, chunk, due);
    }

    World world{BenchServices()};
};

void BM_LiquidPassAtRest(benchmark::State& state)
{
    LiquidWorld lake;
    lake.Flood(false);
    for (auto _ : state)
        lake.Pass();
    state.counters["liquid_cells"] = kLakeWidth * kLakeDepth;
}
BENCHMARK(BM_LiquidPassAtRest)->Unit(benchmark::kMillisecond);

void BM_LiquidPassDraining(benchmark::State& state)
{
    LiquidWorld lake;
    std::srand(1);
    int passes = 0;
    for (auto _ : state)
    {
        // A fresh lake every 200 passes, so the figure is that of a lake pouring out.
        if (passes++ % 200 == 0)
        {
            state.PauseTiming();
            lake.Flood(true);
            state.ResumeTiming();
        }
        lake.Pass();
    }
}
BENCHMARK(BM_LiquidPassDraining)->Unit(benchmark::kMillisecond);
} // namespace
