// Opening a world whose files were damaged, as the sandbox opens one: the interrupted save, the
// inventory, the skill tree, the player, then the world. A damaged file never stops the game: the
// world opens with defaults for it and the file is kept aside byte for byte, or, when the world
// itself cannot be trusted, it is refused with a reason for the player and nothing is written.
#include "DiskWorld.h"
#include "items/Inventory.h"
#include "player/Player.h"
#include "player/SkillTree.h"
#include "states/Tutorial.h"
#include "stations/Chest.h"
#include "stations/InteractableStore.h"
#include "support/TestServices.h"
#include "world/WorldFolderCheck.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <utility>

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

namespace
{
using testsupport::FolderContents;
using testsupport::RawJournalEntry;
using Recovery = Torvane::SaveTransaction::Recovery;

constexpr uint64_t kSlot = Region::kSlotBytes;

// What lies beside the saves folder, where no save may write: a file and a folder of files that
// links inside the saves lead to.
void MakeOutside()
{
    WriteFile("Outside/region.bin", std::string(static_cast<size_t>(Region::kFileBytes), 'o'));
    WriteFile("Outside/file.json", "[\"not the player's\"]");
    WriteFile("Outside/World/settings.bin", DiskWorld::DefaultHeader().Encode());
    std::filesystem::create_directories("Outside/World/Regions");
}

std::filesystem::path OutsidePath(const char* name)
{
    return std::filesystem::absolute(std::filesystem::path("Outside") / name);
}
} // namespace

TEST(DamagedWorld, ASaveJournalNoSaveOfTheGameWroteIsKeptAndChangesNoFile)
{
    const std::string region = "Worlds/" + std::string(DiskWorld::kName) + "/Regions/0_0.bin";
    const std::string world = "Worlds/" + std::string(DiskWorld::kName) + "/";
    const std::string slot(kSlot, 'n');
    // The good entries: the player's file and the world's header, both staged.
    const RawJournalEntry player{'W', "Player.json", 0, ""};
    const RawJournalEntry header{'W', world + "settings.bin", 0, ""};
    const struct
    {
        const char* what;
        RawJournalEntry entry;     // beside the good one
        const char* why;           // in the log line
        bool stagedFolder = false; // a folder "<entry>.saving" stands beside its target
    } cases[] = {
        {"a patch at 2^40", {'P', region, uint64_t{1} << 40, slot}, "starts on a slot"},
        {"a patch a terabyte in, on a slot", {'P', region, kSlot << 27, slot}, "inside its 64 slots"},
        {"a patch off a slot's start", {'P', region, 5 * kSlot + 1, slot}, "starts on a slot"},
        {"a patch past the end", {'P', region, 64 * kSlot, slot}, "inside its 64 slots"},
        {"a patch longer than a slot", {'P', region, 5 * kSlot, slot + slot}, "one slot long"},
        {"a patch shorter than a slot", {'P', region, 5 * kSlot, "n"}, "one slot long"},
        {"a path with \"..\"", {'W', world + "../../../Outside/file.json", 0, ""}, "\"..\" part"},
        {"an absolute path", {'P', OutsidePath("region.bin").string(), 0, slot}, "absolute"},
        {"a path into another world", {'W', "Worlds/Other/settings.bin", 0, ""}, "one world only"},
        {"a whole file outside", {'W', "../Outside/file.json", 0, ""}, "\"..\" part"},
        {"a patch of a file not patched", {'P', world + "Inventory.json", 0, slot}, "only region files"},
        {"a patch of a region that is a link", {'P', world + "Regions/1_0.bin", 0, slot}, "not of a file"},
        {"a file a save never writes", {'W', world + "Regions/extra.bin", 0, ""}, "not a file a save writes"},
        // Renamed into place, a folder staged beside a folder would take its place.
        {"the world's Regions folder, a folder staged",
         {'W', world + "Regions", 0, ""},
         "its staged file is not a file",
         true},
        {"the world's Regions folder", {'W', world + "Regions", 0, ""}, "not a file a save writes"},
        {"the worlds folder, a folder staged", {'W', "Worlds", 0, ""}, "its staged file is not a file", true},
        {"the worlds folder", {'W', "Worlds", 0, ""}, "not a file a save writes"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        DiskWorld disk({{0, 0}});
        MakeOutside();
        WriteFile(kPlayerFile, "{\"Health\" : 50}");
        WriteFile(kPlayerFile.string() + ".saving", "{\"Health\" : 80}");
        WriteFile(DiskWorld::HeaderFile().string() + ".saving", "a new header");
        WriteFile("Saves/Worlds/Other/settings.bin.saving", "another world's header");
        std::filesystem::create_symlink(OutsidePath("region.bin"), DiskWorld::RegionFile(1, 0));
        if (c.stagedFolder)
            WriteFile("Saves/" + c.entry.path + ".saving/0_0.bin", "not a region of the world");
        const std::string journal = testsupport::SaveJournalBytes({player, header, c.entry});
        WriteFile(World::kSaveJournal, journal);
        const auto saves = FolderContents("Saves");
        const auto outside = FolderContents("Outside");

        CaptureOutput out;
        EXPECT_EQ(World::FinishInterruptedSave(DiskWorld::Folder()), Recovery::SetAside);
        EXPECT_NE(out.Out().find("Found a damaged save journal: Saves/save.journal"), std::string::npos);
        EXPECT_NE(out.Out().find(c.why), std::string::npos) << out.Out();
        // The journal is kept byte for byte; not one of its entries was replayed.
        EXPECT_TRUE(ReadFile("Saves/save.journal.bad") == journal);
        auto now = FolderContents("Saves");
        now.erase("Saves/save.journal.bad");
        auto expected = saves;
        expected.erase("Saves/save.journal");
        EXPECT_EQ(now, expected);
        EXPECT_EQ(FolderContents("Outside"), outside);
    }
}

TEST(DamagedWorld, AJournalAWorldsSaveWroteIsFinished)
{
    // A save of the world, its files and a changed slot, cut after its journal counted: the
    // game's own journal keeps to the rules its replay checks.
    TempWorkDir dir(false);
    DiskWorld disk({{0, 0}});
    const std::string inventoryFile = (DiskWorld::Folder() / "Inventory.json").string();
    const std::string before = ReadFile(DiskWorld::RegionFile(0, 0));
    {
        CaptureOutput quiet;
        Inventory inventory{testsupport::Items()};
        World world{testsupport::Services()};
        ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0));
        world.SetSimulationDistance(2.5f);
        WorldView view;
        world.Update(1.0f / 60.0f, view);
        ASSERT_TRUE(world.SetBlock(BlockId::Sand, 100, 44, 0, 0));
        inventory.inventorySlots[0].Add(testsupport::Items(), "Raw_Iron", 5);
        Torvane::SaveTransaction save(World::kSaveJournal);
        ASSERT_TRUE(inventory.SaveInventory(inventoryFile, &save));
        ASSERT_TRUE(world.Save(&save));
        // The inventory cannot be put in place: the save counts, but is left to the next open.
        WriteFile(std::filesystem::path(inventoryFile) / "in the way", "x");
        EXPECT_FALSE(save.Commit());
        world.Abandon();
    }
    std::filesystem::remove_all(inventoryFile);
    ASSERT_TRUE(std::filesystem::exists(World::kSaveJournal));
    // As when the game is killed before the slots are written in place.
    WriteFile(DiskWorld::RegionFile(0, 0), before);
    CaptureOutput out;
    EXPECT_EQ(World::FinishInterruptedSave(DiskWorld::Folder()), Recovery::Finished) << out.Out();
    EXPECT_NE(ReadFile(inventoryFile).find("Raw_Iron"), std::string::npos);
    // The changed slot, and only it, is written: chunk (3, 1) is slot 11.
    const std::string after = ReadFile(DiskWorld::RegionFile(0, 0));
    ASSERT_EQ(after.size(), before.size());
    for (size_t at = 0; at < after.size(); at += kSlot)
        EXPECT_EQ(after.compare(at, kSlot, before, at, kSlot) != 0, at == 11 * kSlot)
            << "slot " << at / kSlot;
}

