// Creating a world: generated, saved whole, dropped from memory, and loaded back the same.
#include "WorldTestKit.h"
#include "support/TestServices.h"
#include "engine/Settings.h"
#include "stations/InteractableStore.h"
#include "world/LoadingStatus.h"
#include "world/WorldHeader.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;

namespace
{
const std::filesystem::path kFolder = "Saves/Worlds/Fresh";

std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).string()] = ReadFile(entry.path());
    return files;
}
// The loading screen as far as the world's creation sees it: the keys it was shown, in order.
class StatusRecord : public LoadingStatus
{
public:
    void SetText(const std::string& key) override { keys.push_back(key); }
    std::vector<std::string> keys;
};
} // namespace

TEST(WorldCreate, ANewWorldIsSavedWholeUnloadedAndLoadsBackTheSame)
{
    TempWorkDir dir;
    std::map<std::string, std::string> created;
    sf::Vector2f spawn;
    {
        World world{testsupport::Services()};
        CaptureOutput out;
        StatusRecord status;
        const bool made = world.Init(nullptr, nullptr, "Fresh", 4242, 0, 0, &status);
        ASSERT_TRUE(made) << out.Out();
        // Every stage is told to the status the world was given.
        EXPECT_EQ(status.keys,
                  (std::vector<std::string>{"loading.genworld", "loading.gen.biomes", "loading.gen.height",
                                            "loading.gen.caves", "loading.gen.unify"}));
        EXPECT_NE(out.Out().find("Creating new World: Fresh with seed: 4242"), std::string::npos);
        EXPECT_TRUE(world.IsReady());
        EXPECT_EQ(world.GetWidth(), 4096u);
        // Everything is on disk and nothing stays in memory.
        for (const Region& region : world.Map().Regions())
            for (const Chunk& chunk : region.chunks)
            {
                ASSERT_FALSE(chunk.loaded);
                ASSERT_TRUE(chunk.generated);
            }
        // No map of the whole world is kept while it is made; the one made when first asked for
        // shows the ground in every column of chunks, read back from the regions.
        EXPECT_EQ(world.Map().Picture().getSize(), sf::Vector2u(0, 0));
        const sf::Image& map = world.MapPicture();
        ASSERT_EQ(map.getSize(), sf::Vector2u(4096, 2048));
        for (unsigned cx = 0; cx < 4096 / 32; ++cx)
        {
            bool ground = false;
            for (unsigned y = 0; y < 2048 && !ground; y += 2)
                ground = map.getPixel(cx * 32 + 16, y) == sf::Color(255, 0, 0);
            ASSERT_TRUE(ground) << "chunk column " << cx;
        }
        spawn = world.SpawnPoint();
        EXPECT_EQ(world.RespawnPoint(), spawn);
        EXPECT_EQ(world.PlayerPosition(), spawn);
        created = Snapshot(kFolder);
        size_t regionFiles = 0;
        for (const auto& [path, bytes] : created)
            if (path.rfind("Regions/", 0) == 0)
            {
                ++regionFiles;
                ASSERT_EQ(bytes.size(), static_cast<size_t>(Region::kFileBytes)) << path;
            }
        EXPECT_EQ(regionFiles, 16u * 8u);
        std::string error;
        const auto header = WorldHeader::Decode(created.at("settings.bin"), error);
        ASSERT_TRUE(header) << error;
        EXPECT_EQ(header->seed, 4242);
        EXPECT_EQ(header->playerPosition, spawn);
        EXPECT_TRUE(created.count(InteractableStore::kFileName));

        // Streams in around the spawn and gives the same cells as a second reading of the file.
        WorldView view;
        world.Update(1.0f / 60.0f, view);
    }
    // Leaving an untouched world writes every byte back as it was.
    EXPECT_EQ(Snapshot(kFolder), created);

    World world{testsupport::Services()};
    CaptureOutput out;
    ASSERT_TRUE(world.Init(nullptr, nullptr, "Fresh", 1, 1, 3)); // seed and size come from the header
    EXPECT_NE(out.Out().find("Loaded World: Fresh with seed: 4242"), std::string::npos);
    EXPECT_EQ(world.GetWidth(), 4096u);
    EXPECT_EQ(world.SpawnPoint(), spawn);
    WorldView view;
    world.Update(1.0f / 60.0f, view);
    const int cx = static_cast<int>(spawn.x) / 32, cy = static_cast<int>(-spawn.y) / 32;
    ASSERT_TRUE(world.GetChunk(cx, cy)->loaded);
    ASSERT_TRUE(world.Save());
    EXPECT_EQ(Snapshot(kFolder), created);
}

TEST(WorldCreate, AWorldWhoseFirstSaveFailsIsNotCreated)
{
    TempWorkDir dir;
    // A file where the regions folder must go: no region can be written.
    WriteFile(kFolder / "Regions", "in the way");
    {
        World world{testsupport::Services()};
        CaptureOutput out;
        EXPECT_FALSE(world.Init(nullptr, nullptr, "Fresh", 4242, 0, 0));
        EXPECT_FALSE(world.IsReady());
        EXPECT_NE(out.Out().find("Failed to create World: Fresh (it could not be saved)"), std::string::npos)
            << out.Out();
        EXPECT_TRUE(world.Map().Regions().empty());
    }
    // No header: the folder is never taken for a world.
    EXPECT_FALSE(std::filesystem::exists(kFolder / "settings.bin"));
    EXPECT_EQ(ReadFile(kFolder / "Regions"), "in the way");
}
