// Region files: the slot layout, reading and writing chunks, and what bad files do.
#include "WorldTestKit.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
const std::filesystem::path kFolder = "Saves/Worlds/Test/Regions";

// Non-liquid ids that are registered, so a round trip keeps them as they are.
const uint16_t kSolidIds[] = {1, 2, 3, 4, 5, 7, 9, 13, 58, 67, 93, 112};

// Distinct cells for a chunk: the id and data depend on the cell, the layer and `seed`.
void Fill(Chunk& chunk, int seed)
{
    for (int layer = 0; layer < Chunk::kLayers; ++layer)
        for (int index = 0; index < Chunk::kCells; ++index)
        {
            chunk.layers[layer].ids[index] = kSolidIds[(index + layer * 5 + seed) % std::size(kSolidIds)];
            chunk.layers[layer].data[index] = static_cast<uint8_t>(index * 7 + layer * 31 + seed);
        }
}

uint32_t U32At(const std::string& bytes, size_t at)
{
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}

std::string Slot(const std::string& file, int slot)
{
    return file.substr(static_cast<size_t>(slot) * Region::kSlotBytes, Region::kSlotBytes);
}

// Writes region (0, 0) with all 64 chunks loaded and filled; returns the file's bytes.
std::string WriteFullRegion()
{
    SmallWorld source(256);
    Region& region = source.world.Map().Regions()[0];
    for (Chunk& chunk : region.chunks)
    {
        source.Load(static_cast<uint16_t>(chunk.cx), static_cast<uint16_t>(chunk.cy));
        Fill(chunk, chunk.Slot());
        chunk.biome = chunk.Slot() % 16;
        chunk.depthBand = chunk.Slot() % 5;
    }
    EXPECT_TRUE(source.world.SaveRegion(region, kFolder));
    return ReadFile(World::RegionPath(kFolder, 0, 0));
}

bool ReadChunk(World& world, Chunk& chunk)
{
    std::ifstream in(World::RegionPath(kFolder, chunk.cx / 8, chunk.cy / 8), std::ios::binary);
    return chunk.Read(in, world.Map().Picture());
}
} // namespace

TEST(RegionFile, AChunkRoundTripsThroughItsSlot)
{
    RegistryScope registry;
    TempWorkDir dir(false);
    SmallWorld small(512);
    World& world = small.world;
    Chunk& chunk = small.Load(13, 9); // region (1, 1), slot 5 + 1 * 8 = 13
    Fill(chunk, 3);
    chunk.biome = 10;
    chunk.depthBand = 2;
    chunk.layers[0].ids[0] = BlockId::Water;
    chunk.layers[0].data[0] = 12;
    chunk.layers[0].ids[1] = BlockId::Air;
    Chunk* empty = world.GetChunk(8, 8);
    empty->biome = 4;
    empty->depthBand = 3;
    Region& region = world.Map().Regions()[3];
    ASSERT_EQ(region.rx, 1u);
    ASSERT_EQ(region.ry, 1u);
    ASSERT_TRUE(world.SaveRegion(region, kFolder));

    const std::string file = ReadFile(kFolder / "1_1.bin");
    ASSERT_EQ(file.size(), 590400u);
    // The slot of chunk (13, 9) starts at byte 13 * 9225 = 119925.
    const size_t at = 119925;
    EXPECT_EQ(file[at], 1);
    EXPECT_EQ(U32At(file, at + 1), 10u);
    EXPECT_EQ(U32At(file, at + 5), 2u);
    // Cell 0: water level 12 on layer 0, then layers 1 and 2, each a 16-bit id and a data byte.
    EXPECT_EQ(static_cast<uint8_t>(file[at + 9]), BlockId::Water);
    EXPECT_EQ(file[at + 10], 0);
    EXPECT_EQ(file[at + 11], 12);
    EXPECT_EQ(static_cast<uint8_t>(file[at + 12]), chunk.layers[1].ids[0]);
    EXPECT_EQ(static_cast<uint8_t>(file[at + 14]), chunk.layers[1].data[0]);
    EXPECT_EQ(static_cast<uint8_t>(file[at + 15]), chunk.layers[2].ids[0]);
    // Cell 1023 is the last record of the slot.
    const size_t last = at + 9 + 1023 * 9;
    EXPECT_EQ(static_cast<uint8_t>(file[last + 6]), chunk.layers[2].ids[1023]);
    EXPECT_EQ(static_cast<uint8_t>(file[last + 8]), chunk.layers[2].data[1023]);
    // A chunk that was never generated: its header, then 9216 zero bytes.
    const std::string emptySlot = Slot(file, 0);
    EXPECT_EQ(emptySlot[0], 0);
    EXPECT_EQ(U32At(emptySlot, 1), 4u);
    EXPECT_EQ(U32At(emptySlot, 5), 3u);
    EXPECT_EQ(emptySlot.substr(9), std::string(9216, '\0'));

    // A fresh world learns which chunks exist, then reads one back whole.
    SmallWorld reloaded(512, sf::Color(178, 255, 251));
    Region& again = reloaded.world.Map().Regions()[3];
    reloaded.world.LoadRegion(again, kFolder);
    for (const Chunk& c : again.chunks)
        EXPECT_EQ(c.generated, c.cx == 13 && c.cy == 9) << c.cx << ", " << c.cy;
    Chunk* read = reloaded.world.GetChunk(13, 9);
    ASSERT_TRUE(ReadChunk(reloaded.world, *read));
    EXPECT_TRUE(read->loaded);
    EXPECT_FALSE(read->modified); // the cells are what the slot holds
    EXPECT_EQ(read->biome, 10);
    EXPECT_EQ(read->depthBand, 2);
    for (int layer = 0; layer < Chunk::kLayers; ++layer)
    {
        EXPECT_EQ(read->layers[layer].ids, chunk.layers[layer].ids) << layer;
        EXPECT_EQ(read->layers[layer].data, chunk.layers[layer].data) << layer;
        EXPECT_TRUE(read->layers[layer].dirty);
    }
    // Reading paints the map: magenta where layer 0 is visible, black where it is not.
    EXPECT_EQ(reloaded.world.Map().Picture().getPixel(13 * 32, 9 * 32), sf::Color(255, 0, 255));
    EXPECT_EQ(reloaded.world.Map().Picture().getPixel(13 * 32 + 1, 9 * 32), sf::Color(0, 0, 0));
    EXPECT_EQ(reloaded.world.Map().Picture().getPixel(12 * 32, 9 * 32), sf::Color(178, 255, 251));
    // A chunk that is not generated is not read.
    EXPECT_FALSE(ReadChunk(reloaded.world, *reloaded.world.GetChunk(8, 8)));
}

