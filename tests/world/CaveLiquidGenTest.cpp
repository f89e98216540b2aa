// World generation, cave stage and liquid unification: caves keep clear of liquids, pockets and
// veins continue from their neighbours, ores follow their depth tables, and each connected body of
// liquid ends as one liquid.
#include "GenTestKit.h"
#include "world/gen/CaveMasks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// Surface 600, demon line 1550, hell floor 1750 in every column; layer 0 stone where a test
// paints nothing else.
struct CaveWorld : gentest::FlatWorld
{
    CaveWorld() : gentest::FlatWorld(128, 0.5f, 1.0f, 0.5f), masks(128, 2048) {}

    void FillStone(int firstRow, int lastRow)
    {
        for (int y = firstRow; y <= lastRow; y++)
            Paint(0, y, std::string(128, '#'));
    }

    void SetMask(CaveMasks::Kind kind, int x, int y) { masks.Set(kind, x, y); }

    CaveMasks masks;
};
} // namespace

TEST(CaveStage, CavesKeepOneSolidCellFromLiquids)
{
    CaveWorld world;
    world.FillStone(898, 903);
    world.Paint(10, 900, "W"); // water above (10, 901)
    world.Paint(30, 901, "W"); // water to the right of (29, 901) and to the left of (31, 901)
    for (int x : {10, 11, 20, 29, 31})
        world.SetMask(CaveMasks::Air, x, 901);
    world.SetMask(CaveMasks::Pocket, 21, 901); // a pocket to come right of (20, 901)

    world.generator.CarveCaves(world.masks);
    EXPECT_EQ(world.Picture(10, 901, 2), "#.") << "under water stays stone; beside it opens";
    EXPECT_EQ(world.Picture(20, 901, 2), "#W") << "left of a pocket stays stone";
    EXPECT_EQ(world.Picture(29, 901, 3), "#W#") << "both sides of water stay stone";
}

TEST(CaveStage, PocketsAndVeinsContinueFromTheirNeighbours)
{
    CaveWorld world;
    world.FillStone(995, 1105);
    // Upper-left water wins over upper lava: the cells above are looked at from the left.
    world.Paint(39, 1099, "WL");
    world.SetMask(CaveMasks::Pocket, 40, 1100);
    // With nothing above, a pocket continues the liquid on its left.
    world.Paint(59, 1100, "L");
    world.SetMask(CaveMasks::Pocket, 60, 1100);
    // A vein continues the ore above-right, whatever its own row would draw.
    world.generator.layers[0].ids[1000][52] = 14; // Iron_Ore
    world.SetMask(CaveMasks::Ore, 51, 1001);
    world.SetMask(CaveMasks::Ore, 52, 1001);

    world.generator.CarveCaves(world.masks);
    EXPECT_EQ(world.generator.GetId(40, 1100, 0), 11);
    EXPECT_EQ(world.generator.GetId(60, 1100, 0), 12);
    EXPECT_EQ(world.generator.GetId(51, 1001, 0), 14);
    EXPECT_EQ(world.generator.GetId(52, 1001, 0), 14);
}

TEST(CaveStage, PocketLiquidByDepth)
{
    struct Case
    {
        int row;
        double lavaMin, lavaMax; // share of lava among isolated pocket cells
    };
    // Water above the deep-stone top; two lava to one water down to the hell floor; lava under it.
    const Case cases[] = {{900, 0.0, 0.0}, {1100, 0.5, 0.8}, {1760, 1.0, 1.0}};
    for (const Case& c : cases)
    {
        CaveWorld world;
        world.FillStone(c.row - 1, c.row);
        for (int x = 0; x < 128; x += 3) // cells apart, so that none continues another
            world.SetMask(CaveMasks::Pocket, x, c.row);
        world.generator.CarveCaves(world.masks);
        int lava = 0, liquid = 0;
        for (int x = 0; x < 128; x++)
        {
            const uint16_t id = world.generator.GetId(x, c.row, 0);
            lava += id == 12;
            liquid += id == 11 || id == 12;
        }
        ASSERT_EQ(liquid, 43) << "row " << c.row;
        EXPECT_GE(lava / 43.0, c.lavaMin) << "row " << c.row;
        EXPECT_LE(lava / 43.0, c.lavaMax) << "row " << c.row;
    }
}

