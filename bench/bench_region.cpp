// Region files and chunk pictures: saving and loading a whole region file, and rebuilding the
// three layer pictures of a full chunk. Run by hand (the rebuild needs a display, e.g. xvfb-run):
//   xvfb-run -a build/bench/bench_region
#include "BenchServices.h"
#include "level/World.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{
// The registry is made once for the whole run.
struct Registry
{
    Registry()
    {
        BenchBlocks();
    }
};

std::filesystem::path BenchFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / "cindrake-bench-region";
    std::filesystem::create_directories(folder);
    return folder;
}

// A chunk of ground as the generator makes it: stone with ore specks and caves, walls behind, a
// few props in front.
void FillGround(Chunk& chunk, uint32_t seed)
{
    for (Chunk::Layer& layer : chunk.layers)
    {
        layer.ids.assign(Chunk::kCells, 0);
        layer.data.assign(Chunk::kCells, 0);
        layer.dirty = true;
    }
    uint32_t h = seed * 2654435761u + 1;
    for (int index = 0; index < Chunk::kCells; ++index)
    {
        h = h * 1664525u + 1013904223u;
        const int lx = index % 32, ly = index / 32;
        const bool cave = ((lx - 16) * (lx - 16) + (ly - 12) * (ly - 12)) < 40;
        uint16_t id = cave ? BlockId::Air : ((h >> 24) < 12 ? BlockId::Iron_Ore : BlockId::Stone);
        if (!cave && ly < 4) id = ly == 0 ? BlockId::Grass : BlockId::Dirt;
        chunk.layers[0].ids[index] = id;
        chunk.layers[1].ids[index] = BlockId::Stone;
        if (cave && ly == 17) chunk.layers[2].ids[index] = BlockId::Props_Cave;
    }
    chunk.loaded = true;
    chunk.generated = true;
}

World& BenchWorld()
{
    static Registry registry;
    static World world{BenchServices()};
    static bool made = false;
    if (!made)
    {
        world.SetSize(256);
        world.MakeRegions();
        world.Map().Picture().create(256, World::kHeight);
        made = true;
    }
    return world;
}

void BM_RegionSave(benchmark::State& state)
{
    World& world = BenchWorld();
    Region& region = world.Map().Regions()[0];
    for (Chunk& chunk : region.chunks)
        FillGround(chunk, chunk.Slot());
    const auto folder = BenchFolder();
    for (auto _ : state)
    {
        // Every chunk changed: the whole region is written.
        for (Chunk& chunk : region.chunks)
            chunk.modified = true;
        if (!world.SaveRegion(region, folder)) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * Region::kFileBytes);
}
BENCHMARK(BM_RegionSave)->Unit(benchmark::kMillisecond);

void BM_RegionLoad(benchmark::State& state)
{
    World& world = BenchWorld();
    Region& region = world.Map().Regions()[0];
    for (Chunk& chunk : region.chunks)
        FillGround(chunk, chunk.Slot());
    const auto folder = BenchFolder();
    world.SaveRegion(region, folder);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (Chunk& chunk : region.chunks)
            chunk.Unload(world.Map().Picture());
        state.ResumeTiming();
        // What opening the world and streaming every chunk of the region in costs.
        world.LoadRegion(region, folder);
        std::ifstream in(World::RegionPath(folder, 0, 0), std::ios::binary);
        for (Chunk& chunk : region.chunks)
            chunk.Read(in, world.Map().Picture());
    }
    state.SetBytesProcessed(state.iterations() * Region::kFileBytes);
}
BENCHMARK(BM_RegionLoad)->Unit(benchmark::kMillisecond);

void BM_ChunkLayerRebuild(benchmark::State& state)
{
    // Textures are looked up below "Assets/" in the working folder.
    std::filesystem::current_path(std::filesystem::path(CINDRAKE_ASSETS_DIR).parent_path());
    World& world = BenchWorld();
    Chunk& chunk = world.Map().Regions()[0].chunks[9];
    FillGround(chunk, 9);
    for (auto _ : state)
    {
        for (Chunk::Layer& layer : chunk.layers)
            layer.dirty = true;
        Chunk::TextureCache cache;
        for (int layer : {1, 0, 2})
            chunk.RenderToTexture(world, cache, layer);
        benchmark::DoNotOptimize(chunk.layers[0].picture.get());
    }
    state.SetItemsProcessed(state.iterations() * Chunk::kCells * Chunk::kLayers);
}
BENCHMARK(BM_ChunkLayerRebuild)->Unit(benchmark::kMicrosecond);
} // namespace
