// Loading a saved world, streaming its chunks in and out, saving it, and the files it refuses.
#include "DiskWorld.h"
#include "support/TestServices.h"
#include "items/Inventory.h"
#include "player/Player.h"
#include "engine/Settings.h"
#include "world/WorldView.h"
#include "world/gen/WorldGenerator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <unistd.h>
#include <sstream>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using worldtest::DiskWorld;
using worldtest::PlayerBody;

namespace
{
// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path());
    return files;
}

// The files of `before` that are missing from `after` or changed in it.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after)
{
    std::vector<std::string> changed;
    for (const auto& [path, bytes] : before)
    {
        auto it = after.find(path);
        if (it == after.end() || it->second != bytes) changed.push_back(path);
    }
    return changed;
}

// One cell record of a region file: {id, data} of a layer.
std::pair<uint16_t, uint8_t> CellOnDisk(const std::string& file, uint32_t x, uint32_t y, int layer)
{
    const int slot = static_cast<int>(((x >> 5) & 7) + ((y >> 5) & 7) * 8);
    const size_t at = static_cast<size_t>(slot) * Region::kSlotBytes + 9 +
                      static_cast<size_t>(Chunk::Index(x & 31, y & 31)) * Region::kCellBytes + layer * 3;
    return {static_cast<uint16_t>(static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8),
            static_cast<uint8_t>(file[at + 2])};
}

void Frame(World& world, int frames = 1)
{
    WorldView view;
    for (int i = 0; i < frames; ++i)
        world.Update(1.0f / 60.0f, view);
}

// Cells of a loaded chunk against the pattern they were saved with.
void ExpectPattern(World& world, uint16_t cx, uint16_t cy)
{
    for (int layer = 0; layer < Chunk::kLayers; ++layer)
        for (uint32_t ly = 0; ly < 32; ly += 7)
            for (uint32_t lx = 0; lx < 32; lx += 5)
            {
                const uint32_t x = cx * 32u + lx, y = cy * 32u + ly;
                ASSERT_EQ(world.GetBlock(x, y, layer).id, DiskWorld::IdAt(x, y, layer)) << x << "," << y;
                ASSERT_EQ(world.GetBlockData(x, y, layer), DiskWorld::DataAt(x, y, layer)) << x << "," << y;
            }
}
} // namespace

TEST(WorldLoad, ReadsTheHeaderAndStreamsInTheChunksWithinTheDistance)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    World world{testsupport::Services()};
    world.SetSimulationDistance(2.5f);
    CaptureOutput out;
    ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 5, 0, 3)); // seed and size class: the header's
    EXPECT_TRUE(world.IsReady());
    EXPECT_NE(out.Out().find("Loaded World: Test with seed: 99"), std::string::npos) << out.Out();

    EXPECT_EQ(world.GetWidth(), 4096u);
    EXPECT_EQ(world.Settings().sizeClass, 0);
    EXPECT_EQ(world.Map().Regions().size(), 16u * 8u);
    EXPECT_EQ(world.Map().Picture().getSize(), sf::Vector2u(0, 0)) << "opening a world makes no map picture";
    EXPECT_EQ(world.SpawnPoint(), disk.header.spawnPoint);
    EXPECT_EQ(world.RespawnPoint(), disk.header.respawnPoint);
    EXPECT_EQ(world.PlayerPosition(), disk.header.playerPosition);
    EXPECT_EQ(world.Settings().castleCell, disk.header.castleCell);
    EXPECT_EQ(world.Settings().creatorIslandCell, disk.header.creatorPoint);
    EXPECT_TRUE(world.HadesDefeated());
    // Loading reads no cells: chunks only know whether their file holds them.
    EXPECT_TRUE(world.GetChunk(3, 1)->generated);
    EXPECT_FALSE(world.GetChunk(3, 1)->loaded);
    EXPECT_FALSE(world.GetChunk(16, 1)->generated);

    Frame(world);
    // The header puts the player in chunk (3, 1); 2.5 chunks around it: dx^2 + dy^2 <= 6.25.
    for (int cy = 0; cy < 8; ++cy)
        for (int cx = 0; cx < 12; ++cx)
        {
            const int dx = cx - 3, dy = cy - 1;
            EXPECT_EQ(world.GetChunk(cx, cy)->loaded, dx * dx + dy * dy <= 6) << cx << "," << cy;
        }
    EXPECT_TRUE(world.GetChunk(5, 2)->loaded);  // (2, 1) away
    EXPECT_FALSE(world.GetChunk(5, 3)->loaded); // (2, 2) away
    EXPECT_FALSE(world.GetChunk(6, 1)->loaded); // (3, 0) away
    ExpectPattern(world, 3, 1);
    ExpectPattern(world, 1, 0);
    EXPECT_EQ(world.GetChunk(5, 2)->biome, 5);
    EXPECT_EQ(world.GetChunk(5, 2)->depthBand, 2);
}

