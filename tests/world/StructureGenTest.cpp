// World generation, structures: the grid stamp and the stations it makes, where the spawn camp
// goes, mines and the sea complex growing from their first piece, warps and their numbers, trees by
// biome, hell chains on dry floor only, the castle and the sky island, and a seed giving the same
// structures every time.
#include "GenTestKit.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "world/StructureTemplate.h"
#include "world/blocks/BlockId.h"
#include "world/gen/GenRandom.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;

namespace
{
// Whether every layer-0 record of a template is in the grid as if it had just been stamped with
// its anchor on (x, y); with `airToo` false, only the records that are not Air (later stages may
// fill what a template carved).
testing::AssertionResult Stamped(const WorldGenerator& g, const std::string& name, int x, int y,
                                 bool airToo = true)
{
    CaptureOutput quiet;
    const std::optional<StructureTemplate> t = StructureTemplate::Load(name);
    if (!t) return testing::AssertionFailure() << name << " cannot be read";
    const std::optional<StructurePlacement> p = StructurePlacement::Fit(*t, x, y, g.width, g.height);
    if (!p) return testing::AssertionFailure() << name << " does not fit at " << x << ", " << y;
    for (const StructureTemplate::BlockCell& b : t->layers[0])
    {
        const std::optional<StructureCell> c = p->CellOf(b.x, b.y);
        if (!c || (!airToo && b.id == BlockId::Air)) continue;
        if (g.GetId(c->x, c->y, 0) != b.id || g.GetData(c->x, c->y, 0) != b.data)
            return testing::AssertionFailure() << name << " at " << x << ", " << y << " differs at " << c->x
                                               << ", " << c->y << ": " << g.GetId(c->x, c->y, 0);
    }
    return testing::AssertionSuccess();
}

bool StampedAny(const WorldGenerator& g, const std::vector<std::string>& names, int x, int y)
{
    for (const std::string& name : names)
        if (Stamped(g, name, x, y)) return true;
    return false;
}

// A flat world whose surface chunks get the biomes listed (the rest `fill`), with one ground row
// of `ground` at `groundRow` and a store for the stations.
struct StructureWorld : gentest::FlatWorld
{
    StructureWorld(int width, const std::map<int, BiomeId>& biomes, BiomeId fill = BiomeId::Hills,
                   float hell = 0.0f)
        : gentest::FlatWorld(width, 0.0f, 0.0f, hell, static_cast<int32_t>(fill))
    {
        for (const auto& [chunk, biome] : biomes)
            for (int row = 7; row <= 25; row++)
                generator.chunkInfo[row][chunk].biome = static_cast<int32_t>(biome);
        generator.interactables = &store;
    }

    void Ground(int row, char block, int from = 0, int to = -1)
    {
        if (to < 0) to = generator.width;
        Paint(from, row, std::string(to - from, block));
    }

    template <class T> T* Find(int x, int y) { return store.FindAs<T>(x, y); }

    InteractableStore store{testsupport::Services()};
};

} // namespace

TEST(StructureGen, TheSpawnCampGoesBesideTheFirstForestedPlains)
{
    TempWorkDir dir;
    using B = BiomeId;
    struct Case
    {
        const char* why;
        std::map<int, BiomeId> biomes;
        int clearColumn; // a column made all air, or -1
        int waterColumn; // a column with water over its ground, or -1
        int x, y;        // the spawn cell
    };
    const Case cases[] = {
        {"no plains beside a forest: the middle column + 2", {{3, B::Plains}}, -1, -1, 258, 300},
        {"forest on the left: the plains' first column", {{5, B::Forest}, {6, B::Plains}}, -1, -1, 192, 300},
        {"forest only on the right: five columns left", {{6, B::Plains}, {7, B::Forest}}, -1, -1, 187, 300},
        {"the first such chunk wins",
         {{2, B::Plains}, {3, B::Forest}, {8, B::Forest}, {9, B::Plains}},
         -1,
         -1,
         59,
         300},
        {"a column without ground is passed over", {{5, B::Forest}, {6, B::Plains}}, 192, -1, 193, 300},
        {"water counts as ground", {{5, B::Forest}, {6, B::Plains}}, -1, 192, 192, 290},
    };
    for (const Case& c : cases)
    {
        StructureWorld world(512, c.biomes);
        world.Ground(300, 'G');
        if (c.clearColumn >= 0) world.Paint(c.clearColumn, 300, ".");
        if (c.waterColumn >= 0)
            for (int y = 290; y < 300; y++)
                world.Paint(c.waterColumn, y, "W");
        CaptureOutput out;
        world.generator.PlaceSpawn();
        EXPECT_EQ(out.Out(), "") << c.why;
        EXPECT_EQ(world.generator.spawnPoint, sf::Vector2f(c.x + 2.5f, -(c.y - 2.5f))) << c.why;
        EXPECT_TRUE(Stamped(world.generator, "Spawn/Spawn", c.x, c.y)) << c.why;
        EXPECT_TRUE(world.store.Stations().empty()) << c.why;
    }
}

