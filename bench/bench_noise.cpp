// Noise sampling speed on one core, at every kernel level the processor has (1 = SSE2, 2 = AVX2,
// 3 = AVX-512): each world tree over the grids generation really asks for, each tree over one
// square-ish grid that other noise libraries are usually measured on, a size-class-1 world's noise
// as generation samples it, and the column curves of the largest world size.
//   taskset -c 2 build/bench/bench_noise --benchmark_min_time=1
// Samples per second are the items_per_second column.
#include "world/WorldSettings.h"
#include "world/noise/FastNoise.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
struct GridShape
{
    const char* tree;
    int x, y, width, height;
    float frequency;
};

void SampleTree(benchmark::State& state, GridShape shape)
{
    const unsigned level = (unsigned)state.range(0);
    if (level > FastNoise::BestSimdLevel())
    {
        state.SkipWithError("kernel level not supported by this processor");
        return;
    }
    FastNoise::SmartNode<> node = FastNoise::NewFromEncodedNodeTree(shape.tree, level);
    std::vector<float> out((size_t)shape.width * shape.height);
    int column = shape.x;
    for (auto _ : state)
    {
        // Step the grid along so that the samples are not the same every time.
        node->GenUniformGrid2D(out.data(), column, shape.y, shape.width, shape.height, shape.frequency, 1337);
        benchmark::DoNotOptimize(out.data());
        column += shape.width;
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)out.size());
}

// The surface, demon and hell curves are single rows of the terrain tree; strata are one column of
// the world's height per world column; caves, ores and pockets are one world row at a time.
const GridShape kTerrain{WorldSettings::kTerrainCurveTree, 0, 0, 8192, 1, 0.0018f};
const GridShape kStrata{WorldSettings::kStrataTree, 0, -100, 1, 2048, 0.02f};
const GridShape kCave{WorldSettings::kCaveTree, 0, 1000, 8192, 1, 0.02f};
const GridShape kOre{WorldSettings::kOreTree, 0, 1000, 8192, 1, 0.02f};
const GridShape kPocket{WorldSettings::kPocketTree, 0, 1000, 8192, 1, 0.02f};

void BM_Terrain(benchmark::State& state)
{
    SampleTree(state, kTerrain);
}
void BM_Strata(benchmark::State& state)
{
    SampleTree(state, kStrata);
}
void BM_Cave(benchmark::State& state)
{
    SampleTree(state, kCave);
}
void BM_Ore(benchmark::State& state)
{
    SampleTree(state, kOre);
}
void BM_Pocket(benchmark::State& state)
{
    SampleTree(state, kPocket);
}

// Every tree over one 4096 x 64 grid at (0, 0), frequency 0.02, seed 1337, the same grid each time:
// the shape comparable figures of noise libraries are quoted for.
void SampleSquareGrid(benchmark::State& state, const char* tree)
{
    const unsigned level = (unsigned)state.range(0);
    if (level > FastNoise::BestSimdLevel())
    {
        state.SkipWithError("kernel level not supported by this processor");
        return;
    }
    FastNoise::SmartNode<> node = FastNoise::NewFromEncodedNodeTree(tree, level);
    std::vector<float> out(4096 * 64);
    for (auto _ : state)
    {
        node->GenUniformGrid2D(out.data(), 0, 0, 4096, 64, 0.02f, 1337);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)out.size());
}

void BM_Grid4096x64_Tree1(benchmark::State& state)
{
    SampleSquareGrid(state, WorldSettings::kTerrainCurveTree);
}
void BM_Grid4096x64_Tree2(benchmark::State& state)
{
    SampleSquareGrid(state, WorldSettings::kStrataTree);
}
void BM_Grid4096x64_Tree3(benchmark::State& state)
{
    SampleSquareGrid(state, WorldSettings::kCaveTree);
}
void BM_Grid4096x64_Tree4(benchmark::State& state)
{
    SampleSquareGrid(state, WorldSettings::kOreTree);
}
void BM_Grid4096x64_Tree5(benchmark::State& state)
{
    SampleSquareGrid(state, WorldSettings::kPocketTree);
}

// The noise of a size-class-1 world (trees 2 to 5) on one thread, sampled as generation samples
// it: strata in blocks of 64 columns over the world's height, then caves, ores and pockets one
// world row at a time from the highest ground down. Real time is the figure to read.
void BM_WorldNoiseSizeClass1(benchmark::State& state)
{
    const unsigned level = (unsigned)state.range(0);
    if (level > FastNoise::BestSimdLevel())
    {
        state.SkipWithError("kernel level not supported by this processor");
        return;
    }
    WorldSettings settings;
    settings.sizeClass = 1;
    if (!settings.Init(1337))
    {
        state.SkipWithError("world settings failed");
        return;
    }
    const int width = settings.width, height = settings.height;
    const FastNoise::SmartNode<> strata =
        FastNoise::NewFromEncodedNodeTree(WorldSettings::kStrataTree, level);
    const FastNoise::SmartNode<> masks[] = {
        FastNoise::NewFromEncodedNodeTree(WorldSettings::kCaveTree, level),
        FastNoise::NewFromEncodedNodeTree(WorldSettings::kOreTree, level),
        FastNoise::NewFromEncodedNodeTree(WorldSettings::kPocketTree, level)};
    int firstRow = height;
    for (int x = 0; x < width; x++)
        firstRow = std::min({firstRow, settings.GetSurfaceHeight(x), settings.GetHellFloor(x)});
    firstRow = std::max(0, firstRow);
    constexpr int kColumnBlock = 64;
    std::vector<float> columns((size_t)kColumnBlock * height), row(width);
    for (auto _ : state)
    {
        for (int x0 = 0; x0 < width; x0 += kColumnBlock)
        {
            strata->GenUniformGrid2D(columns.data(), x0, -(settings.surfaceAmplitude / 2),
                                     std::min(kColumnBlock, width - x0), height, 0.02f, settings.seed);
            benchmark::DoNotOptimize(columns.data());
        }
        for (int y = firstRow; y < height; y++)
            for (const FastNoise::SmartNode<>& mask : masks)
            {
                mask->GenUniformGrid2D(row.data(), 0, y, width, 1, 0.02f, settings.seed);
                benchmark::DoNotOptimize(row.data());
            }
    }
}

// WorldSettings::Init of a size-class-3 world: the surface start search plus three curves of
// 32768 columns. Seed 1337 starts at column 34233; seed 2 has the longest search of the seeds
// we know (174991 columns).
void BM_CurvesSizeClass3(benchmark::State& state)
{
    const uint32_t seed = (uint32_t)state.range(0);
    for (auto _ : state)
    {
        WorldSettings settings;
        settings.sizeClass = 3;
        settings.Init(seed);
        benchmark::DoNotOptimize(settings.surfaceCurve.data());
    }
}
} // namespace

BENCHMARK(BM_Terrain)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Strata)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Cave)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ore)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pocket)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid4096x64_Tree1)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid4096x64_Tree2)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid4096x64_Tree3)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid4096x64_Tree4)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grid4096x64_Tree5)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldNoiseSizeClass1)->DenseRange(1, 3)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_CurvesSizeClass3)->Arg(1337)->Arg(2)->Unit(benchmark::kMillisecond);