// The map picture is made only when it is first asked for; it then shows the same pixels as one
// kept from the start: chunks in memory, chunks that came and went, chunks never seen.
TEST(WorldMapPicture, MadeLateShowsWhatAPictureKeptFromTheStartShows)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    auto play = [](World& world, bool pictureFirst) -> sf::Image
    {
        EXPECT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 5, 0, 3));
        if (pictureFirst)
        {
            EXPECT_EQ(world.MapPicture().getSize(), sf::Vector2u(4096, 2048));
        }
        Frame(world);
        // Far to the right: the first chunks leave (written back) and others come in.
        world.SetPlayerPosition(world.PlayerPosition() + sf::Vector2f(6.0f * Chunk::kSize, 0.0f));
        Frame(world);
        return world.MapPicture();
    };
    World early{testsupport::Services()};
    early.SetSimulationDistance(2.5f);
    const sf::Image expected = play(early, true);
    World late{testsupport::Services()};
    late.SetSimulationDistance(2.5f);
    const sf::Image made = play(late, false);

    ASSERT_EQ(made.getSize(), expected.getSize());
    const sf::Color blank = expected.getPixel(4095, 2047);
    size_t painted = 0, left = 0;
    for (unsigned y = 0; y < made.getSize().y; ++y)
        for (unsigned x = 0; x < made.getSize().x; ++x)
        {
            ASSERT_EQ(made.getPixel(x, y), expected.getPixel(x, y)) << x << "," << y;
            if (expected.getPixel(x, y) != blank) ++painted;
            if (expected.getPixel(x, y) == sf::Color(255, 0, 0)) ++left;
        }
    EXPECT_GT(painted, 0u) << "the chunks read were painted";
    EXPECT_GT(left, 0u) << "the chunks that left are shown as left";
}