TEST(DamagedWorld, NoSaveFileIsReadOrWrittenThroughALink)
{
    // A world folder received from someone else keeps its links. Each case makes one save file
    // (or folder) a link to what lies outside the saves, holding what such a file may hold; the
    // world is opened and played as the sandbox does, and saved. A link to a file is set aside
    // like any damaged file and the world plays on; a link in place of the header or of a folder
    // keeps the world from opening. Either way nothing outside is read into the world or written,
    // and the link itself is kept.
    struct Case
    {
        const char* what;
        std::filesystem::path link; // made a link to `target`
        const char* target;         // under "Outside"
        std::string content;        // put in `target` ("" keeps what MakeOutside put there)
        bool opens;
        const char* reason = ""; // why the world is refused
    };
    const auto emptySlots = [](int count)
    {
        std::string list = "[";
        for (int i = 0; i < count; ++i)
            list += std::string(i ? "," : "") + "{\"itemName\" : \"\", \"quantity\" : 0}";
        return list + "]";
    };
    const std::string noStations =
        "{\"chests\" : [], \"furnaces\" : [], \"itemDropper\" : [], \"magicAltar\" : [], "
        "\"moldMaker\" : [], \"spawner\" : [], \"warp\" : [], \"xpDropper\" : []}";
    const std::filesystem::path world = DiskWorld::Folder();
    const Case cases[] = {
        {"a region file", DiskWorld::RegionFile(0, 0), "region.bin", "", true},
        {"the header", DiskWorld::HeaderFile(), "World/settings.bin", "", false, "it is a symbolic link"},
        {"the stations", DiskWorld::StationsFile(), "stations.json", noStations, true},
        {"the inventory", world / "Inventory.json", "inventory.json", emptySlots(36), true},
        {"the hotbar", world / "Hotbar.json", "hotbar.json", emptySlots(9), true},
        {"the armour", world / "Armor.json", "armour.json", emptySlots(4), true},
        {"the tutorial's progress", world / "TutoProgress.json", "tutorial.json", "{\"step\" : 3}", true},
        {"the items on the ground", world / "GroundItems.json", "ground.json", "[]", true},
        {"the shared player file", kPlayerFile, "player.json", "{\"Health\" : 50}", true},
        {"the shared skill tree", kSkillFile, "skills.json",
         "{\"purchasedSkills\" : [0], \"remainingPoints\" : 0}", true},
        {"the save journal", "Saves/save.journal", "journal", testsupport::SaveJournalBytes({}), true},
        {"the Regions folder", DiskWorld::RegionsFolder(), "World/Regions", "", false,
         "Regions is a symbolic link"},
        {"the world folder", world, "World", "", false, "Test is a symbolic link"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        DiskWorld disk({{0, 0}});
        MakeOutside();
        if (!c.content.empty()) WriteFile(OutsidePath(c.target), c.content);
        WriteFile(kPlayerFile, "{\"Health\" : 50}");
        std::filesystem::remove_all(c.link);
        std::filesystem::create_symlink(OutsidePath(c.target), c.link);
        const auto outside = FolderContents("Outside");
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
            Tutorial tutorial;
            tutorial.Load(world);
            World opened{testsupport::Services()};
            const bool opens = opened.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0);
            EXPECT_EQ(opens, c.opens) << out.Out();
            if (opens != c.opens) continue;
            if (c.opens)
            {
                // Played a little, then saved as the sandbox saves: one save of every file.
                opened.SetSimulationDistance(2.5f);
                WorldView view;
                opened.Update(1.0f / 60.0f, view);
                EXPECT_TRUE(opened.SetBlock(BlockId::Sand, 100, 44, 0, 0));
                Torvane::SaveTransaction save(World::kSaveJournal);
                EXPECT_TRUE(inventory.SaveInventory((world / "Inventory.json").string(), &save));
                EXPECT_TRUE(inventory.SaveHotbar((world / "Hotbar.json").string(), &save));
                EXPECT_TRUE(inventory.SaveArmor((world / "Armor.json").string(), &save));
                EXPECT_TRUE(player.Save(kPlayerFile.string(), &save));
                EXPECT_TRUE(tree.Save(kSkillFile.string(), &save));
                EXPECT_TRUE(tutorial.Save(world, &save));
                EXPECT_TRUE(opened.Save(&save));
                EXPECT_TRUE(save.Commit()) << out.Out();
                // The link is kept aside as it was; a file of the world's own is in its place.
                EXPECT_TRUE(std::filesystem::is_symlink(Aside(c.link)) &&
                            std::filesystem::read_symlink(Aside(c.link)) == OutsidePath(c.target));
                EXPECT_FALSE(std::filesystem::is_symlink(c.link));
            }
            else
            {
                EXPECT_NE(opened.LoadProblem().find(c.reason), std::string::npos) << opened.LoadProblem();
                EXPECT_FALSE(opened.Save());
                EXPECT_TRUE(std::filesystem::is_symlink(c.link) &&
                            std::filesystem::read_symlink(c.link) == OutsidePath(c.target))
                    << "left as it is";
            }
        }
        EXPECT_EQ(FolderContents("Outside"), outside);
    }
}

