// World generation, first stages: the random draws every stage uses, the surface biome chooser,
// the biome stage and the terrain of a column.
#include "GenTestKit.h"
#include "world/gen/GenRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>

namespace
{
// An engine that hands out the draws it was given.
struct ScriptedEngine
{
    using result_type = uint32_t;
    std::deque<uint32_t> draws;
    int used = 0;
    uint32_t operator()()
    {
        used++;
        const uint32_t r = draws.front();
        draws.pop_front();
        return r;
    }
};
} // namespace

TEST(GenRandom, DrawsFollowTheirFormulas)
{
    // The first outputs of a default-seeded Mersenne Twister are 3499211612, 581869302,
    // 3890346734 and 3586334585: the real takes 21 bits of the first and all of the second.
    std::mt19937 rng;
    EXPECT_DOUBLE_EQ(GenRandom::Unit(rng), 0.13547700429678045);
    EXPECT_EQ(GenRandom::Int(rng, 0, 5), 5);     // high 32 bits of 3890346734 x 6
    EXPECT_EQ(GenRandom::Int(rng, 10, 109), 93); // 10 + high 32 bits of 3586334585 x 100

    std::mt19937 other;
    EXPECT_DOUBLE_EQ(GenRandom::Real(other, 2.0, 4.0), 2.0 + 2.0 * 0.13547700429678045);
}

TEST(GenRandom, IntegerDrawsAgainOnlyInTheBiasedFewValues)
{
    // Range 3 x 2^30 from INT32_MIN: 2^32 mod range is 2^30. A draw of 4 leaves low bits 0
    // (below it: drawn again); a draw of 1 leaves 3 x 2^30 (kept, high bits 0).
    ScriptedEngine engine{{4, 1}};
    EXPECT_EQ(GenRandom::Int(engine, INT32_MIN, 1073741823), INT32_MIN);
    EXPECT_EQ(engine.used, 2);

    ScriptedEngine single{{0xFFFFFFFFu}};
    EXPECT_EQ(GenRandom::Int(single, 7, 7), 7);
    EXPECT_EQ(single.used, 1); // a one-value range still takes its draw

    // The extremes of a real stay inside [0, 1).
    ScriptedEngine lowest{{0u, 0u}};
    EXPECT_EQ(GenRandom::Unit(lowest), 0.0);
    ScriptedEngine highest{{0xFFFFFFFFu, 0xFFFFFFFFu}};
    EXPECT_LT(GenRandom::Unit(highest), 1.0);
}

TEST(SurfaceBiome, CandidatesByMeanAndNeighbours)
{
    WorldSettings settings;
    ASSERT_TRUE(settings.Init(1337));
    struct Case
    {
        float m, mL, mR, s;
        int32_t left;
        std::vector<BiomeCandidate> expected;
    };
    const Case cases[] = {
        {-110.0f, 0, 0, 0, 17, {{2, 1.0}}},
        {-109.9f, 0, 0, 0, 17, {{3, 1.0}}},
        {-70.0f, 0, 0, 0, 17, {{3, 1.0}}},
        {20.0f, 0, 0, 0, 17, {{9, 1.0}, {10, 0.5}}},
        {80.0f, 0, 0, 0, 17, {{11, 1.0}, {10, 0.5}}},
        {119.9f, 0, 0, 0, 17, {{11, 1.0}, {10, 0.5}}},
        {120.0f, 0, 0, 0, 17, {{12, 1.0}}},
        // Flat ground beside a sea chunk, on either side.
        {0.0f, 0, 25.0f, 0, 17, {{8, 2.0}, {7, 0.5}, {6, 0.2}}},
        {-69.9f, 20.0f, 0, 10.0f, 17, {{8, 2.0}, {7, 0.5}, {6, 0.2}}},
        // Beside a mountain chunk; fewer hills and plains after a forest.
        {0.0f, -70.0f, 0, 0, 17, {{4, 1.0}, {5, 1.0}, {6, 1.0}, {7, 0.5}}},
        {0.0f, 0, -80.0f, 0, 5, {{4, 0.5}, {5, 1.0}, {6, 0.5}, {7, 0.1}}},
        // Smooth or rough low land.
        {10.0f, 0, 0, 3.99f, 17, {{7, 1.0}, {6, 1.0}, {5, 1.0}}},
        {10.0f, 0, 0, 4.0f, 17, {{5, 1.0}, {4, 1.0}}},
    };
    for (const Case& c : cases)
    {
        const auto got = settings.SurfaceBiomeCandidates(c.m, c.mL, c.mR, c.s, c.left);
        ASSERT_EQ(got.size(), c.expected.size()) << "m " << c.m << " mL " << c.mL << " mR " << c.mR;
        for (size_t i = 0; i < got.size(); i++)
        {
            EXPECT_EQ(got[i].biome, c.expected[i].biome) << "m " << c.m << " entry " << i;
            EXPECT_DOUBLE_EQ(got[i].weight, c.expected[i].weight) << "m " << c.m << " entry " << i;
        }
    }
}