TEST(WorldStreaming, AChunkLeavingTheDistanceKeepsItsEditsForTheNextSaveAndNotOnDiskBefore)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    const uint16_t x = 5 * 32 + 3, y = 45; // chunk (5, 1), two chunks right of the player
    const std::string untouched = ReadFile(DiskWorld::RegionFile(0, 0));
    for (const bool saved : {false, true})
    {
        SCOPED_TRACE(saved ? "saved" : "not saved");
        std::filesystem::remove_all("Saves");
        DiskWorld fresh;
        {
            PlayerBody body; // outlives the world, which follows it
            World world{testsupport::Services()};
            world.SetSimulationDistance(2.5f);
            ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
            body.Place(world, DiskWorld::kStartX, 39.0f);
            Frame(world);
            ASSERT_TRUE(world.GetChunk(5, 1)->loaded);
            ASSERT_TRUE(world.SetBlock(BlockId::Sand, x, y, 0, 7));
            ASSERT_TRUE(world.SetBlock(BlockId::Stone, x, y, 1, 9));

            body.MoveTo(11 * 32 + 4.5f, 39.0f); // into region (1, 0)
            Frame(world);
            EXPECT_FALSE(world.GetChunk(5, 1)->loaded);
            EXPECT_TRUE(world.GetChunk(11, 1)->loaded);
            // Not written on its way out: the file keeps the last save until the next one.
            EXPECT_EQ(ReadFile(DiskWorld::RegionFile(0, 0)), untouched);
            EXPECT_EQ(world.HeldBytes(), static_cast<size_t>(Region::kSlotBytes));

            // Back again, it shows the edits; and it leaves with them once more.
            body.MoveTo(DiskWorld::kStartX, 39.0f);
            Frame(world);
            ASSERT_TRUE(world.GetChunk(5, 1)->loaded);
            EXPECT_EQ(world.GetBlock(x, y, 0).id, BlockId::Sand);
            EXPECT_EQ(world.GetBlockData(x, y, 0), 7);
            EXPECT_EQ(world.GetBlock(x, y, 1).id, BlockId::Stone);
            body.MoveTo(11 * 32 + 4.5f, 39.0f);
            Frame(world);
            ASSERT_FALSE(world.GetChunk(5, 1)->loaded);
            EXPECT_EQ(ReadFile(DiskWorld::RegionFile(0, 0)), untouched);

            if (saved)
            {
                ASSERT_TRUE(world.Save());
                EXPECT_EQ(world.HeldBytes(), 0u);
                const std::string file = ReadFile(DiskWorld::RegionFile(0, 0));
                EXPECT_EQ(CellOnDisk(file, x, y, 0), std::make_pair(uint16_t{BlockId::Sand}, uint8_t{7}));
                EXPECT_EQ(CellOnDisk(file, x, y, 1), std::make_pair(uint16_t{BlockId::Stone}, uint8_t{9}));
                EXPECT_EQ(CellOnDisk(file, x + 1, y, 0),
                          std::make_pair(DiskWorld::IdAt(x + 1, y, 0), DiskWorld::DataAt(x + 1, y, 0)));
            }
            else
                world.Abandon(); // a kill: nothing more reaches the disk
        }
        World world{testsupport::Services()};
        world.SetSimulationDistance(2.5f);
        ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
        world.SetPlayerPosition({DiskWorld::kStartX, DiskWorld::kStartY});
        Frame(world);
        ASSERT_TRUE(world.GetChunk(5, 1)->loaded);
        EXPECT_EQ(world.GetBlock(x, y, 0).id, saved ? uint16_t{BlockId::Sand} : DiskWorld::IdAt(x, y, 0));
        EXPECT_EQ(world.GetBlock(x, y, 1).id, saved ? uint16_t{BlockId::Stone} : DiskWorld::IdAt(x, y, 1));
        EXPECT_EQ(world.GetBlock(x + 1, y, 0).id, DiskWorld::IdAt(x + 1, y, 0));
        world.Abandon();
    }
}

TEST(WorldSave, WithNothingLoadedWritesOnlyTheHeaderAndADrawnSeedIsKept)
{
    TempWorkDir dir(false);
    WorldHeader header = DiskWorld::DefaultHeader();
    header.seed = 0; // asks for a random seed
    DiskWorld disk({{0, 0}, {1, 0}}, header);
    std::filesystem::remove(DiskWorld::RegionFile(1, 0));
    const std::string region = ReadFile(DiskWorld::RegionFile(0, 0));

    World world{testsupport::Services()};
    CaptureOutput out;
    ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
    const int32_t drawn = world.Settings().seed;
    EXPECT_NE(drawn, 0);
    EXPECT_NE(out.Out().find("with seed: " + std::to_string(drawn)), std::string::npos);
    ASSERT_TRUE(world.Save());

    EXPECT_FALSE(std::filesystem::exists(DiskWorld::RegionFile(1, 0)));
    EXPECT_EQ(ReadFile(DiskWorld::RegionFile(0, 0)), region);
    std::string error;
    const auto saved = WorldHeader::Decode(ReadFile(DiskWorld::HeaderFile()), error);
    ASSERT_TRUE(saved) << error;
    header.seed = drawn;
    EXPECT_EQ(saved->Encode(), header.Encode()); // without a body the player stays where it was
}

