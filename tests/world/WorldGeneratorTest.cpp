// World generation as a whole: the same seed gives the same world on any number of threads, the
// stages report their timings in order, the world picture matches layer 0, and the regions carry
// the grid row by row.
#include "GenTestKit.h"
#include "world/gen/PngWriter.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace
{
// Runs whole generations and checks what comes out: the grid's hash, the printed log, world.png,
// the map image and the regions. GenerateWorld packs one run into plain values, so runs can be
// compared after their generators are gone. Tests that need the grid itself call Generate directly
// and must read or copy it before BuildRegions, which releases it. Pictures are written and read
// by relative name, so each test that touches files first enters a temporary working folder that
// has to outlive them. The colour table and the palette writer behind the picture are also tested
// on their own.
struct Generated
{
    uint64_t hash = 0;
    std::string picture;
    std::string log;
};

// The same settings object may be passed for several runs, as the thread test does, so a run that
// changed its settings could show up as a different second world.
Generated GenerateWorld(WorldSettings& settings, unsigned threads)
{
    testsupport::TempWorkDir folder; // with the structure templates
    WorldGenerator generator;
    generator.threads = threads;
    sf::Image map;
    Generated result;
    {
        // The capture covers generation alone; its text has to be copied out before this block
        // ends and the capture goes.
        testsupport::CaptureOutput output;
        EXPECT_TRUE(generator.Generate(settings, map));
        result.log = output.Out();
    }
    // Hashed while the generator still holds its layers.
    result.hash = gentest::GridHash(generator);
    result.picture = testsupport::ReadFile("world.png");
    return result;
}
} // namespace

TEST(WorldGenerator, SameSeedSameWorldOnAnyNumberOfThreads)
{
    WorldSettings settings;
    settings.sizeClass = 0;
    ASSERT_TRUE(settings.Init(1337));
    const Generated serial = GenerateWorld(settings, 1);
    const Generated parallel = GenerateWorld(settings, 4);
    EXPECT_EQ(serial.hash, parallel.hash);
    // Compares the bytes of the file, so the PNG encoding has to be repeatable too, not just the
    // pixels.
    EXPECT_EQ(serial.picture, parallel.picture);
    // Recorded from this generator; it changes only when what a seed generates is changed on
    // purpose (then record the new value).
    EXPECT_EQ(serial.hash, 0x5c0a6bc8fd4c4441ull) << std::hex << serial.hash;

    WorldSettings other;
    other.sizeClass = 0;
    ASSERT_TRUE(other.Init(1338));
    EXPECT_NE(GenerateWorld(other, 0).hash, serial.hash);
}

// The reference hash comes from a generator that has made nothing else. Each case then makes a
// different world first and the target second with one generator, and the hash must not move.
TEST(WorldGenerator, AReusedGeneratorMakesTheSameWorldAsAFreshOne)
{
    testsupport::TempWorkDir folder; // with the structure templates
    WorldSettings target = gentest::NarrowSettings(256, 5);
    uint64_t fresh = 0;
    {
        WorldGenerator generator;
        sf::Image map;
        testsupport::CaptureOutput quiet;
        ASSERT_TRUE(generator.Generate(target, map));
        fresh = gentest::GridHash(generator);
    }
    // The grid left by an earlier world, larger or smaller, cut into regions or not, must not
    // show through.
    const struct
    {
        int width;
        // The target is 256 wide, so 512 makes the grid shrink and 128 makes it grow. With
        // buildRegions set, the second run starts from layers that were already released.
        bool buildRegions;
    } earlier[] = {{512, false}, {512, true}, {128, false}};
    for (const auto& before : earlier)
    {
        // Uses 11 where the target has 5, so that cells left over would differ from the target's
        // and change the hash.
        WorldSettings first = gentest::NarrowSettings(before.width, 11);
        WorldGenerator generator;
        sf::Image map;
        testsupport::CaptureOutput quiet;
        ASSERT_TRUE(generator.Generate(first, map));
        if (before.buildRegions)
        {
            // The regions themselves are thrown away; the call is here for its effect on the
            // generator's grid.
            std::vector<Region> regions;
            generator.BuildRegions(regions);
        }
        ASSERT_TRUE(generator.Generate(target, map));
        EXPECT_EQ(gentest::GridHash(generator), fresh)
            << before.width << (before.buildRegions ? " built" : "");
    }
}