TEST(RegionFile, APartialSaveLeavesTheSlotsOfUnloadedChunksAlone)
{
    RegistryScope registry;
    TempWorkDir dir(false);
    const std::string original = WriteFullRegion();
    ASSERT_EQ(original.size(), 590400u);

    SmallWorld small(256);
    World& world = small.world;
    Region& region = world.Map().Regions()[0];
    world.LoadRegion(region, kFolder);
    for (const Chunk& chunk : region.chunks)
        EXPECT_TRUE(chunk.generated);
    Chunk& edited = region.chunks[9];
    ASSERT_TRUE(ReadChunk(world, edited));
    edited.layers[0].ids[100] = BlockId::Air;
    edited.modified = true;
    ASSERT_TRUE(world.SaveRegion(region, kFolder));

    const std::string saved = ReadFile(World::RegionPath(kFolder, 0, 0));
    ASSERT_EQ(saved.size(), original.size());
    for (int slot = 0; slot < Region::kSlots; ++slot)
    {
        if (slot == 9) continue;
        EXPECT_EQ(Slot(saved, slot), Slot(original, slot)) << slot;
    }
    EXPECT_NE(Slot(saved, 9), Slot(original, 9));
    EXPECT_EQ(saved[9 * Region::kSlotBytes + 9 + 100 * 9], 0);
}

TEST(RegionFile, AShortFileNeverYieldsALoadedChunkNorIsWrittenBack)
{
    RegistryScope registry;
    TempWorkDir dir(false);
    const std::string original = WriteFullRegion();
    // The file ends 100 bytes into slot 5.
    const size_t cut = 5 * Region::kSlotBytes + 100;
    WriteFile(World::RegionPath(kFolder, 0, 0), original.substr(0, cut));

    SmallWorld small(256);
    World& world = small.world;
    Region& region = world.Map().Regions()[0];
    world.LoadRegion(region, kFolder);
    for (const Chunk& chunk : region.chunks)
        EXPECT_EQ(chunk.generated, chunk.Slot() <= 5) << chunk.Slot();

    Chunk& cutChunk = region.chunks[5];
    {
        CaptureOutput capture;
        EXPECT_FALSE(ReadChunk(world, cutChunk));
        EXPECT_EQ(capture.Out(), "Failed to read Chunk: 5 / 0\n");
    }
    EXPECT_FALSE(cutChunk.loaded);
    EXPECT_EQ(world.GetBlock(5 * 32, 0, 0).id, BlockId::Air);
    ASSERT_TRUE(ReadChunk(world, region.chunks[4]));

    ASSERT_TRUE(world.SaveRegion(region, kFolder));
    const std::string saved = ReadFile(World::RegionPath(kFolder, 0, 0));
    // What was left of slot 5 is still there; the file was not cut shorter.
    ASSERT_GE(saved.size(), cut);
    EXPECT_EQ(saved.substr(5 * Region::kSlotBytes, 100), original.substr(5 * Region::kSlotBytes, 100));
    EXPECT_EQ(Slot(saved, 4), Slot(original, 4));
}