// The first row of column x that is neither air nor water.
int GroundTop(const WorldGenerator& g, int x)
{
    for (int y = 0; y < g.height; y++)
        if (g.GetId(x, y, 0) != BlockId::Air && g.GetId(x, y, 0) != BlockId::Water) return y;
    return g.height;
}

// Walks a player two cells tall from the spawn column `steps` columns towards `side`, standing on
// row `ground`: it walks on or drops down where its body fits, and climbs a one-cell step only
// with a third free cell above it and above where it stands (room to jump). Returns how far it
// got; `roofedStep` is set when it had to climb while something hung over its jump.
int WalkOut(const WorldGenerator& g, int x, int ground, int side, int steps, bool& roofedStep)
{
    const auto open = [&g](int cx, int cy)
    { return g.GetId(cx, cy, 0) == BlockId::Air || g.GetId(cx, cy, 0) == BlockId::Water; };
    const auto sky = [&](int cx, int cy)
    {
        for (int y = cy; y >= 0; y--)
            if (!open(cx, y)) return false;
        return true;
    };
    for (int i = 0; i < steps; i++)
    {
        const int next = x + side;
        if (open(next, ground - 1) && open(next, ground - 2))
        {
            while (open(next, ground))
                ground++;
        }
        else if (!open(next, ground - 1) && open(next, ground - 2) && open(next, ground - 3) &&
                 open(x, ground - 3))
        {
            if (!sky(x, ground - 3) || !sky(next, ground - 3)) roofedStep = true;
            ground--;
        }
        else
            return i;
        x = next;
    }
    return steps;
}

TEST(StructureGen, ThePlayerCanWalkOutOfTheSpawnCampOnBothSides)
{
    TempWorkDir dir;
    // The camp lands on (192, 300) and spans columns 188 to 201; its floor is row 300.
    constexpr int kLeft = 188, kRight = 201, kFloor = 300;
    struct Case
    {
        const char* why;
        std::vector<std::tuple<int, int, int, int>> ground; // columns [from, to), rows [top, bottom)
    };
    const Case cases[] = {
        {"flat ground", {}},
        {"a ten-cell cliff on the left", {{150, 188, 290, kFloor}}},
        {"a wall on the right", {{202, 260, 296, kFloor}}},
        {"a low ledge over the way out", {{202, 212, 297, 298}}},
        {"higher ground on both sides", {{100, 188, 270, kFloor}, {202, 300, 297, kFloor}}},
        {"a pit beside the camp", {{202, 206, kFloor, kFloor + 1}}},
    };
    for (const Case& c : cases)
    {
        StructureWorld world(512, {{5, BiomeId::Forest}, {6, BiomeId::Plains}});
        world.Ground(kFloor, 'G');
        world.Ground(kFloor + 1, 'd');
        for (const auto& [from, to, top, bottom] : c.ground)
            for (int y = top; y < bottom; y++)
                world.Paint(from, y, std::string(to - from, top == kFloor ? '.' : 'd'));
        const std::vector<int> before = [&]
        {
            std::vector<int> tops;
            for (int x = 0; x < 512; x++)
                tops.push_back(GroundTop(world.generator, x));
            return tops;
        }();
        world.generator.PlaceSpawn();
        const WorldGenerator& g = world.generator;
        ASSERT_EQ(g.spawnPoint, sf::Vector2f(192 + 2.5f, -(kFloor - 2.5f))) << c.why;

        for (const int side : {-1, 1})
        {
            bool roofedStep = false;
            EXPECT_EQ(WalkOut(g, 194, kFloor, side, 80, roofedStep), 80) << c.why << ", side " << side;
            EXPECT_FALSE(roofedStep) << c.why << ", side " << side;
        }
        // The camp's floor stays, and the ground far from it is left as it was.
        for (int x = kLeft; x <= kRight; x++)
            EXPECT_EQ(g.GetId(x, kFloor, 0), BlockId::Oak_Planks) << c.why << ": column " << x;
        for (int x : {60, 400})
            EXPECT_EQ(GroundTop(g, x), before[x]) << c.why << ": column " << x;
    }
}