TEST(DamagedWorld, WhereTheSavesAndTheWorldsAreKeptMayBeALink)
{
    // A player who keeps the saves, or only the worlds, on another disk links the folder there:
    // the world opens, plays and saves through it as through a folder, and opens again as saved.
    // The links stay links.
    const struct
    {
        const char* what;
        std::vector<const char*> links; // each moved to "Disk/<name>" and linked from its place
    } cases[] = {
        {"the saves folder", {"Saves"}},
        {"the worlds folder", {"Saves/Worlds"}},
        {"both", {"Saves", "Disk/Saves/Worlds"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        DiskWorld disk({{0, 0}});
        WriteFile(kPlayerFile, "{\"Health\" : 50}");
        for (const std::filesystem::path link : c.links)
        {
            const std::filesystem::path moved = std::filesystem::path("Disk") / link.filename();
            std::filesystem::create_directories(moved.parent_path());
            std::filesystem::rename(link, moved);
            std::filesystem::create_directory_symlink(std::filesystem::absolute(moved), link);
        }
        const std::string region = ReadFile(DiskWorld::RegionFile(0, 0));
        const std::filesystem::path inventoryFile = DiskWorld::Folder() / "Inventory.json";
        CaptureOutput out;
        {
            World::FinishInterruptedSave(DiskWorld::Folder());
            Inventory inventory{testsupport::Items()};
            inventory.Init(DiskWorld::kName);
            Player player;
            player.Load(kPlayerFile.string());
            World world{testsupport::Services()};
            ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << out.Out();
            world.SetSimulationDistance(2.5f);
            WorldView view;
            world.Update(1.0f / 60.0f, view);
            ASSERT_TRUE(world.SetBlock(BlockId::Sand, 100, 44, 0, 0));
            inventory.inventorySlots[0].Add(testsupport::Items(), "Raw_Iron", 5);
            // Saved as the sandbox saves: one save of the world and the player's files.
            Torvane::SaveTransaction save = World::NewSave();
            EXPECT_TRUE(inventory.SaveInventory(inventoryFile.string(), &save));
            EXPECT_TRUE(player.Save(kPlayerFile.string(), &save));
            EXPECT_TRUE(world.Save(&save));
            EXPECT_TRUE(save.Commit()) << out.Out();
            world.Abandon();
        }
        EXPECT_NE(ReadFile(DiskWorld::RegionFile(0, 0)), region);
        {
            World::FinishInterruptedSave(DiskWorld::Folder());
            Inventory inventory{testsupport::Items()};
            inventory.Init(DiskWorld::kName);
            World world{testsupport::Services()};
            ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << out.Out();
            world.SetSimulationDistance(2.5f);
            WorldView view;
            world.Update(1.0f / 60.0f, view);
            EXPECT_EQ(world.GetBlock(100, 44, 0).id, BlockId::Sand);
            EXPECT_EQ(inventory.inventorySlots[0].count, 5);
            world.Abandon();
        }
        for (const std::filesystem::path link : c.links)
            EXPECT_TRUE(std::filesystem::is_symlink(link)) << link;
        EXPECT_EQ(out.Out().find(".bad"), std::string::npos) << out.Out();
    }
}

TEST(DamagedWorld, ASaveThatCouldNotFinishKeepsTheWorldsClosedUntilItDoes)
{
    // Five iron ore go from a chest into the inventory, and the save that holds it counts (its
    // journal is written), but the stations' file cannot be put in place (here a folder stands in
    // its way; a full disk or a file that cannot be written does the same). Opened as it lies, the
    // world would hold the ore twice: in the new inventory and in the old chest. So the journal
    // stays the save that counts: no world is opened and no save is written over it until it can
    // be finished, and then the ore is where that save put it, once.
    constexpr int32_t kChestX = 121, kChestY = 38;
    TempWorkDir dir(false);
    DiskWorld disk({{0, 0}});
    const std::filesystem::path inventoryFile = DiskWorld::Folder() / "Inventory.json";
    CaptureOutput out;
    const auto count = [&](World& world, const Inventory& inventory)
    {
        const Chest* chest = world.GetInteractables().FindAs<Chest>(kChestX, kChestY);
        return std::pair(inventory.inventorySlots[0].count, chest ? chest->slots.items[0].count : -1);
    };
    {
        // The first save: the ore in the chest.
        Inventory inventory{testsupport::Items()};
        World world{testsupport::Services()};
        ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << out.Out();
        world.GetInteractables().AddChest(kChestX, kChestY, 36, &inventory);
        world.GetInteractables()
            .FindAs<Chest>(kChestX, kChestY)
            ->slots.items[0]
            .Add(testsupport::Items(), "Raw_Iron", 5);
        Torvane::SaveTransaction save = World::NewSave();
        ASSERT_TRUE(inventory.SaveInventory(inventoryFile.string(), &save));
        ASSERT_TRUE(world.Save(&save));
        ASSERT_TRUE(save.Commit()) << out.Out();
        world.Abandon();
    }
    std::filesystem::copy(DiskWorld::Folder(), "Saves/Worlds/Other",
                          std::filesystem::copy_options::recursive);
    {
        // The second: the ore in the inventory; the stations' file cannot be replaced.
        Inventory inventory{testsupport::Items()};
        inventory.LoadInventory(inventoryFile.string());
        World world{testsupport::Services()};
        ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << out.Out();
        ASSERT_EQ(count(world, inventory), std::pair(0, 5));
        world.GetInteractables().FindAs<Chest>(kChestX, kChestY)->slots.items[0].Clear();
        inventory.inventorySlots[0].Add(testsupport::Items(), "Raw_Iron", 5);
        Torvane::SaveTransaction save = World::NewSave();
        ASSERT_TRUE(inventory.SaveInventory(inventoryFile.string(), &save));
        ASSERT_TRUE(world.Save(&save));
        std::filesystem::rename(DiskWorld::StationsFile(), "stations.json");
        WriteFile(DiskWorld::StationsFile() / "in the way", "x");
        EXPECT_FALSE(save.Commit());
        world.Abandon();
    }
    const std::string journal = ReadFile(World::kSaveJournal);
    ASSERT_FALSE(journal.empty());

    // Tried again, and again it cannot finish: it stays, whole.
    EXPECT_EQ(World::FinishInterruptedSave(DiskWorld::Folder()), Recovery::Unfinished);
    EXPECT_TRUE(ReadFile(World::kSaveJournal) == journal);
    EXPECT_EQ(World::UnfinishedSaveWorld(), DiskWorld::kName);
    const struct
    {
        const char* world;
        const char* reason;
    } refused[] = {
        {DiskWorld::kName, "its last save could not be finished (Saves/save.journal)"},
        {"Other", "the last save of the world \"Test\" could not be finished"},
    };
    for (const auto& r : refused)
    {
        SCOPED_TRACE(r.world);
        Inventory inventory{testsupport::Items()};
        World world{testsupport::Services()};
        EXPECT_FALSE(world.Init(nullptr, &inventory, r.world, 0, 0, 0));
        EXPECT_NE(world.LoadProblem().find(r.reason), std::string::npos) << world.LoadProblem();
        EXPECT_FALSE(world.Save());
    }
    // A save of anything meanwhile writes nothing, and the journal is not replaced.
    {
        Torvane::SaveTransaction save = World::NewSave();
        save.Write("Saves/Player.json", "{\"Health\" : 10}");
        EXPECT_FALSE(save.Commit());
    }
    EXPECT_TRUE(ReadFile(World::kSaveJournal) == journal);
    EXPECT_FALSE(std::filesystem::exists(kPlayerFile));

    // Once the file can be written, the save finishes as the world opens: the ore is in the
    // inventory and not in the chest.
    std::filesystem::remove_all(DiskWorld::StationsFile());
    {
        Inventory inventory{testsupport::Items()};
        inventory.LoadInventory(inventoryFile.string());
        World world{testsupport::Services()};
        ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << out.Out();
        inventory.LoadInventory(inventoryFile.string());
        EXPECT_EQ(count(world, inventory), std::pair(5, 0));
        world.Abandon();
    }
    EXPECT_FALSE(std::filesystem::exists(World::kSaveJournal));
}

TEST(DamagedWorld, AWorldsOwnSaveThatCouldNotFinishIsFinishedBeforeItsNextSave)
{
    // A save of the world counted but its inventory could not be put in place. The world's next
    // save tries it again first: while it still cannot be finished, nothing is written over it;
    // once it can, it is finished and the new save is made.
    TempWorkDir dir(false);
    DiskWorld disk({{0, 0}});
    const std::filesystem::path inventoryFile = DiskWorld::Folder() / "Inventory.json";
    CaptureOutput out;
    Inventory inventory{testsupport::Items()};
    World world{testsupport::Services()};
    ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << out.Out();
    world.SetSimulationDistance(2.5f);
    WorldView view;
    world.Update(1.0f / 60.0f, view);
    ASSERT_TRUE(world.SetBlock(BlockId::Sand, 100, 44, 0, 0));
    inventory.inventorySlots[0].Add(testsupport::Items(), "Raw_Iron", 5);
    {
        Torvane::SaveTransaction save = World::NewSave();
        ASSERT_TRUE(inventory.SaveInventory(inventoryFile.string(), &save));
        ASSERT_TRUE(world.Save(&save));
        WriteFile(inventoryFile / "in the way", "x");
        ASSERT_FALSE(save.Commit());
    }
    const std::string journal = ReadFile(World::kSaveJournal);
    ASSERT_FALSE(journal.empty());
    ASSERT_TRUE(world.SetBlock(BlockId::Sand, 101, 44, 0, 0));
    EXPECT_FALSE(world.Save());
    EXPECT_TRUE(ReadFile(World::kSaveJournal) == journal);

    std::filesystem::remove_all(inventoryFile);
    EXPECT_TRUE(world.Save()) << out.Out();
    EXPECT_FALSE(std::filesystem::exists(World::kSaveJournal));
    EXPECT_NE(ReadFile(inventoryFile).find("Raw_Iron"), std::string::npos);
    world.Abandon();
    World again{testsupport::Services()};
    ASSERT_TRUE(again.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0));
    again.SetSimulationDistance(2.5f);
    again.Update(1.0f / 60.0f, view);
    EXPECT_EQ(again.GetBlock(100, 44, 0).id, BlockId::Sand);
    EXPECT_EQ(again.GetBlock(101, 44, 0).id, BlockId::Sand);
    again.Abandon();
}

namespace
{
constexpr int32_t kOreChestX = 121, kOreChestY = 38;

// Where the five iron ore are: (in the inventory, in the chest); -1 for a chest that is not there.
std::pair<int, int> OreOf(World& world, const Inventory& inventory)
{
    const Chest* chest = world.GetInteractables().FindAs<Chest>(kOreChestX, kOreChestY);
    return {inventory.inventorySlots[0].count, chest ? chest->slots.items[0].count : -1};
}

// The world "Test" saved with the ore in its chest, and a second save that moves them into the
// inventory and raises the player, counted but cut before any of its files is in place (a kill as
// it counts). Returns the journal.
std::string SaveTheOreTwiceAndCutTheSecond(CaptureOutput& out)
{
    const std::filesystem::path inventoryFile = DiskWorld::Folder() / "Inventory.json";
    {
        Inventory inventory{testsupport::Items()};
        World world{testsupport::Services()};
        EXPECT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << out.Out();
        world.GetInteractables().AddChest(kOreChestX, kOreChestY, 36, &inventory);
        world.GetInteractables()
            .FindAs<Chest>(kOreChestX, kOreChestY)
            ->slots.items[0]
            .Add(testsupport::Items(), "Raw_Iron", 5);
        Player player;
        Torvane::SaveTransaction save = World::NewSave();
        EXPECT_TRUE(inventory.SaveInventory(inventoryFile.string(), &save));
        EXPECT_TRUE(player.Save(kPlayerFile.string(), &save));
        EXPECT_TRUE(world.Save(&save));
        EXPECT_TRUE(save.Commit()) << out.Out();
        world.Abandon();
    }
    Inventory inventory{testsupport::Items()};
    inventory.LoadInventory(inventoryFile.string());
    World world{testsupport::Services()};
    EXPECT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << out.Out();
    world.GetInteractables().FindAs<Chest>(kOreChestX, kOreChestY)->slots.items[0].Clear();
    inventory.inventorySlots[0].Add(testsupport::Items(), "Raw_Iron", 5);
    Player player;
    player.Vitals().SetExperience(7);
    Torvane::SaveTransaction save = World::NewSave();
    EXPECT_TRUE(inventory.SaveInventory(inventoryFile.string(), &save));
    EXPECT_TRUE(player.Save(kPlayerFile.string(), &save));
    EXPECT_TRUE(world.Save(&save));
    save.OnCommitted([] { throw std::runtime_error("cut as it counts"); });
    EXPECT_THROW(save.Commit(), std::runtime_error);
    world.Abandon();
    return ReadFile(World::kSaveJournal);
}
} // namespace

TEST(DamagedWorld, ASaveThatCannotFinishIsToldWhyAndSetAsideEveryOtherWorldThenOpens)
{
    // The save that moved the ore counted, but the game may not write in part of the world's folder.
    // Opening any world is refused naming the file and why. Set aside, the player's own file is
    // finished and every other world opens and can be made again; the world itself is never
    // opened with the ore twice: it keeps its previous save whole (the ore in the chest), or, when
    // part of the new save is in its files already, it is marked and refused.
    const struct
    {
        const char* what;
        std::function<void()> block;
        bool mixed;
    } cases[] = {
        {"the stations' file cannot be replaced: the inventory moved already",
         [] { FolderAt(DiskWorld::StationsFile()); }, true},
        {"the world's folder may not be written: none of its files moved",
         [] { std::filesystem::permissions(DiskWorld::Folder(), std::filesystem::perms(0555)); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        DiskWorld disk({{0, 0}});
        CaptureOutput out;
        std::filesystem::copy(DiskWorld::Folder(), "Saves/Worlds/Other", std::filesystem::copy_options::recursive);
        const std::string journal = SaveTheOreTwiceAndCutTheSecond(out);
        ASSERT_FALSE(journal.empty());
        c.block();
        {
            testsupport::OrdinaryUser user;
            for (const char* name : {DiskWorld::kName, "Other", "New"})
            {
                // Refused before anything is read or made.
                Inventory inventory{testsupport::Items()};
                World world{testsupport::Services()};
                EXPECT_FALSE(world.Init(nullptr, &inventory, name, 0, 0, 0)) << name;
                EXPECT_NE(world.LoadProblem().find("Saves/save.journal), Saves/Worlds/Test/"), std::string::npos)
                    << world.LoadProblem();
            }
            std::filesystem::path kept;
            const auto outcome = World::SetAsideUnfinishedSave(&kept);
            EXPECT_EQ(outcome.result, Torvane::SaveTransaction::SetAsideOutcome::Result::SetAside);
            EXPECT_EQ(outcome.mixed, c.mixed);
            EXPECT_EQ(kept, c.mixed ? DiskWorld::Folder() / "MixedSave.journal" : "Saves/save.journal.aside");
            EXPECT_TRUE(ReadFile(kept) == journal) << "the save set aside is not kept whole";
        }
        std::filesystem::permissions(DiskWorld::Folder(), std::filesystem::perms(0755));
        EXPECT_FALSE(std::filesystem::exists(World::kSaveJournal));
        EXPECT_TRUE(World::NewSave().Good()) << "a new world's save is still kept out";
        {
            Player player;
            player.Load(kPlayerFile.string());
            EXPECT_EQ(player.Vitals().Experience(), 7) << "the player's own file was not finished";
        }
        {
            Inventory inventory{testsupport::Items()};
            World world{testsupport::Services()};
            EXPECT_TRUE(world.Init(nullptr, &inventory, "Other", 0, 0, 0)) << world.LoadProblem();
            world.Abandon();
        }
        Inventory inventory{testsupport::Items()};
        inventory.LoadInventory((DiskWorld::Folder() / "Inventory.json").string());
        World world{testsupport::Services()};
        if (c.mixed)
        {
            EXPECT_FALSE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0));
            EXPECT_NE(world.LoadProblem().find("its files mix two saves"), std::string::npos) << world.LoadProblem();
            continue;
        }
        ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << world.LoadProblem();
        EXPECT_EQ(OreOf(world, inventory), std::pair(0, 5)) << "the ore, once, where the previous save had it";
        world.Abandon();
    }
}

TEST(DamagedWorld, ASetAsideCutOnceItKeptTheJournalLeavesNoMarkWhenTheSaveThenFinishes)
{
    // Killed between keeping the journal in the world's folder and taking it from its place, a
    // set-aside leaves both. The journal still counts; finished once the way is clear, the world is
    // one save again and its mark goes. A mark of another save stays.
    for (const bool same : {true, false})
    {
        SCOPED_TRACE(same ? "the mark of this save" : "the mark of another save");
        TempWorkDir dir(false);
        DiskWorld disk({{0, 0}});
        CaptureOutput out;
        const std::string journal = SaveTheOreTwiceAndCutTheSecond(out);
        ASSERT_FALSE(journal.empty());
        const std::filesystem::path mark = DiskWorld::Folder() / "MixedSave.journal";
        WriteFile(mark, same ? journal : "another save's journal");
        // And a set-aside killed while it wrote its copy leaves that copy unfinished.
        const std::filesystem::path cut = DiskWorld::Folder() / "MixedSave.journal.tmp";
        WriteFile(cut, journal.substr(0, journal.size() / 2));
        EXPECT_EQ(World::FinishInterruptedSave(DiskWorld::Folder()), Recovery::Finished);
        EXPECT_EQ(std::filesystem::exists(mark), !same);
        EXPECT_FALSE(std::filesystem::exists(cut)) << "the set-aside's unfinished copy was left";
        Inventory inventory{testsupport::Items()};
        inventory.LoadInventory((DiskWorld::Folder() / "Inventory.json").string());
        World world{testsupport::Services()};
        EXPECT_EQ(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0), same) << world.LoadProblem();
        if (same) EXPECT_EQ(OreOf(world, inventory), std::pair(5, 0));
        world.Abandon();
    }
}

