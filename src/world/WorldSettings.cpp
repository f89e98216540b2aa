#include "world/WorldSettings.h"

#include "world/gen/GenRandom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>

namespace
{
FastNoise::SmartNode<> BuildNoise(const char* tree, const char* name)
{
    FastNoise::SmartNode<> node = FastNoise::NewFromEncodedNodeTree(tree, 0);
    if (!node) std::cout << "Failed to decode noise tree: " << name << std::endl;
    return node;
}

// seed + k as the noise layer sees it: wrapping, never overflowing.
int32_t OffsetSeed(int32_t seed, uint32_t k)
{
    return (int32_t)((uint32_t)seed + k);
}

// The exact mean the start search is defined by: the float sum of 200 x value over the window,
// in column order, over the window width.
float WindowMean(const float* values)
{
    float sum = 0.0f;
    for (int k = 0; k < WorldSettings::kSurfaceStartWindow; k++)
        sum += 200.0f * values[k];
    return sum == 0.0f ? 0.0f : sum / (float)WorldSettings::kSurfaceStartWindow;
}
} // namespace

WorldSettings::WorldSettings()
    : terrainCurveNoise(BuildNoise(kTerrainCurveTree, "terrainCurveNoise")),
      strataNoise(BuildNoise(kStrataTree, "strataNoise")), caveNoise(BuildNoise(kCaveTree, "caveNoise")),
      oreNoise(BuildNoise(kOreTree, "oreNoise")), pocketNoise(BuildNoise(kPocketTree, "pocketNoise"))
{
}

bool WorldSettings::HasAllNoise() const
{
    return terrainCurveNoise && strataNoise && caveNoise && oreNoise && pocketNoise;
}

bool WorldSettings::SizeOfClass(int32_t sizeClass, int32_t& width, int32_t& height)
{
    static constexpr int32_t kWidths[] = {4096, 8192, 16384, 32768};
    if (sizeClass < 0 || sizeClass > 3) return false;
    width = kWidths[sizeClass];
    height = 2048;
    return true;
}

bool WorldSettings::Init(uint32_t newSeed)
{
    SizeOfClass(sizeClass, width, height);

    if (newSeed == 0)
    {
        // A seed of 0 asks for a random world. The drawn seed is stored in the world header and
        // handed back here on load, so it must never be 0 itself.
        std::random_device device;
        do
            newSeed = device();
        while (newSeed == 0);
    }
    seed = (int32_t)newSeed;

    surfaceCurve.assign(width, 0.0f);
    demonCurve.assign(width, 0.0f);
    hellCurve.assign(width, 0.0f);

    biomeTable[2] = {-200, -110};
    biomeTable[3] = {-100, -70};
    biomeTable[4] = {-50, 0};
    biomeTable[5] = {-50, 20};
    biomeTable[6] = {-30, 20};
    biomeTable[7] = {-30, 20};
    biomeTable[8] = {0, 50};
    biomeTable[9] = {20, 90};
    biomeTable[10] = {20, 130};
    biomeTable[11] = {80, 130};
    biomeTable[12] = {120, 200};

    if (!HasAllNoise())
    {
        std::cout << "Cannot generate a world: a noise tree failed to decode" << std::endl;
        return false;
    }

    const float fs = surfaceFrequency * 1.2f;
    const int32_t start = FindSurfaceStartOffset(*terrainCurveNoise, fs, seed);
    terrainCurveNoise->GenUniformGrid2D(surfaceCurve.data(), start, 0, width, 1, fs, seed);
    terrainCurveNoise->GenUniformGrid2D(demonCurve.data(), 0, 0, width, 1, demonFrequency,
                                        OffsetSeed(seed, 1));
    terrainCurveNoise->GenUniformGrid2D(hellCurve.data(), 0, 0, width, 1, hellFrequency, OffsetSeed(seed, 2));
    return true;
}

int32_t WorldSettings::FindSurfaceStartOffset(const FastNoise::Generator& noise, float frequency,
                                              int32_t seed, int64_t maxColumns)
{
    // The curve is sampled once in long stretches and a window slides over it; its running sum is
    // kept in double so that it only has to pick candidates. A candidate is then confirmed with the
    // exact float mean, so the result is the same as measuring every window on its own.
    constexpr int kWindow = kSurfaceStartWindow;
    constexpr int64_t kStretch = 65536;
    constexpr double kMargin = 0.05; // far above the float sum's rounding error
    const double threshold = (double)kSurfaceStartMean * kWindow;
    maxColumns = std::min<int64_t>(maxColumns, INT32_MAX - kStretch - kWindow);

    std::vector<float> values(kStretch + kWindow - 1);
    for (int64_t first = 0; first < maxColumns; first += kStretch)
    {
        const int64_t offsets = std::min(kStretch, maxColumns - first);
        const int64_t columns = offsets + kWindow - 1;
        noise.GenUniformGrid2D(values.data(), (int)first, 0, (int)columns, 1, frequency, seed);

        double sum = 0.0;
        for (int k = 0; k < kWindow; k++)
            sum += 200.0f * values[k];
        for (int64_t o = 0; o < offsets; o++)
        {
            if (o > 0) sum += (double)(200.0f * values[o + kWindow - 1]) - (double)(200.0f * values[o - 1]);
            if (sum >= threshold - kMargin * kWindow && WindowMean(&values[o]) >= kSurfaceStartMean)
                return (int32_t)(first + o);
        }
    }
    std::cout << "Surface start not found within " << maxColumns << " columns, starting at column 0"
              << std::endl;
    return 0;
}