TEST(StructureGen, TheBonusChestComesOnlyWithItsFlag)
{
    TempWorkDir dir;
    for (uint8_t bonus : {0, 1})
    {
        StructureWorld world(512, {{5, BiomeId::Forest}, {6, BiomeId::Plains}});
        world.settings.bonusChest = bonus;
        world.Ground(300, 'G');
        world.generator.PlaceSpawn();
        EXPECT_TRUE(Stamped(world.generator, bonus ? "Spawn/SpawnChest" : "Spawn/Spawn", 192, 300));
        // The chest stands at template cell (12, 6), anchor (4, 7).
        const Chest* chest = world.Find<Chest>(192 + 8, 300 - 1);
        ASSERT_EQ(chest != nullptr, bonus == 1);
        EXPECT_EQ(world.store.Stations().size(), bonus ? 1u : 0u);
        if (!chest) continue;
        ASSERT_EQ(chest->slots.Size(), 36u);
        // Entries of chance 100 always go in.
        ASSERT_FALSE(chest->slots.items[0].Empty());
        EXPECT_EQ(chest->slots.items[0].Name(), "Wood_Sword");
        ASSERT_FALSE(chest->slots.items[3].Empty());
        EXPECT_EQ(chest->slots.items[3].count, 16);
    }
}