TEST(WorldGenerator, StagesReportTheirTimesInOrder)
{
    WorldSettings settings = gentest::NarrowSettings(256, 5);
    const Generated world = GenerateWorld(settings, 0);
    const char* lines[] = {
        "Time to generate at start : ", "Time to generate resize : ", "Time to generate biome : ",
        "Time to generate surface : ",  "Time to generate cave : ",   "Time to generate wall : ",
        "unifyLiquid time : ",          "Time to generate struct : ", "Time to generate props : ",
        "Time to generate with image: "};
    std::istringstream log(world.log);
    std::string line;
    // A narrow world has no room for some structures, each of which says so in a line of its own.
    auto nextTiming = [&]()
    {
        while (std::getline(log, line))
            if (line != "echec layer : 0") return true;
        return false;
    };
    for (const char* expected : lines)
    {
        ASSERT_TRUE(nextTiming()) << "missing " << expected;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
        // stof throws when no number follows the label, and ignores whatever comes after the
        // number.
        EXPECT_NO_THROW((void)std::stof(line.substr(std::string(expected).size()))) << line;
    }
    // After the ten labels nothing but structure messages may remain, so an added stage has to be
    // listed above.
    EXPECT_FALSE(nextTiming()) << line;
}

TEST(WorldGenerator, RefusesSettingsThatCannotMakeAWorld)
{
    testsupport::TempWorkDir folder(false);
    sf::Image map;
    {
        WorldSettings unsampled; // Init never ran: no curves
        WorldGenerator generator;
        testsupport::CaptureOutput output;
        EXPECT_FALSE(generator.Generate(unsampled, map));
        EXPECT_NE(output.Out().find("Cannot generate a world"), std::string::npos);
    }
    {
        WorldSettings broken = gentest::NarrowSettings(256, 5);
        // All else in these settings is good, so the refusal can come only from the missing noise.
        broken.caveNoise.reset();
        WorldGenerator generator;
        testsupport::CaptureOutput output;
        EXPECT_FALSE(generator.Generate(broken, map));
    }
    {
        WorldSettings odd = gentest::NarrowSettings(256, 5);
        // 250 is 7 * 32 + 26, not a whole number of 32-cell chunks.
        odd.width = 250;
        WorldGenerator generator;
        testsupport::CaptureOutput output;
        EXPECT_FALSE(generator.Generate(odd, map));
    }
    // The three cases share one folder, so this single check shows that none of them got as far as
    // writing the picture.
    EXPECT_FALSE(std::filesystem::exists("world.png"));
}

TEST(WorldGenerator, PictureAndMapShowLayerZero)
{
    testsupport::TempWorkDir folder(false);
    WorldSettings settings = gentest::NarrowSettings(512, 9);
    WorldGenerator generator;
    sf::Image map;
    map.create(16, 16); // a map of the wrong size is remade at the world's size
    {
        testsupport::CaptureOutput quiet;
        ASSERT_TRUE(generator.Generate(settings, map));
    }
    // Sizes are asserted before the pixels are read because getPixel does not check its
    // coordinates.
    ASSERT_EQ(map.getSize(), sf::Vector2u(512, 2048));
    sf::Image picture;
    ASSERT_TRUE(picture.loadFromFile("world.png"));
    ASSERT_EQ(picture.getSize(), map.getSize());
    for (unsigned y = 0; y < 2048; y++)
        for (unsigned x = 0; x < 512; x++)
        {
            // Map and file are both held to PictureColour, whose own values are pinned by the next
            // test. ASSERT stops at the first bad pixel instead of reporting up to 512 * 2048 of
            // them.
            const sf::Color expected = WorldGenerator::PictureColour(generator.GetId(x, y, 0));
            ASSERT_EQ(map.getPixel(x, y), expected) << x << ", " << y;
            ASSERT_EQ(picture.getPixel(x, y), expected) << x << ", " << y;
        }
}

