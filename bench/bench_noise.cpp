// Noise sampling speed on one core: each world tree over the grids generation really asks for, at
// every kernel level the processor has (1 = SSE2, 2 = AVX2, 3 = AVX-512), and the column curves of
// the largest world size.
//   build/bench/bench_noise --benchmark_min_time=1
#include "world/WorldSettings.h"
#include "world/noise/FastNoise.h"

#include <benchmark/benchmark.h>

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
BENCHMARK(BM_CurvesSizeClass3)->Arg(1337)->Arg(2)->Unit(benchmark::kMillisecond);