TEST(StructureGen, GridStampReplacesCellsAndRollsChestsFromTheGenerator)
{
    TempWorkDir dir(false);
    StructureTemplate t;
    t.anchorX = 2;
    t.anchorY = 1;
    t.sizeX = 4;
    t.sizeY = 3;
    t.layers[0] = {{0, 0, BlockId::Stone, 2}, {1, 0, BlockId::Air, 0}};
    t.layers[2] = {{3, 2, BlockId::Torch, 1}};
    StructureTemplate::Chest loot{1, 1, {}};
    const float chances[] = {50, 50, 0, 100, 50, 10, 50, 90, 50, 30};
    for (float chance : chances)
        loot.entries.push_back({"Shell", 2, chance});
    loot.entries.push_back({"No_Such_Item", 1, 100});
    loot.entries.push_back({"Shell", 0, 100});
    t.chests = {loot};
    t.warps = {{2, 2, "Ruin"}};
    t.itemDroppers = {{0, 2, "Shell", 3}};
    std::filesystem::create_directories("Assets/Structures/Test");
    ASSERT_TRUE(t.Write("Assets/Structures/Test/Vault.bin"));

    StructureWorld world(512, {});
    world.Ground(100, '#');
    std::mt19937 expectedRng = world.generator.rng;
    std::vector<bool> filled;
    for (size_t i = 0; i < loot.entries.size(); i++)
        filled.push_back(loot.entries[i].chance >= GenRandom::Int(expectedRng, 0, 100));

    CaptureOutput out;
    ASSERT_TRUE(world.generator.PlaceStructure(50, 101, "Test/Vault"));
    EXPECT_EQ(out.Out(), "");
    // Template cell (px, py) lands on (48 + px, 100 + py); an Air record carves.
    EXPECT_EQ(world.generator.GetId(48, 100, 0), BlockId::Stone);
    EXPECT_EQ(world.generator.GetData(48, 100, 0), 2);
    EXPECT_EQ(world.generator.GetId(49, 100, 0), BlockId::Air);
    EXPECT_EQ(world.generator.GetId(50, 100, 0), BlockId::Stone);
    EXPECT_EQ(world.generator.GetId(51, 102, 2), BlockId::Torch);
    EXPECT_EQ(world.generator.GetData(51, 102, 2), 1);
    EXPECT_TRUE(world.generator.rng == expectedRng) << "one U[0, 100] roll per entry";

    const Chest* chest = world.Find<Chest>(49, 101);
    ASSERT_NE(chest, nullptr);
    for (size_t i = 0; i < 36; i++)
    {
        const bool expected = i < 10 && filled[i];
        EXPECT_EQ(!chest->slots.items[i].Empty(), expected) << i;
    }
    const Warp* warp = world.Find<Warp>(50, 102);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->name, "Ruin");
    EXPECT_EQ(warp->cell, (StationCell{50, 102}));
    EXPECT_TRUE(warp->placed);
    EXPECT_FALSE(warp->discover);
    ASSERT_NE(world.Find<ItemDropper>(48, 102), nullptr);
    EXPECT_EQ(world.Find<ItemDropper>(48, 102)->amount, 3);

    // Without a store the chests are still rolled: a world does not depend on who keeps them.
    StructureWorld bare(512, {});
    bare.generator.interactables = nullptr;
    bare.generator.PlaceStructure(50, 101, "Test/Vault");
    EXPECT_TRUE(bare.generator.rng == world.generator.rng);

    // A template that does not fit places nothing and rolls nothing.
    struct Case
    {
        int x, y;
        bool fits;
    };
    const Case cases[] = {{510, 101, true}, {511, 101, false}, {1, 101, false},
                          {50, 0, false},   {50, 2046, true},  {50, 2047, false}};
    for (const Case& c : cases)
    {
        StructureWorld fresh(512, {});
        const std::mt19937 before = fresh.generator.rng;
        CaptureOutput message;
        EXPECT_EQ(fresh.generator.PlaceStructure(c.x, c.y, "Test/Vault"), c.fits) << c.x << ", " << c.y;
        EXPECT_EQ(message.Out(), c.fits ? "" : "echec layer : 0\n") << c.x << ", " << c.y;
        EXPECT_EQ(fresh.store.Stations().empty(), !c.fits) << c.x << ", " << c.y;
        if (!c.fits)
        {
            EXPECT_TRUE(fresh.generator.rng == before);
        }
    }

    // A missing template says so at every stamp.
    CaptureOutput missing;
    EXPECT_FALSE(world.generator.PlaceStructure(50, 101, "Test/Nothing"));
    EXPECT_FALSE(world.generator.PlaceStructure(60, 101, "Test/Nothing"));
    const std::string line = "Failed to open Structure file at: \"Assets/Structures/Test/Nothing.bin\"\n";
    EXPECT_EQ(missing.Out(), line + line);
}

TEST(StructureGen, WarpsAreNumberedByStepFromZero)
{
    TempWorkDir dir;
    StructureWorld world(4096, {});
    world.Ground(300, 'G');
    world.Ground(1800, 'X');

    std::mt19937 rng = world.generator.rng;
    std::vector<int> surface, hell;
    for (int x = 800 + GenRandom::Int(rng, 0, 400); x < 4096; x += 800 + GenRandom::Int(rng, 0, 400))
        surface.push_back(x);
    for (int x = 500 + GenRandom::Int(rng, 0, 200); x < 4096; x += 800 + GenRandom::Int(rng, 0, 400))
        hell.push_back(x);
    ASSERT_GE(surface.size(), 3u);
    ASSERT_GE(hell.size(), 3u);

    // Water over the first surface warp's ground; nothing at all in the second's column; demon stone
    // under stone (no air above) over the second hell warp's floor.
    for (int y = 290; y < 300; y++)
        world.Paint(surface[0], y, "W");
    for (int y = 0; y < 2048; y++)
        world.Paint(surface[1], y, ".");
    world.Paint(hell[1], 1780, "#");
    world.Paint(hell[1], 1781, "X");

    world.generator.PlaceWarps();
    EXPECT_TRUE(world.generator.rng == rng);
    std::set<std::string> seen;
    auto check = [&](const std::vector<int>& columns, const char* prefix)
    {
        for (size_t n = 0; n < columns.size(); n++)
        {
            const std::string name = prefix + std::to_string(n);
            const int row = prefix[0] == 's' ? 300 : 1800;
            const Warp* warp = world.Find<Warp>(columns[n], row);
            if (prefix[0] == 's' && n == 1)
            {
                EXPECT_EQ(warp, nullptr);
                continue;
            }
            ASSERT_NE(warp, nullptr) << name;
            EXPECT_EQ(warp->name, name);
            EXPECT_EQ(warp->cell, (StationCell{columns[n], row}));
            EXPECT_TRUE(warp->placed);
            EXPECT_FALSE(warp->discover);
            EXPECT_EQ(world.generator.GetId(columns[n], row, 0), BlockId::Warp) << name;
            seen.insert(name);
        }
    };
    check(surface, "surface ");
    check(hell, "Hell ");
    EXPECT_EQ(seen.size(), surface.size() - 1 + hell.size());
    EXPECT_EQ(world.store.Stations().size(), seen.size());
}