TEST(WorldGenerator, PictureColoursByBlockId)
{
    struct Case
    {
        uint16_t id;
        sf::Color colour;
    };
    // Ids 40, 48 and 72 share one colour while 49 and 73, just past two of them, give black. 65535
    // is the largest id the type can hold, so the lookup has to cope with the full range.
    const Case cases[] = {
        {0, {178, 255, 251}}, {1, {152, 89, 31}},  {2, {0, 255, 0}},    {7, {250, 255, 165}},
        {11, {0, 0, 255}},    {12, {255, 112, 0}}, {35, {35, 35, 35}},  {36, {120, 0, 226}},
        {39, {155, 255, 0}},  {40, {255, 0, 255}}, {48, {255, 0, 255}}, {72, {255, 0, 255}},
        {9, {0, 0, 0}},       {49, {0, 0, 0}},     {73, {0, 0, 0}},     {65535, {0, 0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(WorldGenerator::PictureColour(c.id), c.colour) << c.id;
}

TEST(PngWriter, PaletteImagesReadBackAndBadArgumentsWriteNothing)
{
    testsupport::TempWorkDir folder(false);
    const std::vector<sf::Color> palette = {{0, 0, 0}, {10, 200, 30}, {255, 255, 255}};
    // Writes one palette index per pixel for row y. Each row is shifted by one (row 0 starts 0, 1,
    // 2 and row 1 starts 1, 2, 0), so swapped neighbouring rows or columns would show.
    auto rows = [](int y, uint8_t* out)
    {
        for (int x = 0; x < 37; x++)
            out[x] = (uint8_t)((x + y) % 3);
    };
    // An odd width such as 37 does not fill a whole number of bytes if several pixels share one,
    // which puts the end of each row to the test.
    ASSERT_TRUE(PngWriter::WriteIndexed("small.png", 37, 5, palette, rows));
    sf::Image image;
    ASSERT_TRUE(image.loadFromFile("small.png"));
    ASSERT_EQ(image.getSize(), sf::Vector2u(37, 5));
    for (unsigned y = 0; y < 5; y++)
        for (unsigned x = 0; x < 37; x++)
            EXPECT_EQ(image.getPixel(x, y), palette[(x + y) % 3]);

    testsupport::CaptureOutput output;
    EXPECT_FALSE(PngWriter::WriteIndexed("empty.png", 0, 5, palette, rows));
    EXPECT_FALSE(std::filesystem::exists("empty.png"));
    // The writer does not create folders: a path it cannot open makes it return false and print
    // the path.
    EXPECT_FALSE(PngWriter::WriteIndexed("missing-folder/x.png", 37, 5, palette, rows));
    EXPECT_NE(output.Out().find("Failed to open file for writing: missing-folder/x.png"), std::string::npos);
}

TEST(WorldGenerator, RegionsCarryTheGridRowByRow)
{
    testsupport::TempWorkDir folder(false);
    WorldSettings settings = gentest::NarrowSettings(512, 11);
    WorldGenerator generator;
    sf::Image map;
    {
        testsupport::CaptureOutput quiet;
        ASSERT_TRUE(generator.Generate(settings, map));
    }
    // Layers and chunk info are copied first, since the originals cannot be relied on once
    // BuildRegions has taken the grid apart.
    std::vector<gentest::LayerCopy> grid;
    for (int l = 0; l < 3; l++)
        grid.push_back(gentest::CopyLayer(generator, l));
    const auto chunkInfo = generator.chunkInfo;

    std::vector<Region> regions;
    regions.emplace_back(99, 99); // regions already in the list stay first
    generator.BuildRegions(regions);
    // A region spans 256 x 256 cells, so a 512 x 2048 world gives 2 columns and 8 rows, after the
    // one already in the list.
    ASSERT_EQ(regions.size(), 1u + 2 * 8);
    for (int i = 0; i < 16; i++)
    {
        // Regions run left to right, then down: i = 5 is column 1, row 2, found at regions[6].
        EXPECT_EQ(regions[1 + i].rx, (uint32_t)(i % 2));
        EXPECT_EQ(regions[1 + i].ry, (uint32_t)(i / 2));
    }
    EXPECT_TRUE(generator.layers.empty()) << "the grid is released";

    int liquids = 0;
    // Starts at 1 to pass over the region that was in the list beforehand.
    for (size_t i = 1; i < regions.size(); i++)
        for (const Chunk& chunk : regions[i].chunks)
        {
            ASSERT_TRUE(chunk.generated && chunk.loaded);
            // chunkInfo is indexed row first, [cy][cx].
            EXPECT_EQ(chunk.biome, chunkInfo[chunk.cy][chunk.cx].biome);
            EXPECT_EQ(chunk.depthBand, chunkInfo[chunk.cy][chunk.cx].depthBand);
            for (int l = 0; l < 3; l++)
            {
                ASSERT_EQ(chunk.layers[l].ids.size(), 1024u);
                ASSERT_EQ(chunk.layers[l].data.size(), 1024u);
                for (int ly = 0; ly < 32; ly++)
                    for (int lx = 0; lx < 32; lx++)
                    {
                        // Chunk coordinates count from the world's corner, not the region's: cell
                        // (4, 5) of chunk (9, 3) is world cell (292, 101).
                        const int x = chunk.cx * 32 + lx, y = chunk.cy * 32 + ly;
                        const uint16_t id = grid[l].Id(x, y);
                        const bool liquid = id == 11 || id == 12;
                        liquids += liquid;
                        ASSERT_EQ(chunk.layers[l].ids[Chunk::Index(lx, ly)], id) << x << ", " << y;
                        // Liquid cells leave with data 15 whatever the grid held; other cells keep
                        // their byte.
                        ASSERT_EQ(chunk.layers[l].data[Chunk::Index(lx, ly)],
                                  liquid ? 15 : grid[l].Data(x, y))
                            << x << ", " << y;
                    }
            }
        }
    // Guards against a world with hardly any liquid, where the rule for 15 would go untested.
    EXPECT_GT(liquids, 1000);
}