TEST(WorldSave, AfterOneEditOnlyThatChunksSlotIsRewritten)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    PlayerBody body; // outlives the world, which follows it
    World world{testsupport::Services()};
    world.SetSimulationDistance(2.5f);
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    body.Place(world, DiskWorld::kStartX, 39.0f);
    Frame(world);
    ASSERT_TRUE(world.GetChunk(2, 1)->loaded);

    // A loaded chunk that was not edited keeps its slot as it is on disk: a byte changed there
    // behind the game's back shows whether the slot was written again.
    const uint32_t untouchedX = 2 * 32 + 6, untouchedY = 50;
    std::string file = ReadFile(DiskWorld::RegionFile(0, 0));
    const size_t marker =
        static_cast<size_t>(1 * 8 + 2) * Region::kSlotBytes + 9 +
        static_cast<size_t>(Chunk::Index(untouchedX & 31, untouchedY & 31)) * Region::kCellBytes + 2;
    file[marker] = static_cast<char>(file[marker] ^ 0x40);
    WriteFile(DiskWorld::RegionFile(0, 0), file);
    const std::map<std::string, std::string> before = Snapshot(DiskWorld::RegionsFolder());

    const uint16_t x = 3 * 32 + 7, y = 44; // chunk (3, 1), slot 11 of region (0, 0)
    ASSERT_TRUE(world.SetBlock(BlockId::Sand, x, y, 0, 3));
    ASSERT_TRUE(world.Save());

    const std::map<std::string, std::string> after = Snapshot(DiskWorld::RegionsFolder());
    EXPECT_EQ(Changed(before, after), std::vector<std::string>{DiskWorld::RegionFile(0, 0).string()});
    const std::string& old = before.at(DiskWorld::RegionFile(0, 0).string());
    const std::string& saved = after.at(DiskWorld::RegionFile(0, 0).string());
    ASSERT_EQ(saved.size(), old.size());
    const size_t cell = static_cast<size_t>(1 * 8 + 3) * Region::kSlotBytes + 9 +
                        static_cast<size_t>(Chunk::Index(x & 31, y & 31)) * Region::kCellBytes;
    std::vector<size_t> differ;
    for (size_t i = 0; i < saved.size(); ++i)
        if (saved[i] != old[i]) differ.push_back(i);
    // The edited cell's main-layer record, and nothing else in any file.
    ASSERT_FALSE(differ.empty());
    EXPECT_GE(differ.front(), cell);
    EXPECT_LT(differ.back(), cell + 3);
    EXPECT_EQ(CellOnDisk(saved, x, y, 0), std::make_pair(uint16_t{BlockId::Sand}, uint8_t{3}));

    // Once saved, chunks that leave memory are not written again on their way out.
    body.MoveTo(11 * 32 + 4.5f, 39.0f);
    Frame(world);
    ASSERT_FALSE(world.GetChunk(3, 1)->loaded);
    ASSERT_FALSE(world.GetChunk(2, 1)->loaded);
    EXPECT_EQ(ReadFile(DiskWorld::RegionFile(0, 0)), saved);
}

TEST(WorldLoad, ABadHeaderStopsTheLoadAndNothingIsWrittenOverTheWorld)
{
    struct Case
    {
        const char* what;
        std::function<void()> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", [] { std::filesystem::remove(DiskWorld::HeaderFile()); }, "it is missing"},
        {"truncated",
         [] { WriteFile(DiskWorld::HeaderFile(), DiskWorld::DefaultHeader().Encode().substr(0, 40)); },
         "40 bytes long"},
        {"unknown width",
         []
         {
             WorldHeader h = DiskWorld::DefaultHeader();
             h.width = 5000;
             WriteFile(DiskWorld::HeaderFile(), h.Encode());
         },
         "5000 x 2048"},
    };
    for (const Case& c : cases)
    {
        TempWorkDir dir(false);
        DiskWorld disk;
        c.spoil();
        const auto before = Snapshot(DiskWorld::Folder());
        {
            PlayerBody body; // outlives the world, which follows it
            World world{testsupport::Services()};
            CaptureOutput out;
            EXPECT_FALSE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0)) << c.what;
            EXPECT_FALSE(world.IsReady());
            EXPECT_NE(
                out.Out().find("Failed to load World: Test: Saves/Worlds/Test/settings.bin is refused, "),
                std::string::npos)
                << c.what << ": " << out.Out();
            EXPECT_NE(out.Out().find(c.reason), std::string::npos) << c.what << ": " << out.Out();
            EXPECT_FALSE(world.Save());
        }
        EXPECT_EQ(Snapshot(DiskWorld::Folder()), before) << c.what;
    }
}

