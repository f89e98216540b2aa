#include "world/WorldSettings.h"

#include <algorithm>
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