TEST(StructureGen, TreesGrowOnlyWhereTheirBiomeAllows)
{
    TempWorkDir dir;
    using B = BiomeId;
    // Chunk: biome, its ground block. The edge chunks have no room for a whole tree: they stay hills.
    const std::map<int, std::pair<BiomeId, char>> chunks = {
        {0, {B::Hills, 'G'}},     {1, {B::Forest, 'G'}},      {2, {B::Plains, 'G'}},
        {3, {B::Mountains, 'N'}}, {4, {B::SnowyPeaks, 'N'}},  {5, {B::Beach, 'S'}},
        {6, {B::Ocean, 'S'}},     {7, {B::Forest, 'G'}},      {8, {B::Hills, 'G'}},
        {9, {B::Mountains, 'G'}}, {10, {B::SnowyPeaks, 'S'}}, {11, {B::Beach, 'S'}},
        {12, {B::Forest, 'd'}},   {13, {B::SandFlats, 'S'}},  {14, {B::Beach, 'N'}},
        {15, {B::Hills, 'G'}},
    };
    std::map<int, BiomeId> biomes;
    for (const auto& [c, b] : chunks)
        biomes[c] = b.first;
    StructureWorld world(512, biomes);
    for (const auto& [c, b] : chunks)
        world.Ground(300, b.second, 32 * c, 32 * (c + 1));
    // In the second forest, water over the grass of candidate column 3 (x = 7 * 32 + 17).
    world.Paint(241, 299, "W");

    CaptureOutput out;
    world.generator.PlaceTrees();
    EXPECT_EQ(out.Out(), "");

    const std::map<BiomeId, uint16_t> trunkOf = {{B::Forest, BlockId::OakTrunk},
                                                 {B::Mountains, BlockId::SpruceTrunk},
                                                 {B::SnowyPeaks, BlockId::SnowySpruceTrunk},
                                                 {B::Beach, BlockId::PalmTrunk}};
    const std::set<uint16_t> trunks = {BlockId::OakTrunk, BlockId::SpruceTrunk, BlockId::SnowySpruceTrunk,
                                       BlockId::PalmTrunk};
    std::map<int, int> roots; // per chunk
    for (int y = 0; y < 2048; y++)
        for (int x = 0; x < 512; x++)
        {
            if (!trunks.count(world.generator.GetId(x, y, 0)) || world.generator.GetData(x, y, 0) != 0)
                continue;
            // A tree's root: on the ground, in a candidate column of a chunk that takes its kind.
            const int c = x / 32;
            EXPECT_EQ(y, 299) << x;
            EXPECT_EQ((x % 32 - 2) % 5, 0) << x;
            const auto kind = trunkOf.find(chunks.at(c).first);
            ASSERT_NE(kind, trunkOf.end()) << "a tree in chunk " << c;
            EXPECT_EQ(world.generator.GetId(x, y, 0), kind->second) << "chunk " << c;
            roots[c]++;
        }
    EXPECT_EQ(roots[1], 6) << "six oaks in a forest";
    EXPECT_EQ(roots[7], 5) << "water over the grass keeps a tree away";
    EXPECT_EQ(roots[12], 0) << "oaks need grass";
    // Spruces and palms take grass, sand or snow, in two wooded chunks in three.
    int wooded = 0;
    for (int c : {3, 4, 5, 9, 10, 11, 14})
    {
        EXPECT_TRUE(roots[c] == 0 || roots[c] == 6) << c;
        wooded += roots[c] == 6;
    }
    EXPECT_GT(wooded, 0);
}