TEST(CaveStage, PocketsOnlyInTheGroundBelowTheCavesTopAndUnderTheHellFloor)
{
    CaveWorld world;
    // Row 700 is above the caves top; row 1600 is in the hell cavern (between demon line and floor).
    world.Paint(0, 700, "###");
    world.Paint(0, 1600, "...");
    world.SetMask(CaveMasks::Pocket, 1, 700);
    world.SetMask(CaveMasks::Pocket, 1, 1600);
    world.generator.CarveCaves(world.masks);
    EXPECT_EQ(world.Picture(0, 700, 3), "###");
    EXPECT_EQ(world.Picture(0, 1600, 3), "...");
}

TEST(OreTables, OresThatMayStartAVeinAtARow)
{
    gentest::FlatWorld world(64, 0.0f, 0.0f, 0.0f);
    struct Case
    {
        int row;
        std::set<uint16_t> ids;
    };
    const Case cases[] = {
        {500, {13, 14, 15, 16, 17, 20, 21, 23}}, // base table: no sugilite, jade or tourmaline
        {1123, {13, 14, 15, 16, 17, 20, 21, 23}},
        {1124, {24, 25, 26, 27, 28, 31, 32, 34}},         // deep table
        {1250, {24, 25, 26, 27, 28, 30, 31, 32, 34}},     // jade from 1250
        {1400, {24, 25, 26, 27, 28, 30, 31, 32, 33, 34}}, // tourmaline from 1400
        {1549, {24, 25, 26, 27, 28, 30, 31, 32, 33, 34}},
        {1550, {35, 37, 39}}, // demon table, above the sugilite window
        {1560, {35, 37, 39}},
        {1600, {35, 36, 37, 38, 39}},
    };
    for (const Case& c : cases)
    {
        std::set<uint16_t> got;
        for (const OreWeight& w : world.generator.OreWeights(c.row))
        {
            EXPECT_GT(w.weight, 0.0);
            got.insert(w.id);
        }
        EXPECT_EQ(got, c.ids) << "row " << c.row;
        for (int i = 0; i < 50; i++)
            EXPECT_TRUE(c.ids.count(world.generator.ChooseOre(c.row))) << "row " << c.row;
    }
}

namespace
{
struct UnifyCase
{
    std::vector<std::string> before, after;
};
} // namespace

TEST(LiquidUnification, EachConnectedBodyBecomesItsMajorityLiquid)
{
    const UnifyCase cases[] = {
        {{"WWWLLL"}, {"WWWWWW"}}, // a tie gives water
        {{"WWLLL"}, {"LLLLL"}},
        {{"W#L", "#.#"}, {"W#L", "#.#"}},         // apart
        {{"W.", ".L", "LL"}, {"W.", ".L", "LL"}}, // corners do not connect
        {{"W", "L", "L"}, {"L", "L", "L"}},
        {{"LWL", "#W#", "#W#"}, {"WWW", "#W#", "#W#"}},
    };
    for (const UnifyCase& c : cases)
    {
        gentest::FlatWorld world(64, 0.0f, 0.0f, 0.0f);
        for (size_t y = 0; y < c.before.size(); y++)
            world.Paint(0, (int)y, c.before[y]);
        world.generator.UnifyLiquids(world.generator.width, world.generator.height);
        for (size_t y = 0; y < c.after.size(); y++)
            EXPECT_EQ(world.Picture(0, (int)y, (int)c.after[y].size()), c.after[y])
                << c.before[0] << " row " << y;
    }
}