int WorldSettings::RowFromCurve(const std::vector<float>& curve, int x, int32_t base, int32_t amplitude) const
{
    if (curve.empty()) return base;
    x = std::clamp(x, 0, (int)curve.size() - 1);
    return (int)((float)amplitude * curve[x] + (float)base);
}

int WorldSettings::GetSurfaceHeight(int x) const
{
    return RowFromCurve(surfaceCurve, x, surfaceBase, surfaceAmplitude);
}

int WorldSettings::GetDemonLine(int x) const
{
    return RowFromCurve(demonCurve, x, demonLineBase, demonLineAmplitude);
}

int WorldSettings::GetHellFloor(int x) const
{
    return RowFromCurve(hellCurve, x, hellFloorBase, hellFloorAmplitude);
}

namespace
{
// The float mean of 32 columns of a curve starting at `first`.
float ChunkMean(const std::vector<float>& curve, int first)
{
    float sum = 0.0f;
    for (int i = 0; i < 32; i++)
        sum += curve[first + i];
    return sum * (1.0f / 32.0f);
}

// A threshold of the biome table; the table's own value when Init has not built it yet.
int32_t TableMin(const std::map<int, BiomeThresholds>& table, int biome, int32_t fallback)
{
    const auto it = table.find(biome);
    return it == table.end() ? fallback : it->second.min;
}

int32_t TableMax(const std::map<int, BiomeThresholds>& table, int biome, int32_t fallback)
{
    const auto it = table.find(biome);
    return it == table.end() ? fallback : it->second.max;
}
} // namespace

std::vector<BiomeCandidate> WorldSettings::SurfaceBiomeCandidates(float m, float mL, float mR, float s,
                                                                  int32_t left) const
{
    const float peaksMax = (float)TableMax(biomeTable, 2, -110);
    const float mountainsMax = (float)TableMax(biomeTable, 3, -70);
    const float oceanMin = (float)TableMin(biomeTable, 9, 20);
    const float deepOceanMin = (float)TableMin(biomeTable, 11, 80);
    const float abyssMin = (float)TableMin(biomeTable, 12, 120);

    if (m <= mountainsMax)
    {
        if (m <= peaksMax) return {{2, 1.0}};
        return {{3, 1.0}};
    }
    if (m >= oceanMin)
    {
        if (m >= abyssMin) return {{12, 1.0}};
        if (m >= deepOceanMin) return {{11, 1.0}, {10, 0.5}};
        return {{9, 1.0}, {10, 0.5}};
    }
    // Flat ground: a sea beside it makes a beach, a mountain beside it rougher land.
    if (mL >= oceanMin || mR >= oceanMin) return {{8, 2.0}, {7, 0.5}, {6, 0.2}};
    if (mL <= mountainsMax || mR <= mountainsMax)
    {
        const bool afterForest = left == 5;
        const double a = afterForest ? 0.5 : 1.0;
        const double b = afterForest ? 0.1 : 0.5;
        return {{4, a}, {5, 1.0}, {6, a}, {7, b}};
    }
    if (s < 4.0f) return {{7, 1.0}, {6, 1.0}, {5, 1.0}};
    return {{5, 1.0}, {4, 1.0}};
}

BiomeId WorldSettings::ChooseSurfaceBiome(std::mt19937& rng, int chunkColumn, int32_t leftBiome) const
{
    const int first = chunkColumn * 32;
    if (first < 0 || first + 32 > (int)surfaceCurve.size())
    {
        GenRandom::Unit(rng); // keep the draws in step with a chunk that has a curve
        return BiomeId::Plains;
    }
    float m = ChunkMean(surfaceCurve, first);
    float mL = first - 32 >= 0 ? ChunkMean(surfaceCurve, first - 32) : 0.0f;
    float mR = first + 64 <= width && first + 64 <= (int)surfaceCurve.size()
                   ? ChunkMean(surfaceCurve, first + 32)
                   : 0.0f;
    float squares = 0.0f;
    for (int i = 0; i < 32; i++)
    {
        const float d = surfaceCurve[first + i] - m;
        squares += d * d;
    }
    float s = std::sqrt(squares / 31.0f);
    m *= 200.0f;
    mL *= 200.0f;
    mR *= 200.0f;
    s *= 200.0f;

    std::vector<BiomeCandidate> candidates = SurfaceBiomeCandidates(m, mL, mR, s, leftBiome);
    double total = 0.0;
    for (BiomeCandidate& c : candidates)
    {
        if (c.weight <= 0.0) continue;
        if (c.biome == leftBiome) c.weight *= 3.0;
        total += c.weight;
    }
    const double r = GenRandom::Unit(rng) * total;
    double running = 0.0;
    for (const BiomeCandidate& c : candidates)
    {
        if (c.weight <= 0.0) continue;
        running += c.weight;
        if (running >= r) return static_cast<BiomeId>(c.biome);
    }
    return BiomeId::Plains;
}