TEST(WorldLoad, AHeaderWithoutRegionsIsRefusedNotGeneratedAnew)
{
    for (const bool emptyFolder : {false, true})
    {
        SCOPED_TRACE(emptyFolder ? "an empty Regions folder" : "no Regions folder");
        TempWorkDir dir(false);
        DiskWorld disk;
        std::filesystem::remove_all(DiskWorld::RegionsFolder());
        if (emptyFolder) std::filesystem::create_directories(DiskWorld::RegionsFolder());
        const std::string header = ReadFile(DiskWorld::HeaderFile());
        {
            World world{testsupport::Services()};
            CaptureOutput out;
            // Were it taken for a new world, it would be generated and saved over this header. An
            // empty Regions folder is a world whose chunks were never made; without one it is refused.
            EXPECT_EQ(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0), emptyFolder);
            EXPECT_EQ(out.Out().find("Creating new World"), std::string::npos) << out.Out();
        }
        EXPECT_EQ(ReadFile(DiskWorld::HeaderFile()), header);
        EXPECT_EQ(std::filesystem::exists(DiskWorld::RegionsFolder()), emptyFolder);
    }
}

TEST(WorldSave, AWorldLetGoWithoutASaveLeavesItsFilesAsTheyWere)
{
    // Abandoned: what the sandbox does when its own load fails after the world's succeeded. Let
    // go: a world is saved only by whoever asks for it, and told whether it worked.
    for (const bool abandoned : {true, false})
    {
        SCOPED_TRACE(abandoned ? "abandoned" : "let go");
        TempWorkDir dir(false);
        DiskWorld disk;
        const auto before = Snapshot(DiskWorld::Folder());
        {
            World world{testsupport::Services()};
            CaptureOutput out;
            ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
            WorldView view;
            world.Update(0.0f, view);
            world.StartAt({1.0f, -1.0f});
            ASSERT_TRUE(world.SetBlock(BlockId::Sand, 100, 45, 0, 0));
            if (abandoned)
            {
                world.Abandon();
                EXPECT_FALSE(world.Save());
            }
        }
        EXPECT_EQ(Snapshot(DiskWorld::Folder()), before);
    }
}