TEST(SurfaceBiome, TheLeftBiomeIsThreeTimesAsLikely)
{
    // A flat, smooth chunk with no sea or mountain beside it: sand flats, plains or forest.
    WorldSettings settings = gentest::NarrowSettings(256, 1337);
    gentest::FlattenCurves(settings, 0.0f, 0.0f, 0.0f);
    std::mt19937 rng(7);
    const int draws = 6000;
    for (int32_t left : {17, 5, 6})
    {
        std::map<int, int> counts;
        for (int i = 0; i < draws; i++)
            counts[(int)settings.ChooseSurfaceBiome(rng, 3, left)]++;
        EXPECT_EQ(counts.size(), 3u);
        for (int biome : {5, 6, 7})
        {
            // Weights 1, 1, 1, with the left biome's tripled: 3/5 for it, 1/5 for each other.
            const double expected = left == 17 ? 1.0 / 3.0 : (biome == left ? 0.6 : 0.2);
            EXPECT_NEAR(counts[biome] / (double)draws, expected, 0.03)
                << "left " << left << " biome " << biome;
        }
    }
}

TEST(SurfaceBiome, TheLastChunkColumnHasNoRightNeighbour)
{
    // Columns past the world's width are sea, but the last chunk must not see them.
    WorldSettings settings = gentest::NarrowSettings(128, 1337);
    gentest::FlattenCurves(settings, 0.0f, 0.0f, 0.0f);
    settings.surfaceCurve.resize(256, 0.5f);
    std::mt19937 rng(3);
    for (int i = 0; i < 200; i++)
    {
        const BiomeId last = settings.ChooseSurfaceBiome(rng, 3, 17);
        EXPECT_TRUE(last == BiomeId::SandFlats || last == BiomeId::Plains || last == BiomeId::Forest)
            << (int)last;
        // One chunk further in, the sea is a neighbour and beaches appear.
    }
    std::map<int, int> inner;
    for (int i = 0; i < 200; i++)
        inner[(int)settings.ChooseSurfaceBiome(rng, 2, 17)]++;
    EXPECT_EQ(inner.count(8), 0u) << "chunk 2's right neighbour is chunk 3, which is flat";
}

TEST(BiomeStage, BandsAndBiomesByChunkRow)
{
    WorldSettings settings = gentest::NarrowSettings(1024, 4242);
    WorldGenerator generator;
    ASSERT_TRUE(generator.Prepare(settings));
    generator.GenerateBiomes();
    ASSERT_EQ(generator.chunkInfo.size(), 64u);
    for (int c = 0; c < 32; c++)
    {
        const int32_t surface = generator.chunkInfo[7][c].biome;
        EXPECT_TRUE(surface >= 2 && surface <= 12) << surface;
        for (int r = 0; r < 64; r++)
        {
            const ChunkGenInfo info = generator.chunkInfo[r][c];
            const ChunkGenInfo expected = r <= 6    ? ChunkGenInfo{0, 0}
                                          : r <= 25 ? ChunkGenInfo{1, surface}
                                          : r <= 31 ? ChunkGenInfo{2, 13}
                                          : r <= 49 ? ChunkGenInfo{3, 14}
                                                    : ChunkGenInfo{4, 15};
            EXPECT_EQ(info.depthBand, expected.depthBand) << "chunk " << c << ", " << r;
            EXPECT_EQ(info.biome, expected.biome) << "chunk " << c << ", " << r;
        }
    }
    // Every world starts under a deep sea.
    EXPECT_EQ(generator.chunkInfo[7][0].biome, 12);
}

namespace
{
// Strata values that make a column's bands easy to read: n[i] >= 1 (stone-class, or the deeper
// stone) from index 100 on and at index 1, below 1 elsewhere.
std::vector<float> StepStrata()
{
    std::vector<float> n(2048, 0.0f);
    for (int i = 100; i < 2048; i++)
        n[i] = 2.0f;
    n[1] = 2.0f;
    return n;
}

struct Band
{
    int first, last; // rows, both included
    char main, wall;
};

void ExpectColumn(const gentest::FlatWorld& world, int x, const std::vector<Band>& bands)
{
    for (const Band& band : bands)
        for (int y = band.first; y <= band.last; y++)
        {
            EXPECT_EQ(world.generator.GetId(x, y, 0), gentest::FlatWorld::IdOf(band.main)) << "row " << y;
            EXPECT_EQ(world.generator.GetId(x, y, 1), gentest::FlatWorld::IdOf(band.wall)) << "row " << y;
            EXPECT_EQ(world.generator.GetData(x, y, 0), 0);
        }
}
} // namespace