TEST(StructureGen, AMineGrowsDownFromItsWellInStepsOfEleven)
{
    TempWorkDir dir;
    // The surface curve of -1 puts the surface on row 300 everywhere.
    StructureWorld world(512, {{3, BiomeId::Mountains}});
    world.settings.surfaceCurve.assign(512, -1.0f);
    world.generator.Prepare(world.settings);
    for (int row = 7; row <= 25; row++)
        for (ChunkGenInfo& info : world.generator.chunkInfo[row])
            info.biome = static_cast<int32_t>(BiomeId::Hills);
    world.generator.chunkInfo[7][3].biome = static_cast<int32_t>(BiomeId::Mountains);
    for (int y = 300; y < 1500; y++)
        world.Ground(y, '#');

    CaptureOutput out;
    world.generator.PlaceMineShafts();
    EXPECT_EQ(out.Out(), "");
    const int x = 3 * 32 + 16;
    EXPECT_TRUE(Stamped(world.generator, "MineShaft/Mine_Entrance", x, 299));
    EXPECT_TRUE(Stamped(world.generator, "MineShaft/Mine_Well", x, 310));
    // A small mine always grows a piece under its well, a shaft of type 1 or 6.
    EXPECT_TRUE(StampedAny(world.generator,
                           {"MineShaft/Mine_Part1_0", "MineShaft/Mine_Part1_1", "MineShaft/Mine_Part6_0",
                            "MineShaft/Mine_Part6_1"},
                           x, 321));
    // Nothing of it reaches into the other chunks' ground above the mine's first gallery.
    for (int y = 300; y < 310; y++)
        for (int column = 0; column < 512; column++)
        {
            if (column >= 96 && column < 128) continue;
            ASSERT_EQ(world.generator.GetId(column, y, 0), BlockId::Stone) << column << ", " << y;
        }
}

TEST(StructureGen, TheSeaComplexGoesUnderTheFirstAbyssAndRuinsUnderTheOthers)
{
    TempWorkDir dir;
    using B = BiomeId;
    StructureWorld world(512, {});
    // The deepest surface of the first run of abyss chunks (0 to 3) is in chunk 2.
    world.settings.surfaceCurve.assign(512, 0.0f);
    world.settings.surfaceCurve[70] = 0.5f;
    world.generator.Prepare(world.settings);
    const std::map<int, BiomeId> biomes = {{0, B::Abyss}, {1, B::Abyss}, {2, B::Abyss}, {3, B::Abyss},
                                           {4, B::Ocean}, {5, B::Ocean}, {6, B::Abyss}};
    for (int c = 0; c < 16; c++)
        world.generator.chunkInfo[7][c].biome =
            static_cast<int32_t>(biomes.count(c) ? biomes.at(c) : B::Hills);
    world.Ground(800, 'S');
    for (int y = 801; y < 1400; y++)
        world.Ground(y, '#');

    CaptureOutput out;
    world.generator.PlaceSeaStructures();
    EXPECT_EQ(out.Out(), "");
    EXPECT_TRUE(Stamped(world.generator, "Marine/Marine_Entry", 80, 799));
    // The entrance's first piece down is always placed.
    EXPECT_TRUE(StampedAny(world.generator, {"Marine/Marine_1", "Marine/Marine_Boss"}, 80, 820));
    const std::vector<std::string> ruins = {"Marine/MarineStructs_0", "Marine/MarineStructs_1"};
    for (int c : {1, 3, 6})
        EXPECT_TRUE(StampedAny(world.generator, ruins, 32 * c + 16, 799)) << "chunk " << c;
    for (int c : {0, 2, 4, 5, 7})
        EXPECT_FALSE(StampedAny(world.generator, ruins, 32 * c + 16, 799)) << "chunk " << c;
}