TEST(WorldLoad, DamagedRegionFilesAreSetAsideAndMadeAgainFromTheSeedKeepingTheChunksTheyHeldWhole)
{
    // One world holds every kind of damage, so that the world is generated again only once: a
    // file cut inside the slot of chunk (3, 1), where the player stands (slot 11), an empty file,
    // a folder in place of a file, and a file gone from a world that had every region's file.
    TempWorkDir dir(false);
    DiskWorld disk({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    for (uint32_t ry = 0; ry < 8; ++ry)
        for (uint32_t rx = 0; rx < DiskWorld::kWidth / World::kRegionCells; ++rx)
            if (!std::filesystem::exists(DiskWorld::RegionFile(rx, ry)))
            {
                // A region whose chunks were never made: a whole file of empty slots.
                std::ofstream(DiskWorld::RegionFile(rx, ry), std::ios::binary).close();
                std::filesystem::resize_file(DiskWorld::RegionFile(rx, ry), Region::kFileBytes);
            }
    const size_t cut = 11 * Region::kSlotBytes + 100;
    const std::string shortFile = ReadFile(DiskWorld::RegionFile(0, 0)).substr(0, cut);
    WriteFile(DiskWorld::RegionFile(0, 0), shortFile);
    WriteFile(DiskWorld::RegionFile(1, 0), "");
    std::filesystem::remove(DiskWorld::RegionFile(2, 0));
    WriteFile(DiskWorld::RegionFile(2, 0) / "inside", "keep me");
    std::filesystem::remove(DiskWorld::RegionFile(3, 0));
    {
        World world{testsupport::Services()};
        world.SetSimulationDistance(2.5f);
        CaptureOutput out;
        ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
        for (const char* told : {"0_0.bin (short)", "1_0.bin (short)", "2_0.bin (unreadable)", "3_0.bin (missing)"})
            EXPECT_NE(world.RepairNotice().find(told), std::string::npos) << world.RepairNotice();
        EXPECT_EQ(world.RepairNotice().find("4_0.bin"), std::string::npos) << world.RepairNotice();
        // For the player: each file made again, and whether what was there is kept aside.
        std::vector<std::pair<std::string, bool>> notes;
        for (const Torvane::FileNote& note : world.LoadNotes())
            if (note.action == Torvane::FileNote::Action::MadeAgain)
                notes.emplace_back(note.file, note.setAside);
        const std::vector<std::pair<std::string, bool>> expected = {
            {DiskWorld::RegionFile(0, 0).string(), true},
            {DiskWorld::RegionFile(1, 0).string(), true},
            {DiskWorld::RegionFile(2, 0).string(), true},
            {DiskWorld::RegionFile(3, 0).string(), false}};
        EXPECT_EQ(notes, expected);
        Frame(world, 3);
        // Slot 10 lay whole before the cut: kept as the player left it.
        ASSERT_TRUE(world.GetChunk(2, 1)->loaded);
        ExpectPattern(world, 2, 1);
        // The chunk the cut went through, and those past it, are there again: the player stands.
        EXPECT_TRUE(world.GetChunk(3, 1)->loaded);
        EXPECT_TRUE(world.GetChunk(4, 1)->loaded);
    }
    // What was there is kept byte for byte; each file is whole again.
    EXPECT_EQ(ReadFile(DiskWorld::RegionFile(0, 0).string() + ".bad"), shortFile);
    EXPECT_EQ(ReadFile(DiskWorld::RegionFile(1, 0).string() + ".bad"), "");
    EXPECT_EQ(ReadFile(DiskWorld::RegionFile(2, 0).string() + ".bad/inside"), "keep me");
    EXPECT_FALSE(std::filesystem::exists(DiskWorld::RegionFile(3, 0).string() + ".bad"));
    const std::string kept = ReadFile(DiskWorld::RegionFile(0, 0));
    ASSERT_EQ(kept.size(), static_cast<size_t>(Region::kFileBytes));
    EXPECT_EQ(kept.substr(0, 11 * Region::kSlotBytes), shortFile.substr(0, 11 * Region::kSlotBytes));

    // The cells made again are the generator's for this seed.
    WorldSettings settings;
    settings.sizeClass = 0;
    settings.bonusChest = 0;
    ASSERT_TRUE(settings.Init(99));
    std::vector<Region> made;
    {
        WorldGenerator generator;
        ASSERT_TRUE(generator.Generate(settings));
        generator.BuildRegions(made);
    }
    for (uint32_t rx = 1; rx <= 3; ++rx)
    {
        const std::string file = ReadFile(DiskWorld::RegionFile(rx, 0));
        std::vector<const Chunk*> chunks;
        for (const Chunk& chunk : made[rx].chunks)
            chunks.push_back(&chunk);
        std::stringstream image(std::string(static_cast<size_t>(Region::kFileBytes), '\0'));
        for (const Chunk* chunk : chunks)
            ASSERT_TRUE(chunk->Write(image, true));
        EXPECT_TRUE(file == image.str()) << "region " << rx << " differs from the generator's";
    }

    // Told once: the world opens again as it was left, with nothing to say.
    {
        World world{testsupport::Services()};
        world.SetSimulationDistance(2.5f);
        CaptureOutput out;
        ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
        EXPECT_TRUE(world.RepairNotice().empty()) << world.RepairNotice();
        EXPECT_TRUE(world.LoadNotes().empty());
    }
    EXPECT_EQ(ReadFile(DiskWorld::RegionFile(0, 0).string() + ".bad"), shortFile);
}

TEST(WorldLoad, ABrokenStationsFileIsRefusedAndKeptAside)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    const std::string broken = "{ \"chests\": [ { \"position\": ";
    WriteFile(DiskWorld::StationsFile(), broken);
    {
        World world{testsupport::Services()};
        CaptureOutput out;
        ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0)); // the world itself loads
        const std::string said = out.Out() + out.Err();
        EXPECT_NE(said.find("all_interactables.json"), std::string::npos) << said;
        Frame(world);
    }
    const auto bad = DiskWorld::Folder() / "all_interactables.json.bad";
    ASSERT_TRUE(std::filesystem::exists(bad));
    EXPECT_EQ(ReadFile(bad), broken);
}

TEST(WorldLoad, OpeningTheWorldAgainKeepsWhatWasPlayedInIt)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    World world{testsupport::Services()};
    ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
    Frame(world);
    ASSERT_TRUE(world.SetBlock(BlockId::Sand, 100, 45, 0, 2));
    ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
    EXPECT_FALSE(world.GetChunk(3, 1)->loaded);
    Frame(world);
    EXPECT_EQ(world.GetBlock(100, 45, 0).id, BlockId::Sand);
}