// The cave stage over a real narrow world, checked cell by cell against its rules.
class CaveStageWorld : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        settings = new WorldSettings(gentest::NarrowSettings(768, 2024));
        generator = new WorldGenerator;
        ASSERT_TRUE(generator->Prepare(*settings));
        generator->GenerateBiomes();
        generator->GenerateTerrain();
        terrain = new gentest::LayerCopy(gentest::CopyLayer(*generator, 0));
        generator->GenerateCaves();
    }
    static void TearDownTestSuite()
    {
        delete terrain;
        delete generator;
        delete settings;
    }

    static bool IsLiquid(uint16_t id) { return id == 11 || id == 12; }
    static bool IsOre(uint16_t id) { return id >= 13 && id <= 39; }
    uint16_t At(int x, int y) const { return generator->layers[0].ids[y][x]; }

    static WorldSettings* settings;
    static WorldGenerator* generator;
    static gentest::LayerCopy* terrain; // layer 0 before the cave stage
};
WorldSettings* CaveStageWorld::settings = nullptr;
WorldGenerator* CaveStageWorld::generator = nullptr;
gentest::LayerCopy* CaveStageWorld::terrain = nullptr;

TEST_F(CaveStageWorld, OpenedCavesHaveNoLiquidAboveOrBeside)
{
    int opened = 0;
    for (int y = 0; y < generator->height; y++)
        for (int x = 0; x < generator->width; x++)
        {
            const uint16_t was = terrain->Id(x, y);
            if (!(was >= 3 && was <= 5) || At(x, y) != 0) continue;
            opened++;
            if (y > 0)
            {
                EXPECT_FALSE(IsLiquid(At(x, y - 1))) << x << ", " << y;
            }
            if (x > 0)
            {
                EXPECT_FALSE(IsLiquid(At(x - 1, y))) << x << ", " << y;
            }
            if (x + 1 < generator->width)
            {
                EXPECT_FALSE(IsLiquid(At(x + 1, y))) << x << ", " << y;
            }
        }
    EXPECT_GT(opened, 10000);
}

TEST_F(CaveStageWorld, OresComeFromTheirRowsTableOrContinueAVein)
{
    int started = 0, continued = 0;
    for (int y = 0; y < generator->height; y++)
    {
        std::set<uint16_t> table;
        for (const OreWeight& w : generator->OreWeights(y))
            table.insert(w.id);
        for (int x = 0; x < generator->width; x++)
        {
            const uint16_t id = At(x, y);
            if (!IsOre(id)) continue;
            EXPECT_TRUE(terrain->Id(x, y) >= 3 && terrain->Id(x, y) <= 5) << "ore only replaces stone";
            uint16_t source = 0;
            for (int dx = -1; dx <= 1 && !source && y > 0; dx++)
                if (x + dx >= 0 && x + dx < generator->width && IsOre(At(x + dx, y - 1)))
                    source = At(x + dx, y - 1);
            if (!source && x > 0 && IsOre(At(x - 1, y))) source = At(x - 1, y);
            if (source)
            {
                EXPECT_EQ(id, source) << x << ", " << y;
                continued++;
            }
            else
            {
                EXPECT_TRUE(table.count(id)) << "ore " << id << " at row " << y;
                started++;
            }
        }
    }
    EXPECT_GT(started, 100);
    EXPECT_GT(continued, 100);
}

TEST_F(CaveStageWorld, LayerOneKeepsTheTerrainsWall)
{
    // Caves show the wall behind them: the stage never touches layer 1.
    WorldGenerator wallOnly;
    ASSERT_TRUE(wallOnly.Prepare(*settings));
    wallOnly.GenerateBiomes();
    wallOnly.GenerateTerrain();
    EXPECT_EQ(gentest::CopyLayer(wallOnly, 1).ids, gentest::CopyLayer(*generator, 1).ids);
}