TEST(DamagedWorld, AWorldsFolderThatCannotBeReachedIsNeitherWrittenNorReplayed)
{
    // The worlds (or the whole saves) are on another disk, not connected now: the link leads
    // nowhere. No world is made there, none is opened, and a waiting save is not replayed: its
    // world's files are out of reach, not gone, and would be skipped as done.
    const struct
    {
        const char* what;
        const char* link;
        const char* target;
    } cases[] = {
        {"the worlds folder", "Saves/Worlds", "Disk/Worlds"},
        {"the saves folder", "Saves", "Disk/Saves"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        std::filesystem::create_directories("Saves");
        std::filesystem::create_directories("Disk");
        if (std::string(c.link) == "Saves") std::filesystem::remove("Saves");
        std::filesystem::create_directory_symlink(std::filesystem::absolute(c.target), c.link);
        CaptureOutput out;
        Inventory inventory{testsupport::Items()};
        World world{testsupport::Services()};
        EXPECT_FALSE(world.Init(nullptr, &inventory, "New", 0, 0, 0));
        EXPECT_NE(world.LoadProblem().find(std::string(c.link) + " leads to " +
                                           std::filesystem::absolute(c.target).string() + ", which cannot be reached"),
                  std::string::npos)
            << world.LoadProblem();
        EXPECT_EQ(testsupport::FolderContents("Disk"), (std::map<std::string, std::string>{}))
            << "something was made where the link leads";
        EXPECT_TRUE(std::filesystem::is_symlink(c.link));
    }
    // A waiting save, its world on the disk that is gone.
    TempWorkDir dir(false);
    DiskWorld disk({{0, 0}});
    std::filesystem::create_directories("Disk");
    std::filesystem::rename("Saves/Worlds", "Disk/Worlds");
    std::filesystem::create_directory_symlink(std::filesystem::absolute("Disk/Worlds"), "Saves/Worlds");
    CaptureOutput out;
    const std::string journal = SaveTheOreTwiceAndCutTheSecond(out);
    ASSERT_FALSE(journal.empty());
    std::filesystem::rename("Disk/Worlds", "Disk/Unplugged");
    std::vector<Torvane::SaveObstacle> obstacles;
    EXPECT_EQ(World::FinishInterruptedSave({}, &obstacles), Recovery::Unfinished);
    ASSERT_EQ(obstacles.size(), 1u);
    EXPECT_EQ(obstacles[0].file, "Saves/Worlds");
    EXPECT_TRUE(ReadFile(World::kSaveJournal) == journal);
    // Back: the save finishes, whole.
    std::filesystem::rename("Disk/Unplugged", "Disk/Worlds");
    EXPECT_EQ(World::FinishInterruptedSave({}), Recovery::Finished);
    Inventory inventory{testsupport::Items()};
    inventory.LoadInventory((DiskWorld::Folder() / "Inventory.json").string());
    World world{testsupport::Services()};
    ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << world.LoadProblem();
    EXPECT_EQ(OreOf(world, inventory), std::pair(5, 0));
    world.Abandon();
}

TEST(DamagedWorld, AWorldLeftMixingTwoSavesComesBackWholeOnceItsWayIsClear)
{
    // Set aside with its stations' file in the way, the world mixes two saves (the ore moved into
    // the inventory file, the chest still holding it) and is marked. While the way is blocked it
    // is refused, saying which file and why, and the staged files of its kept save are kept. Once
    // clear, opening it finishes the kept save there, wherever the world was renamed to: the ore
    // once, in the inventory, and the player's own file as a later save left it.
    for (const bool renamed : {false, true})
    {
        SCOPED_TRACE(renamed ? "renamed while marked" : "under its own name");
        TempWorkDir dir(false);
        DiskWorld disk({{0, 0}});
        CaptureOutput out;
        ASSERT_FALSE(SaveTheOreTwiceAndCutTheSecond(out).empty());
        FolderAt(DiskWorld::StationsFile());
        std::filesystem::path kept;
        const auto outcome = World::SetAsideUnfinishedSave(&kept);
        ASSERT_EQ(outcome.result, Torvane::SaveTransaction::SetAsideOutcome::Result::SetAside);
        ASSERT_TRUE(outcome.mixed);
        const std::string name = renamed ? "Moved" : DiskWorld::kName;
        const std::filesystem::path folder = std::filesystem::path(World::kWorldsFolder) / name;
        if (renamed) std::filesystem::rename(DiskWorld::Folder(), folder);
        // A later save, of another world, wrote the player's file.
        {
            Player player;
            player.Vitals().SetExperience(9);
            ASSERT_TRUE(player.Save(kPlayerFile.string()));
        }
        {
            Inventory inventory{testsupport::Items()};
            World world{testsupport::Services()};
            EXPECT_FALSE(world.Init(nullptr, &inventory, name, 0, 0, 0));
            EXPECT_NE(world.LoadProblem().find("its files mix two saves"), std::string::npos) << world.LoadProblem();
            EXPECT_NE(world.LoadProblem().find(folder.string() + "/all_interactables.json: "), std::string::npos)
                << world.LoadProblem();
            EXPECT_TRUE(std::filesystem::exists(folder / "all_interactables.json.saving"))
                << "the kept save's staged file was swept";
        }
        std::filesystem::remove_all(folder / "all_interactables.json");
        Inventory inventory{testsupport::Items()};
        inventory.LoadInventory((folder / "Inventory.json").string());
        World world{testsupport::Services()};
        ASSERT_TRUE(world.Init(nullptr, &inventory, name, 0, 0, 0)) << world.LoadProblem() << out.Out();
        EXPECT_EQ(OreOf(world, inventory), std::pair(5, 0)) << "the ore, once, where the save set aside had it";
        world.Abandon();
        EXPECT_FALSE(std::filesystem::exists(folder / WorldFolderCheck::kMixedSaveJournal));
        EXPECT_EQ(WorldFolderCheck::Inspect(folder).state, WorldFolderCheck::State::Playable);
        Player player;
        player.Load(kPlayerFile.string());
        EXPECT_EQ(player.Vitals().Experience(), 9) << "the player's file was written back from the kept save";
    }
}

TEST(DamagedWorld, AWaitingSaveWhoseWorldsFolderIsNotThereWaitsForItOrIsSetAside)
{
    // The worlds are on another disk, mounted where the link leads; unmounted, the mount point is
    // an empty folder the game can reach. A save that waits is not finished by skipping every
    // file of its world as gone: it waits, saying which folder is not there, and no world opens.
    // Once the world is back it finishes whole. Set aside (a world gone for good), the player's
    // own files take it, it is kept beside its place, and the world, should it come back, plays on
    // from its previous save.
    for (const bool setAside : {false, true})
    {
        SCOPED_TRACE(setAside ? "set aside" : "the disk comes back");
        TempWorkDir dir(false);
        DiskWorld disk({{0, 0}});
        std::filesystem::create_directories("Disk");
        std::filesystem::rename("Saves/Worlds", "Disk/Worlds");
        std::filesystem::create_directory_symlink(std::filesystem::absolute("Disk/Worlds"), "Saves/Worlds");
        CaptureOutput out;
        const std::string journal = SaveTheOreTwiceAndCutTheSecond(out);
        ASSERT_FALSE(journal.empty());
        const std::string player = ReadFile(kPlayerFile);
        std::filesystem::rename("Disk/Worlds", "Disk/Unmounted");
        std::filesystem::create_directory("Disk/Worlds");
        std::vector<Torvane::SaveObstacle> obstacles;
        EXPECT_EQ(World::FinishInterruptedSave({}, &obstacles), Recovery::Unfinished);
        ASSERT_EQ(obstacles.size(), 1u);
        EXPECT_EQ(obstacles[0].file, DiskWorld::Folder());
        EXPECT_EQ(obstacles[0].reason, std::errc::no_such_file_or_directory);
        EXPECT_NE(out.Out().find("the folder of World Test is not there"), std::string::npos) << out.Out();
        EXPECT_EQ(out.Out().find("Skipped the save of a file that is gone"), std::string::npos) << out.Out();
        EXPECT_TRUE(ReadFile(World::kSaveJournal) == journal);
        EXPECT_EQ(ReadFile(kPlayerFile), player) << "the player's file took a save its world did not";
        {
            Inventory inventory{testsupport::Items()};
            World world{testsupport::Services()};
            EXPECT_FALSE(world.Init(nullptr, &inventory, "New", 0, 0, 0));
            EXPECT_NE(world.LoadProblem().find("Saves/Worlds/Test: "), std::string::npos) << world.LoadProblem();
        }
        EXPECT_TRUE(std::filesystem::is_empty("Disk/Worlds")) << "something was made on the empty mount point";
        std::pair<int, int> ore{5, 0};
        if (setAside)
        {
            std::filesystem::path kept;
            const auto outcome = World::SetAsideUnfinishedSave(&kept);
            EXPECT_EQ(outcome.result, Torvane::SaveTransaction::SetAsideOutcome::Result::SetAside) << out.Out();
            EXPECT_FALSE(outcome.mixed);
            EXPECT_EQ(kept, "Saves/save.journal.aside");
            EXPECT_TRUE(ReadFile(kept) == journal);
            EXPECT_FALSE(std::filesystem::exists(World::kSaveJournal));
            Player finished;
            finished.Load(kPlayerFile.string());
            EXPECT_EQ(finished.Vitals().Experience(), 7) << "the player's own file was not finished";
            ore = {0, 5};
        }
        // The disk is back.
        std::filesystem::remove("Disk/Worlds");
        std::filesystem::rename("Disk/Unmounted", "Disk/Worlds");
        EXPECT_EQ(World::FinishInterruptedSave({}), setAside ? Recovery::NoJournal : Recovery::Finished);
        Inventory inventory{testsupport::Items()};
        inventory.LoadInventory((DiskWorld::Folder() / "Inventory.json").string());
        World world{testsupport::Services()};
        ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << world.LoadProblem();
        EXPECT_EQ(OreOf(world, inventory), ore);
        world.Abandon();
    }
}
