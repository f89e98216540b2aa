// Opening a world whose files were damaged, as the sandbox opens one: the interrupted save, the
// inventory, the skill tree, the player, then the world. A damaged file never stops the game: the
// world opens with defaults for it and the file is kept aside byte for byte, or, when the world
// itself cannot be trusted, it is refused with a reason for the player and nothing is written.
#include "DiskWorld.h"
#include "support/TestServices.h"
#include "items/Inventory.h"
#include "player/Player.h"
#include "player/SkillTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using worldtest::DiskWorld;

namespace
{
const std::filesystem::path kPlayerFile = "Saves/Player.json";
const std::filesystem::path kSkillFile = "Saves/SkillTree.json";

std::filesystem::path WorldFile(const char* name)
{
    return DiskWorld::Folder() / name;
}

// A folder where a file should be, with something of the player's in it.
void FolderAt(const std::filesystem::path& path)
{
    std::filesystem::remove(path);
    WriteFile(path / "inside", "keep me");
}

// A file that claims `size` bytes without taking them from the disk (a sparse file).
void HugeFileAt(const std::filesystem::path& path, uintmax_t size)
{
    WriteFile(path, "{\"head\" : 1}");
    std::filesystem::resize_file(path, size);
}

// What lies at a path: a file's bytes, a folder's "inside" file, or a huge file's size and head.
std::string Kept(const std::filesystem::path& path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "folder: " + ReadFile(path / "inside");
    if (!std::filesystem::exists(path, ec)) return "nothing";
    const uintmax_t size = std::filesystem::file_size(path);
    if (size > (1u << 20))
    {
        std::ifstream in(path, std::ios::binary);
        std::string head(12, '\0');
        in.read(head.data(), 12);
        return std::to_string(size) + " bytes from " + head;
    }
    return ReadFile(path);
}

std::filesystem::path Aside(const std::filesystem::path& path)
{
    std::filesystem::path bad = path;
    bad += ".bad";
    return bad;
}
} // namespace

TEST(DamagedWorld, EachDamagedFileIsKeptAndEveryWorldThatCanBeTrustedStillOpens)
{
    struct Case
    {
        const char* what;
        std::filesystem::path damaged;     // the file made bad
        std::function<void()> spoil;       // makes it bad
        bool opens;                        // the world opens (else it is refused)
        const char* reason;                // in the refusal, for the player
    };
    const auto flipped = []
    {
        std::string bytes = DiskWorld::DefaultHeader().Encode();
        for (size_t i = 8; i < 48; ++i)
            bytes[i] = static_cast<char>(~bytes[i]);
        WriteFile(DiskWorld::HeaderFile(), bytes);
    };
    const Case cases[] = {
        {"a folder at the hotbar", WorldFile("Hotbar.json"), [] { FolderAt(WorldFile("Hotbar.json")); }, true, ""},
        {"a folder at the shared player file", kPlayerFile, [] { FolderAt(kPlayerFile); }, true, ""},
        {"a folder at the shared skill tree", kSkillFile, [] { FolderAt(kSkillFile); }, true, ""},
        {"a folder at the save journal", "Saves/save.journal", [] { FolderAt("Saves/save.journal"); }, true, ""},
        {"a folder at the stations", DiskWorld::StationsFile(), [] { FolderAt(DiskWorld::StationsFile()); }, true,
         ""},
        {"a 180 MB inventory", WorldFile("Inventory.json"),
         [] { HugeFileAt(WorldFile("Inventory.json"), 180u << 20); }, true, ""},
        {"a 3 GB player file", kPlayerFile, [] { HugeFileAt(kPlayerFile, uintmax_t{3} << 30); }, true, ""},
        {"a folder at the header", DiskWorld::HeaderFile(), [] { FolderAt(DiskWorld::HeaderFile()); }, false,
         "settings.bin is refused: it is not a file"},
        {"header bytes 8 to 48 flipped", DiskWorld::HeaderFile(), flipped, false, "lies outside the world"},
        {"a 3 GB header", DiskWorld::HeaderFile(), [] { HugeFileAt(DiskWorld::HeaderFile(), uintmax_t{3} << 30); },
         false, "larger than such a file can be"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        DiskWorld disk({{0, 0}});
        WriteFile(kPlayerFile, "{\"Health\" : 50}");
        c.spoil();
        const std::string damaged = Kept(c.damaged);
        const std::string header = Kept(DiskWorld::HeaderFile());
        {
            CaptureOutput out;
            World::FinishInterruptedSave(DiskWorld::Folder());
            Inventory inventory{testsupport::Items()};
            inventory.Init(DiskWorld::kName);
            Player player;
            SkillTree tree;
            tree.Build(player);
            tree.Load(kSkillFile.string());
            player.Load(kPlayerFile.string());
            World world{testsupport::Services()};
            EXPECT_EQ(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0), c.opens) << out.Out();
            if (c.opens)
            {
                EXPECT_TRUE(world.LoadProblem().empty()) << world.LoadProblem();
                // Saving everything writes the defaults beside what was kept, never over it.
                EXPECT_TRUE(world.Save());
                EXPECT_TRUE(inventory.SaveHotbar(WorldFile("Hotbar.json").string()));
                EXPECT_TRUE(inventory.SaveInventory(WorldFile("Inventory.json").string()));
                EXPECT_TRUE(player.Save(kPlayerFile.string()));
                EXPECT_TRUE(tree.Save(kSkillFile.string()));
                EXPECT_EQ(Kept(Aside(c.damaged)), damaged);
            }
            else
            {
                EXPECT_NE(world.LoadProblem().find(c.reason), std::string::npos) << world.LoadProblem();
                EXPECT_FALSE(world.Save());
                EXPECT_EQ(Kept(c.damaged), damaged) << "a refused world is left as it is";
            }
        }
        // A refused header stays as it was; an accepted one is saved as it was read.
        EXPECT_EQ(Kept(DiskWorld::HeaderFile()), header);
    }
}