TEST(WorldSave, FilesThePlayerMadeReadOnlyStaySoOnceSaved)
{
    // A world received read-only (from an archive, a disc) whose folders the game may write: each
    // file saved whole keeps its permissions, as its region files do, the player's own file too.
    namespace fs = std::filesystem;
    TempWorkDir dir(false);
    DiskWorld disk;
    const std::string inventoryFile = DiskWorld::Folder().string() + "/Inventory.json";
    const std::string playerFile = "Saves/Player.json";
    World world{testsupport::Services()};
    Inventory inventory{testsupport::Items()};
    Player player;
    ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0));
    Frame(world);
    const auto save = [&]
    {
        Torvane::SaveTransaction transaction(World::kSaveJournal);
        bool ok = inventory.SaveInventory(inventoryFile, &transaction);
        ok = player.Save(playerFile, &transaction) && ok;
        ok = world.Save(&transaction) && ok;
        return transaction.Commit() && ok;
    };
    CaptureOutput out;
    ASSERT_TRUE(save());
    const std::vector<fs::path> files{DiskWorld::HeaderFile(), DiskWorld::StationsFile(), inventoryFile, playerFile,
                                      DiskWorld::RegionFile(0, 0)};
    for (const fs::path& file : files)
        fs::permissions(file, fs::perms(0444));
    ASSERT_TRUE(world.SetBlock(BlockId::Sand, 100, 45, 0, 2));
    player.Vitals().SetExperience(3);
    bool saved = false;
    {
        testsupport::OrdinaryUser user;
        saved = save();
    }
    EXPECT_TRUE(saved) << out.Out();
    for (const fs::path& file : files)
        EXPECT_EQ(fs::symlink_status(file).permissions(), fs::perms(0444)) << file;
    world.Abandon();
}

namespace
{
// The resident memory of this process in bytes.
size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}
} // namespace

// A long walk that changes every chunk it passes: what waits for the save is one slot per changed
// chunk that left memory, and nothing once saved. CINDRAKE_LONG_WALK=1 walks a world 4096 cells
// wide and prints the memory it took.
TEST(WorldStreaming, WhatALongWalkKeepsForTheSaveIsOneSlotPerChangedChunkThatLeft)
{
    const bool longWalk = std::getenv("CINDRAKE_LONG_WALK") != nullptr;
    const uint32_t regions = longWalk ? 16 : 3;
    TempWorkDir dir(false);
    std::vector<std::pair<uint32_t, uint32_t>> files;
    for (uint32_t rx = 0; rx < regions; ++rx)
        files.emplace_back(rx, 0);
    DiskWorld disk(files);
    World world{testsupport::Services()};
    world.SetSimulationDistance(2.5f);
    ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
    Frame(world);
    const size_t before = ResidentBytes();
    std::set<std::pair<uint32_t, uint32_t>> changed;
    const float end = static_cast<float>(regions * World::kRegionCells) - 40.0f;
    for (float x = DiskWorld::kStartX; x < end; x += 8.0f)
    {
        world.SetPlayerPosition({x, world.PlayerPosition().y});
        Frame(world);
        // A cell of every chunk in memory is filled with sand.
        for (Region& region : world.Map().Regions())
            for (Chunk& chunk : region.chunks)
                if (chunk.loaded)
                {
                    const auto cx = static_cast<uint16_t>(chunk.cx * Chunk::kSize + (static_cast<int>(x) & 31));
                    const auto cy = static_cast<uint16_t>(chunk.cy * Chunk::kSize + 7);
                    ASSERT_TRUE(world.SetBlock(BlockId::Sand, cx, cy, 0, 0));
                    changed.insert({chunk.cx, chunk.cy});
                }
    }
    size_t away = 0;
    for (const auto& [cx, cy] : changed)
        away += !world.GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy))->loaded;
    EXPECT_GT(away, 20u);
    EXPECT_EQ(world.HeldBytes(), away * static_cast<size_t>(Region::kSlotBytes));
    const size_t walked = ResidentBytes();
    ASSERT_TRUE(world.Save());
    EXPECT_EQ(world.HeldBytes(), 0u);
    if (longWalk)
        std::cout << "changed chunks: " << changed.size() << ", out of memory: " << away
                  << ", held for the save: " << away * static_cast<size_t>(Region::kSlotBytes)
                  << " bytes, resident before the walk: " << before / 1024 << " KiB, after: " << walked / 1024
                  << " KiB, after the save: " << ResidentBytes() / 1024 << " KiB" << std::endl;
    world.Abandon();
}