TEST(StructureGen, HellChainsStandOnlyOnDryFloor)
{
    TempWorkDir dir;
    const std::vector<std::string> pieces = {"Hell/Hell_0", "Hell/Hell_1", "Hell/Hell_2"};
    // Hell floor on row 1700 (above the lava level, 1705) and on row 1710 (under the lava lake).
    for (float hell : {0.0f, 0.1f})
    {
        StructureWorld world(4096, {}, BiomeId::Hills, hell);
        const int floor = 1700 + (int)(100 * hell);
        for (int y = floor; y < 2048; y++)
            world.Ground(y, 'X');
        // Three groups of 1365 columns: the first chain starts half a group to a group in.
        std::mt19937 rng = world.generator.rng;
        const int start = GenRandom::Int(rng, 1365 / 2, 1365);

        CaptureOutput out;
        world.generator.PlaceHellStructures();
        int bricks = 0;
        for (int y = 1600; y < 2048; y++)
            for (int x = 0; x < 4096; x++)
                bricks += world.generator.GetId(x, y, 0) == BlockId::Demon_Stone_Brick;
        if (floor < 1705)
        {
            EXPECT_TRUE(StampedAny(world.generator, pieces, start, floor)) << start;
            EXPECT_GT(bricks, 0);
        }
        else
            EXPECT_EQ(bricks, 0) << "no ruins under the lava";
    }
}

TEST(StructureGen, AGeneratedWorldRecordsItsCastleIslandAndSpawnAndRepeatsItself)
{
    TempWorkDir dir;
    struct Made
    {
        uint64_t hash;
        std::string stations;
        WorldSettings settings;
        sf::Vector2f spawn;
        std::vector<std::vector<ChunkGenInfo>> chunks;
    };
    auto make = [](const std::string& folder)
    {
        Made made{0, "", gentest::NarrowSettings(2048, 1337), {}, {}};
        InteractableStore store{testsupport::Services()};
        WorldGenerator generator(nullptr, &store);
        sf::Image map;
        {
            CaptureOutput quiet;
            EXPECT_TRUE(generator.Generate(made.settings, map));
        }
        EXPECT_TRUE(Stamped(generator, "AidoneusCastle/AidoneusCastle", made.settings.castleCell.x,
                            made.settings.castleCell.y));
        EXPECT_TRUE(Stamped(generator, "Creator/CreatorIsland", made.settings.creatorIslandCell.x, 200));
        const int sx = (int)(generator.spawnPoint.x - 2.5f), sy = (int)(2.5f - generator.spawnPoint.y);
        // The forest beside the camp may reach into its air with the leaves of its trees.
        EXPECT_TRUE(Stamped(generator, "Spawn/Spawn", sx, sy, false));
        made.hash = gentest::GridHash(generator);
        made.spawn = generator.spawnPoint;
        made.chunks = generator.chunkInfo;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(store.Save(folder));
        made.stations = testsupport::ReadFile(folder + "/" + InteractableStore::kFileName);
        return made;
    };
    const Made a = make("a");
    const Made b = make("b");
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.stations, b.stations);
    EXPECT_EQ(a.spawn, b.spawn);
    EXPECT_EQ(a.settings.castleCell, b.settings.castleCell);
    EXPECT_EQ(a.settings.creatorIslandCell, b.settings.creatorIslandCell);

    const WorldSettings& s = a.settings;
    EXPECT_GE(s.castleCell.x, 120);
    EXPECT_LE(s.castleCell.x, 2048 - 240);
    EXPECT_GE(s.castleCell.y, s.GetHellFloor(s.castleCell.x));
    EXPECT_LE(s.castleCell.y, 2048 - 50);
    EXPECT_EQ(s.creatorIslandCell.y, 200);
    EXPECT_GE(s.creatorIslandCell.x, 90);
    EXPECT_LE(s.creatorIslandCell.x, 2048 - 90);

    // The spawn is in the first plains chunk with a forest beside it (this seed has one).
    auto biome = [&](int c) { return static_cast<BiomeId>(a.chunks[7][c].biome); };
    auto qualifies = [&](int c)
    {
        return biome(c) == BiomeId::Plains && ((c >= 1 && biome(c - 1) == BiomeId::Forest) ||
                                               (c + 1 < 64 && biome(c + 1) == BiomeId::Forest));
    };
    int first = 0;
    while (first < 64 && !qualifies(first))
        first++;
    ASSERT_LT(first, 64);
    const int sx = (int)(a.spawn.x - 2.5f);
    const int shift = first >= 1 && biome(first - 1) == BiomeId::Forest ? 0 : 5;
    EXPECT_EQ((sx + shift) / 32, first);

    // The world's warps are named by their steps.
    EXPECT_NE(a.stations.find("\"surface 0\""), std::string::npos);
    EXPECT_NE(a.stations.find("\"Hell 0\""), std::string::npos);
}
