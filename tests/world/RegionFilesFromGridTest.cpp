// A new world's region files are written straight from the generator's grid: byte for byte what
// the regions built from the grid write, and a world made so reads back the same cells.
#include "GenTestKit.h"
#include "engine/SaveTransaction.h"
#include "world/RegionStore.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
TEST(RegionFilesFromGrid, HoldTheBytesTheBuiltRegionsWrite)
{
    testsupport::TempWorkDir folder(false);
    WorldSettings settings = gentest::NarrowSettings(768, 11);
    WorldGenerator generator;
    sf::Image map;
    {
        testsupport::CaptureOutput quiet;
        ASSERT_TRUE(generator.Generate(settings, map));
    }
    const int across = 3, down = 8;
    std::vector<std::string> files;
    std::string file = "left over from an earlier region"; // whatever it held is written over
    for (int ry = 0; ry < down; ry++)
        for (int rx = 0; rx < across; rx++)
        {
            generator.WriteRegionFile(rx, ry, file);
            files.push_back(file);
        }
    // Saved through a transaction, the same bytes land in the folder, however many threads make
    // them: a row of regions goes a few files at a time, the last few fewer than the threads.
    const unsigned threadCounts[] = {1, 2, 3, 0};
    for (const unsigned threads : threadCounts)
    {
        testsupport::CaptureOutput quiet;
        generator.threads = threads;
        Torvane::SaveTransaction save("journal");
        ASSERT_TRUE(generator.SaveRegionFiles("Regions" + std::to_string(threads), &save));
        ASSERT_TRUE(save.Commit());
    }

    std::vector<Region> regions;
    generator.BuildRegions(regions);
    ASSERT_EQ(regions.size(), static_cast<size_t>(across * down));
    int liquids = 0;
    for (size_t i = 0; i < regions.size(); i++)
    {
        const Region& region = regions[i];
        std::stringstream image(std::string(static_cast<size_t>(Region::kFileBytes), '\0'),
                                std::ios::in | std::ios::out | std::ios::binary);
        for (const Chunk& chunk : region.chunks)
        {
            ASSERT_TRUE(chunk.Write(image, true));
            for (uint16_t id : chunk.layers[0].ids)
                liquids += id == BlockId::Water || id == BlockId::Lava;
        }
        ASSERT_EQ(files[i].size(), static_cast<size_t>(Region::kFileBytes));
        EXPECT_TRUE(files[i] == image.str()) << "region " << region.rx << "/" << region.ry;
        for (const unsigned threads : threadCounts)
            EXPECT_TRUE(testsupport::ReadFile(RegionStore::RegionPath("Regions" + std::to_string(threads),
                                                                      region.rx, region.ry)) == files[i])
                << "region " << region.rx << "/" << region.ry << " on " << threads << " threads";
    }
    EXPECT_GT(liquids, 0) << "the liquids' full level is part of what is compared";
}
} // namespace