TEST(RegionFile, UntrustedSlotContentIsMadeSafe)
{
    RegistryScope registry;
    TempWorkDir dir(false);
    struct Case
    {
        int32_t biome, band;
        int32_t expectedBiome, expectedBand;
    };
    const Case cases[] = {{99, 9, 15, 4}, {-5, -3, 0, 0}, {7, 3, 7, 3}, {15, 4, 15, 4}};
    for (const Case& c : cases)
    {
        std::string slot(Region::kSlotBytes, '\0');
        slot[0] = 1;
        for (int i = 0; i < 4; ++i)
        {
            slot[1 + i] = static_cast<char>(static_cast<uint32_t>(c.biome) >> (8 * i));
            slot[5 + i] = static_cast<char>(static_cast<uint32_t>(c.band) >> (8 * i));
        }
        auto cell = [&](int index, int layer, uint16_t id, uint8_t data)
        {
            const size_t at = 9 + static_cast<size_t>(index) * 9 + layer * 3;
            slot[at] = static_cast<char>(id & 0xFF);
            slot[at + 1] = static_cast<char>(id >> 8);
            slot[at + 2] = static_cast<char>(data);
        };
        cell(0, 0, 500, 9);              // unknown id
        cell(1, 0, BlockId::Water, 200); // a level past full
        cell(2, 2, 77, 3);               // an id the table leaves out
        cell(3, 0, BlockId::Lava, 16);
        cell(4, 0, BlockId::Water, 6);
        cell(5, 1, BlockId::Stone, 200); // data of other kinds is theirs to read
        WriteFile(World::RegionPath(kFolder, 0, 0), slot);

        SmallWorld small(256);
        World& world = small.world;
        world.LoadRegion(world.Map().Regions()[0], kFolder);
        Chunk& chunk = world.Map().Regions()[0].chunks[0];
        CaptureOutput capture;
        ASSERT_TRUE(ReadChunk(world, chunk));
        EXPECT_EQ(capture.Out(),
                  "Chunk 0 / 0 holds 2 cells of unknown block IDs (first: 500); they read as Air\n");
        EXPECT_EQ(chunk.biome, c.expectedBiome);
        EXPECT_EQ(chunk.depthBand, c.expectedBand);
        EXPECT_EQ(world.GetBlock(0, 0, 0).id, BlockId::Air);
        EXPECT_EQ(world.GetBlockData(0, 0, 0), 0);
        EXPECT_EQ(world.GetBlockData(1, 0, 0), 15);
        EXPECT_EQ(world.GetBlock(2, 0, 2).id, BlockId::Air);
        EXPECT_EQ(world.GetBlockData(3, 0, 0), 15);
        EXPECT_EQ(world.GetBlockData(4, 0, 0), 6);
        EXPECT_EQ(world.GetBlockData(5, 0, 1), 200);
        // What was made safe differs from the slot: the next save writes it.
        EXPECT_TRUE(chunk.modified);
    }
}

TEST(RegionFile, ANewFileGetsAllItsSlots)
{
    RegistryScope registry;
    TempWorkDir dir(false);
    SmallWorld small(256);
    World& world = small.world;
    Region& region = world.Map().Regions()[0];
    for (Chunk& chunk : region.chunks)
    {
        small.Load(static_cast<uint16_t>(chunk.cx), static_cast<uint16_t>(chunk.cy));
        Fill(chunk, 1);
    }
    // The last chunk is known to the world but its cells are not in memory: with no file, there
    // is nothing of it to keep, and its slot is written empty so the file is whole.
    Chunk& last = region.chunks[63];
    last.Unload(world.Map().Picture());
    ASSERT_TRUE(last.generated);
    ASSERT_TRUE(world.SaveRegion(region, kFolder));
    const std::string file = ReadFile(World::RegionPath(kFolder, 0, 0));
    ASSERT_EQ(file.size(), 590400u);
    for (int slot = 0; slot < 63; ++slot)
        EXPECT_EQ(file[static_cast<size_t>(slot) * Region::kSlotBytes], 1) << slot;
    EXPECT_EQ(Slot(file, 63), std::string(Region::kSlotBytes, '\0'));
}

TEST(RegionFile, MissingFilesAndFailedWrites)
{
    RegistryScope registry;
    TempWorkDir dir(false);
    SmallWorld small(256);
    World& world = small.world;
    {
        CaptureOutput capture;
        world.LoadRegion(world.Map().Regions()[0], kFolder); // no file: silent, nothing generated
        EXPECT_EQ(capture.Out(), "");
    }
    for (const Chunk& chunk : world.Map().Regions()[0].chunks)
        EXPECT_FALSE(chunk.generated);

    // A chunk whose stream fails reports it.
    Chunk& chunk = small.Load(0, 0);
    std::ostringstream broken;
    broken.setstate(std::ios::badbit);
    EXPECT_FALSE(chunk.Write(broken, false));

    // The regions folder cannot be made: a file sits where it should be.
    WriteFile("Blocked", "not a folder");
    CaptureOutput capture;
    EXPECT_FALSE(world.SaveRegion(world.Map().Regions()[0], "Blocked/Regions"));
    EXPECT_EQ(capture.Out().rfind("Failed to write Region: Blocked/Regions/0_0.bin", 0), 0u) << capture.Out();
}