TEST(TerrainStage, ColumnProfileFromTheSkyToTheHellFloor)
{
    // Surface at 600 (below the sea level 520), demon line at 1550, hell floor at 1750.
    gentest::FlatWorld world(64, 0.5f, 1.0f, 0.5f, 5);
    const std::vector<float> n = StepStrata();
    world.generator.FillTerrainColumn(0, n.data(), 1);
    ExpectColumn(world, 0,
                 {{0, 519, '.', '.'},
                  {520, 599, 'W', '.'},   // sea over the low ground
                  {600, 600, 'G', 'G'},   // grass on the first ground row
                  {601, 601, '#', '#'},   // n[1] >= 1: stone-class
                  {602, 699, 'd', 'd'},   // dirt while n < 1
                  {700, 1024, '#', '#'},  // stone down to the deep-stone top
                  {1025, 1025, 'D', 'D'}, // n[1025 - 1024] >= 1
                  {1026, 1123, '#', '#'}, // n[2..99] < 1
                  {1124, 1400, 'D', 'D'}, // n[100..] >= 1; at 1400 the demon test reads n[0] < 1
                  {1401, 1401, 'X', 'X'}, // n[1] >= 1: demon stone
                  {1402, 1499, 'D', 'D'},
                  {1500, 1549, 'X', 'X'},
                  {1550, 1704, '.', '.'},   // the hell cavern
                  {1705, 1749, 'L', '.'},   // its lava lake
                  {1750, 2047, 'X', 'X'}}); // the hell floor
}

TEST(TerrainStage, SurfaceBlocksFollowTheBiome)
{
    const std::vector<float> n = StepStrata();
    // Sea and sandy biomes turn dirt-class cells to sand.
    {
        gentest::FlatWorld world(64, 0.5f, 1.0f, 0.5f, 9);
        world.generator.FillTerrainColumn(0, n.data(), 1);
        ExpectColumn(
            world, 0,
            {{520, 599, 'W', '.'}, {600, 600, 'S', 'S'}, {601, 601, '#', '#'}, {602, 699, 'S', 'S'}});
    }
    // Snowy peaks: stone, with a two-cell snow cap (layer 0 only) over the first ground cell.
    {
        gentest::FlatWorld world(64, 0.5f, 1.0f, 0.5f, 2);
        world.generator.FillTerrainColumn(0, n.data(), 1);
        ExpectColumn(world, 0, {{520, 597, 'W', '.'}, {598, 599, 'N', '.'}, {600, 699, '#', '#'}});
    }
    // A strata value of 1 or more on the surface row gives stone instead of grass.
    {
        gentest::FlatWorld world(64, -0.5f, 1.0f, 0.5f, 5);
        std::vector<float> stony = n;
        stony[0] = 1.0f;
        world.generator.FillTerrainColumn(0, stony.data(), 1);
        // n[0] is also what rows 1400 (demon stone) and, only past the deep-stone top, 1024 read.
        ExpectColumn(world, 0,
                     {{0, 399, '.', '.'},
                      {400, 401, '#', '#'},
                      {402, 499, 'd', 'd'},
                      {1024, 1024, '#', '#'},
                      {1025, 1025, 'D', 'D'},
                      {1400, 1401, 'X', 'X'}});
    }
    // High ground stands in the air, with no sea above it.
    {
        gentest::FlatWorld world(64, -0.5f, 1.0f, 0.5f, 5);
        world.generator.FillTerrainColumn(0, n.data(), 1);
        ExpectColumn(world, 0, {{0, 399, '.', '.'}, {400, 400, 'G', 'G'}});
    }
}

TEST(TerrainStage, WholeStageMatchesColumnByColumnFill)
{
    // The stage samples strata for blocks of columns on several threads; each column must get
    // exactly what a one-column grid of the strata noise gives.
    WorldSettings settings = gentest::NarrowSettings(192, 77);
    WorldGenerator stage, single;
    stage.threads = 3;
    ASSERT_TRUE(stage.Prepare(settings));
    ASSERT_TRUE(single.Prepare(settings));
    stage.GenerateBiomes();
    single.GenerateBiomes();
    stage.GenerateTerrain();
    std::vector<float> n(2048);
    for (int x = 0; x < 192; x++)
    {
        settings.strataNoise->GenUniformGrid2D(n.data(), x, -100, 1, 2048, 0.02f, settings.seed);
        single.FillTerrainColumn(x, n.data(), 1);
    }
    EXPECT_EQ(gentest::GridHash(stage), gentest::GridHash(single));
}
