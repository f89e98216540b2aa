// World settings: size classes, seeds, the column curves and the rows derived from them.
#include "world/WorldSettings.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

namespace
{
std::vector<float> Row(const FastNoise::Generator& noise, int x, int width, float frequency, int32_t seed)
{
    std::vector<float> out(width);
    noise.GenUniformGrid2D(out.data(), x, 0, width, 1, frequency, seed);
    return out;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// The start-window mean exactly as defined: float sum of 200 x value in column order, over 128.
float WindowMean(const std::vector<float>& values, size_t first)
{
    float sum = 0.0f;
    for (size_t k = first; k < first + 128; k++)
        sum += 200.0f * values[k];
    return sum / 128.0f;
}
} // namespace

TEST(WorldSettings, SizeClassSetsTheWorldSize)
{
    struct Case
    {
        int32_t sizeClass;
        int32_t width;
    };
    // Unknown classes keep the size the settings already had.
    const Case cases[] = {{0, 4096}, {1, 8192}, {2, 16384}, {3, 32768}, {7, 8192}, {-1, 8192}};
    for (const Case& c : cases)
    {
        WorldSettings settings;
        settings.sizeClass = c.sizeClass;
        ASSERT_TRUE(settings.Init(1337));
        EXPECT_EQ(settings.width, c.width) << "class " << c.sizeClass;
        EXPECT_EQ(settings.height, 2048) << "class " << c.sizeClass;
        EXPECT_EQ(settings.surfaceCurve.size(), (size_t)c.width);
        EXPECT_EQ(settings.demonCurve.size(), (size_t)c.width);
        EXPECT_EQ(settings.hellCurve.size(), (size_t)c.width);
    }
}

TEST(WorldSettings, SameSeedGivesTheSameCurves)
{
    WorldSettings a, b, other;
    ASSERT_TRUE(a.Init(12345));
    ASSERT_TRUE(b.Init(12345));
    ASSERT_TRUE(other.Init(54321));
    EXPECT_EQ(a.seed, 12345);
    EXPECT_TRUE(SameBits(a.surfaceCurve, b.surfaceCurve));
    EXPECT_TRUE(SameBits(a.demonCurve, b.demonCurve));
    EXPECT_TRUE(SameBits(a.hellCurve, b.hellCurve));
    EXPECT_FALSE(SameBits(a.surfaceCurve, other.surfaceCurve));

    // A second Init on the same object (a world loaded after being created) changes nothing.
    const std::vector<float> before = a.surfaceCurve;
    ASSERT_TRUE(a.Init(12345));
    EXPECT_TRUE(SameBits(a.surfaceCurve, before));
    EXPECT_EQ(a.biomeTable.size(), 11u);
}

TEST(WorldSettings, SeedZeroDrawsARandomSeedThatReloadsTheSameWorld)
{
    WorldSettings first, second;
    ASSERT_TRUE(first.Init(0));
    ASSERT_TRUE(second.Init(0));
    EXPECT_NE(first.seed, 0);
    EXPECT_NE(first.seed, second.seed);

    // The drawn seed is what the header stores; loading with it gives the same curves.
    WorldSettings reloaded;
    ASSERT_TRUE(reloaded.Init((uint32_t)first.seed));
    EXPECT_EQ(reloaded.seed, first.seed);
    EXPECT_TRUE(SameBits(reloaded.surfaceCurve, first.surfaceCurve));
}

TEST(WorldSettings, CurvesComeFromTheTerrainTreeWithTheirOwnSeeds)
{
    // Seeds at the top of the range check that seed + 1 and seed + 2 wrap.
    const uint32_t seeds[] = {1337, (uint32_t)INT_MAX, 0xFFFFFFFFu};
    for (uint32_t s : seeds)
    {
        WorldSettings settings;
        settings.sizeClass = 0;
        ASSERT_TRUE(settings.Init(s));
        const int32_t seed = (int32_t)s;
        const FastNoise::Generator& noise = *settings.terrainCurveNoise;
        const float fs = 0.0015f * 1.2f;
        const int32_t start = WorldSettings::FindSurfaceStartOffset(noise, fs, seed);
        EXPECT_TRUE(SameBits(settings.surfaceCurve, Row(noise, start, 4096, fs, seed))) << s;
        EXPECT_TRUE(SameBits(settings.demonCurve, Row(noise, 0, 4096, 0.015f, (int32_t)(s + 1u)))) << s;
        EXPECT_TRUE(SameBits(settings.hellCurve, Row(noise, 0, 4096, 0.0075f, (int32_t)(s + 2u)))) << s;
    }
}

TEST(WorldSettings, SurfaceStartsAtTheFirstWindowDeepEnough)
{
    const float fs = 0.0015f * 1.2f;
    for (int32_t seed : {1337, 1, 42})
    {
        WorldSettings settings;
        const FastNoise::Generator& noise = *settings.terrainCurveNoise;
        const int32_t start = WorldSettings::FindSurfaceStartOffset(noise, fs, seed);
        ASSERT_GT(start, 0) << seed;

        // Every window before it falls short, measured one window at a time.
        const std::vector<float> values = Row(noise, 0, start + 128, fs, seed);
        for (int32_t o = 0; o < start; o++)
            ASSERT_LT(WindowMean(values, o), 160.0f) << "seed " << seed << " window " << o;
        EXPECT_GE(WindowMean(values, start), 160.0f) << seed;

        // So every world starts under deep sea.
        ASSERT_TRUE(settings.Init((uint32_t)seed));
        float sum = 0.0f;
        for (int x = 0; x < 128; x++)
            sum += 200.0f * settings.surfaceCurve[x];
        EXPECT_GE(sum / 128.0f, 160.0f) << seed;
        if (seed == 1337)
        {
            EXPECT_NEAR(start, 34233, 50);
        }
    }
}

TEST(WorldSettings, SurfaceStartSearchGivesUpAtItsCap)
{
    WorldSettings settings;
    testsupport::CaptureOutput capture;
    const int32_t start =
        WorldSettings::FindSurfaceStartOffset(*settings.terrainCurveNoise, 0.0018f, 1337, 1000);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(capture.Out(), "Surface start not found within 1000 columns, starting at column 0\n");
}

TEST(WorldSettings, DerivedRowsTruncateTowardZero)
{
    WorldSettings settings;
    settings.surfaceCurve = {-0.5f, 0.2501f, 0.0f, -0.0001f, 1.0f};
    settings.demonCurve = {-1.0f, 0.999f};
    settings.hellCurve = {0.5f, -0.0101f};
    struct Case
    {
        int x;
        int surface;
    };
    // Columns outside the world read the nearest edge column.
    const Case cases[] = {{0, 400}, {1, 550}, {2, 500}, {3, 499}, {4, 700}, {-5, 400}, {99, 700}};
    for (const Case& c : cases)
        EXPECT_EQ(settings.GetSurfaceHeight(c.x), c.surface) << "column " << c.x;
    EXPECT_EQ(settings.GetDemonLine(0), 1450);
    EXPECT_EQ(settings.GetDemonLine(1), 1549);
    EXPECT_EQ(settings.GetHellFloor(0), 1750);
    EXPECT_EQ(settings.GetHellFloor(1), 1698);
}
