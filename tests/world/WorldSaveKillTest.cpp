// A save cut short by the process being killed leaves the whole previous save or the whole new
// one: the region slots, the header, the stations, the inventory and the player's file all come
// from the same save, none of them broken, and the world opens again without setting anything
// aside. A child process saves two states in turn and is killed at random moments, most of them
// inside a save; it reports through a pipe when each save starts and ends, so the test waits for
// events and not for a guessed time. Every other round, a snapshot backup of the saves made with
// hard links shares every file with them when the child starts: it must come out of the kill
// exactly as it was taken, whichever file the cut save had reached.
#include "DiskWorld.h"
#include "support/ChildProcess.h"
#include "support/TestServices.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "player/Player.h"
#include "stations/Chest.h"
#include "stations/InteractableStore.h"
#include "world/WorldFolderCheck.h"
#include "world/WorldView.h"
#include "world/blocks/BlockRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using testsupport::CaptureOutput;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using worldtest::DiskWorld;

namespace
{
const std::string kInventoryFile = std::string("Saves/Worlds/") + DiskWorld::kName + "/Inventory.json";
const std::string kPlayerFile = "Saves/Player.json";
constexpr int32_t kChestX = 121, kChestY = 38;

// What the game holds: the world, the inventory and the player, saved together as the sandbox
// saves them.
struct Game
{
    World world{testsupport::Services()};
    Inventory inventory{testsupport::Items()};
    Player player;

    // Two states that differ in every file and every loaded chunk. Between them five iron ore
    // move from the inventory into a chest: a mixed save would double or lose them.
    void Apply(bool second)
    {
        for (Region& region : world.Map().Regions())
            for (Chunk& chunk : region.chunks)
                if (chunk.loaded)
                    for (int i = 0; i < 32; ++i)
                    {
                        const auto x = static_cast<uint16_t>(chunk.cx * 32 + i);
                        const auto y = static_cast<uint16_t>(chunk.cy * 32 + i);
                        world.SetBlock(second ? uint16_t{BlockId::Sand} : DiskWorld::IdAt(x, y, 1), x, y, 1,
                                       second ? 3 : DiskWorld::DataAt(x, y, 1));
                    }
        world.SetRespawnPoint(second ? sf::Vector2f(70.5f, -39.0f) : DiskWorld::DefaultHeader().respawnPoint);
        InteractableStore& stations = world.GetInteractables();
        if (second)
            stations.AddWarp(120, 38);
        else
            stations.Erase(120, 38);
        ItemStack& chestSlot = stations.FindAs<Chest>(kChestX, kChestY)->slots.items[0];
        ItemStack& carried = inventory.inventorySlots[0];
        chestSlot.Clear();
        carried.Clear();
        (second ? chestSlot : carried).Add(testsupport::Items(), "Raw_Iron", 5);
        player.Vitals().SetExperience(second ? 2 : 1);
    }

    // `counted` runs the moment the save counts (its journal is in place), before its files are
    // put in place.
    bool Save(const std::function<void()>& counted = {})
    {
        Torvane::SaveTransaction save(World::kSaveJournal);
        if (counted) save.OnCommitted(counted);
        bool ok = inventory.SaveInventory(kInventoryFile, &save);
        ok = player.Save(kPlayerFile, &save) && ok;
        ok = world.Save(&save) && ok;
        return save.Commit() && ok;
    }
};

// Every file of the save, by name.
using Files = std::map<std::string, std::string>;

// Read under `root` ("Saves" standing for the saves, or a backup of them).
Files ReadAll(const std::filesystem::path& root = "Saves")
{
    const auto at = [&root](const std::filesystem::path& path)
    { return ReadFile(root / path.lexically_relative("Saves")); };
    return {{"header", at(DiskWorld::HeaderFile())},
            {"region", at(DiskWorld::RegionFile(0, 0))},
            {"stations", at(DiskWorld::StationsFile())},
            {"inventory", at(kInventoryFile)},
            {"player", at(kPlayerFile)}};
}

// The files the save left behind that a finished, opened world must not hold.
std::vector<std::string> Leftovers()
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("Saves"))
    {
        const std::string name = entry.path().string();
        for (const char* suffix : {".bad", ".saving", ".tmp", ".journal"})
            if (name.size() >= std::strlen(suffix) && name.ends_with(suffix)) found.push_back(name);
    }
    return found;
}
} // namespace

TEST(WorldSaveKill, EveryFileComesFromTheSameSaveWhereverTheSaveIsCut)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    Game game;
    ASSERT_TRUE(game.world.Init(nullptr, &game.inventory, DiskWorld::kName, 0, 0, 0));
    WorldView view;
    game.world.Update(0.0f, view);
    game.world.GetInteractables().AddChest(kChestX, kChestY, 36, &game.inventory);

    // The two saves every file must match, and how long one save takes here.
    game.Apply(false);
    ASSERT_TRUE(game.Save());
    const Files first = ReadAll();
    const auto started = std::chrono::steady_clock::now();
    game.Apply(true);
    auto counted = started;
    ASSERT_TRUE(game.Save([&counted] { counted = std::chrono::steady_clock::now(); }));
    const auto saveTime = std::chrono::steady_clock::now() - started;
    // The part of it after the save counted, when the files are put in place.
    const auto placeTime = std::chrono::steady_clock::now() - counted;
    const Files second = ReadAll();
    for (const auto& [name, bytes] : first)
        ASSERT_NE(bytes, second.at(name)) << name << " must differ between the two saves";

    std::mt19937 random(7);
    int kills = 0, killsInsideASave = 0, brokenFiles = 0, mixedWorlds = 0, refusedOnOpen = 0;
    int snapshots = 0, snapshotsChanged = 0, killsAfterItCounted = 0;
    for (int round = 0; round < 400 && (kills < 100 || killsInsideASave * 2 <= kills); ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every round starts from the second state whole on disk (the child's saves changed the
        // disk behind the game's back: every chunk is changed again so that each is written).
        game.Apply(false);
        game.Apply(true);
        ASSERT_TRUE(game.Save());
        // The snapshot: every file of the saves gets a second name that must keep its bytes.
        const bool snapshot = round % 2 == 1;
        std::filesystem::remove_all("Backup");
        if (snapshot)
            std::filesystem::copy("Saves", "Backup",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::create_hard_links);

        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = testsupport::ForkChild();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Saves the two states in turn until it is killed, saying when each save starts, when
            // it counts and when it ends.
            close(pipeEnds[0]);
            std::cout.setstate(std::ios::failbit);
            std::cerr.setstate(std::ios::failbit);
            const int reports = pipeEnds[1];
            for (bool second = false;; second = !second)
            {
                game.Apply(second);
                if (write(reports, "S", 1) != 1) _exit(1);
                game.Save(
                    [reports]
                    {
                        if (write(reports, "C", 1) != 1) _exit(1);
                    });
                if (write(reports, "D", 1) != 1) _exit(1);
            }
        }
        close(pipeEnds[1]);
        testsupport::ChildKeeper keeper(child);
        // The kill falls at a random moment of the first save or just after it; every other pair
        // of rounds, of the part after it counted, when the files (the snapshot's too) are put in
        // place.
        const bool afterItCounts = round % 4 >= 2;
        char event = 0;
        ASSERT_EQ(testsupport::ReadFromChild(pipeEnds[0], &event, 1, "the child's save to start"), 1);
        while (afterItCounts && event == 'S')
            ASSERT_EQ(testsupport::ReadFromChild(pipeEnds[0], &event, 1, "the child's save to count"), 1);
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(
            (afterItCounts ? placeTime : saveTime) * (random() % 1100) / 1000));
        const int status = keeper.Kill();
        ASSERT_TRUE(WIFSIGNALED(status));
        char events[4096];
        for (ssize_t n; (n = read(pipeEnds[0], events, sizeof events)) > 0;)
            event = events[n - 1];
        close(pipeEnds[0]);
        ++kills;
        killsInsideASave += event == 'S' || event == 'C';
        killsAfterItCounted += event == 'C';

        // What the game does when the world is opened again.
        {
            CaptureOutput out;
            Inventory inventory{testsupport::Items()};
            World opened{testsupport::Services()};
            ASSERT_TRUE(opened.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0));
            opened.Abandon(); // the check below reads the files as the opening left them
            inventory.LoadInventory(kInventoryFile);
            Player player;
            player.Load(kPlayerFile);
            refusedOnOpen += out.Out().find("Refused") != std::string::npos ||
                             out.Out().find("Skipped") != std::string::npos;
        }
        const std::vector<std::string> leftovers = Leftovers();
        EXPECT_TRUE(leftovers.empty()) << leftovers.front();

        // Each file is the first save's or the second's; a region file slot by slot.
        const Files now = ReadAll();
        std::set<int> savesSeen;
        for (const auto& [name, bytes] : now)
        {
            if (name != "region")
            {
                const bool old = bytes == first.at(name), young = bytes == second.at(name);
                brokenFiles += !old && !young;
                if (old) savesSeen.insert(1);
                if (young) savesSeen.insert(2);
                EXPECT_TRUE(old || young) << name;
                continue;
            }
            ASSERT_EQ(bytes.size(), first.at(name).size());
            bool broken = false;
            for (size_t at = 0; at < bytes.size(); at += Region::kSlotBytes)
            {
                const std::string slot = bytes.substr(at, Region::kSlotBytes);
                const bool old = slot == first.at(name).substr(at, Region::kSlotBytes);
                const bool young = slot == second.at(name).substr(at, Region::kSlotBytes);
                broken |= !old && !young;
                if (old && !young) savesSeen.insert(1);
                if (young && !old) savesSeen.insert(2);
            }
            brokenFiles += broken;
            EXPECT_FALSE(broken) << name;
        }
        if (savesSeen.size() > 1)
            for (const auto& [name, bytes] : now)
                ADD_FAILURE() << name << (bytes == first.at(name) ? " first" : bytes == second.at(name) ? " second" : " mixed");
        mixedWorlds += savesSeen.size() > 1;
        EXPECT_EQ(savesSeen.size(), 1u) << "files from two different saves";
        if (snapshot)
        {
            ++snapshots;
            const Files kept = ReadAll("Backup");
            snapshotsChanged += kept != second;
            for (const auto& [name, bytes] : kept)
                EXPECT_TRUE(bytes == second.at(name)) << "the snapshot's " << name << " changed";
        }
    }
    std::cout << "kills: " << kills << ", inside a save: " << killsInsideASave
              << ", files broken: " << brokenFiles << ", worlds with files from two saves: " << mixedWorlds
              << ", inside a save after it counted: " << killsAfterItCounted
              << ", hard-link snapshots: " << snapshots << ", snapshots changed: " << snapshotsChanged
              << std::endl;
    EXPECT_EQ(brokenFiles, 0);
    EXPECT_EQ(mixedWorlds, 0);
    EXPECT_EQ(refusedOnOpen, 0);
    EXPECT_EQ(snapshotsChanged, 0);
    EXPECT_GE(kills, 100);
    EXPECT_GT(killsInsideASave * 2, kills) << "most kills land inside a save";
}

TEST(WorldSaveKill, ASaveSetAsideLeavesItsWorldOneSaveOrMarkedAndNeverOpenedMixed)
{
    // The second save counts, but folders the game may not write keep it from its files: the
    // world's folder, its Regions folder, the saves folder (the player's own files), in every
    // combination. The player sets it aside, and the set-aside is killed at a random moment or
    // runs to its end. Afterwards the world's files are all one save (the ore in the chest or in
    // the inventory, once) and the world opens; or they mix two and the world is marked and never
    // opened; or the journal still counts, and once the way is clear it finishes the second save
    // whole, leaving no mark.
    TempWorkDir dir(false);
    DiskWorld disk;
    Game game;
    ASSERT_TRUE(game.world.Init(nullptr, &game.inventory, DiskWorld::kName, 0, 0, 0));
    WorldView view;
    game.world.Update(0.0f, view);
    game.world.GetInteractables().AddChest(kChestX, kChestY, 36, &game.inventory);
    game.Apply(false);
    ASSERT_TRUE(game.Save());
    const Files first = ReadAll();
    game.Apply(true);
    ASSERT_TRUE(game.Save());
    const Files second = ReadAll();
    const std::filesystem::path world = DiskWorld::Folder();
    const std::filesystem::path mark = world / WorldFolderCheck::kMixedSaveJournal;
    namespace fs = std::filesystem;
    const auto lock = [&](bool worldFolder, bool regions, bool saves)
    {
        fs::permissions(world, fs::perms(worldFolder ? 0555 : 0755));
        fs::permissions(DiskWorld::RegionsFolder(), fs::perms(regions ? 0555 : 0755));
        for (const auto& entry : fs::directory_iterator(DiskWorld::RegionsFolder()))
            fs::permissions(entry.path(), fs::perms(regions ? 0444 : 0644));
        fs::permissions("Saves", fs::perms(saves ? 0555 : 0755));
    };
    // Where each world file's bytes come from: 1 the first save, 2 the second (a region slot by slot).
    const auto savesOf = [&](const Files& now)
    {
        std::set<int> seen;
        for (const auto& [name, bytes] : now)
        {
            if (name == "player") continue;
            const std::string& old = first.at(name);
            const std::string& young = second.at(name);
            const size_t step = name == "region" ? static_cast<size_t>(Region::kSlotBytes) : std::max(bytes.size(), size_t{1});
            for (size_t at = 0; at < std::max(bytes.size(), size_t{1}); at += step)
            {
                const std::string part = bytes.substr(at, step);
                const bool isOld = part == old.substr(at, step), isYoung = part == young.substr(at, step);
                if (isOld && !isYoung) seen.insert(1);
                if (isYoung && !isOld) seen.insert(2);
                if (!isOld && !isYoung) seen.insert(0);
            }
        }
        return seen;
    };
    // How long a set-aside takes here, for the kills to fall inside one.
    std::chrono::steady_clock::duration setAsideTime{};

    std::mt19937 random(11);
    int oneSave = 0, marked = 0, waiting = 0, kills = 0, cameBack = 0, brokenFiles = 0, oreOff = 0;
    const fs::path markLeft = mark.string() + ".tmp";
    const fs::path asideLeft = std::string(World::kSaveJournal) + ".aside.tmp";
    for (int round = 0; round < 40; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        lock(false, false, false);
        fs::remove(mark);
        game.Apply(false);
        ASSERT_TRUE(game.Save());
        ASSERT_EQ(ReadAll(), first);
        // The second save counts and is cut there: nothing of it is in place.
        game.Apply(true);
        EXPECT_THROW(game.Save([] { throw std::runtime_error("cut as it counts"); }), std::runtime_error);
        const std::string journal = ReadFile(World::kSaveJournal);
        ASSERT_FALSE(journal.empty());
        const int locks = round % 8;
        lock(locks & 1, locks & 2, locks & 4);
        const bool killed = round >= 8 && round % 2 == 0;

        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(pipeEnds[0]);
            std::cout.setstate(std::ios::failbit);
            std::cerr.setstate(std::ios::failbit);
            testsupport::OrdinaryUser user;
            if (write(pipeEnds[1], "S", 1) != 1) _exit(1);
            World::SetAsideUnfinishedSave();
            _exit(write(pipeEnds[1], "D", 1) == 1 ? 0 : 1);
        }
        close(pipeEnds[1]);
        char event = 0;
        ASSERT_EQ(read(pipeEnds[0], &event, 1), 1);
        if (killed)
        {
            std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(
                setAsideTime * (random() % 1100) / 1000));
            kill(child, SIGKILL);
            ++kills;
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!killed)
        {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            setAsideTime = std::max(setAsideTime, std::chrono::steady_clock::now() - started);
        }
        close(pipeEnds[0]);
        lock(false, false, false);

        CaptureOutput out;
        const Files now = ReadAll();
        const std::set<int> saves = savesOf(now);
        EXPECT_FALSE(saves.count(0)) << "a file holds neither save";
        if (fs::exists(World::kSaveJournal))
        {
            // Nothing given up: the journal is still the save that counts, whole, and finishes.
            ++waiting;
            EXPECT_TRUE(ReadFile(World::kSaveJournal) == journal);
            EXPECT_EQ(World::FinishInterruptedSave(world), Torvane::SaveTransaction::Recovery::Finished);
            EXPECT_EQ(ReadAll(), second);
            EXPECT_FALSE(fs::exists(mark)) << "a world made whole is still marked";
            // A set-aside killed while it kept the journal leaves no unfinished copy of it.
            EXPECT_FALSE(fs::exists(markLeft)) << "left behind: " << markLeft;
            EXPECT_FALSE(fs::exists(asideLeft)) << "left behind: " << asideLeft;
        }
        else if (fs::exists(mark))
        {
            ++marked;
            EXPECT_EQ(now.at("player"), second.at("player")) << "the player's own files were not finished";
            {
                // While its way is blocked, it is refused.
                lock(locks & 1, locks & 2, locks & 4);
                testsupport::OrdinaryUser user;
                Inventory inventory{testsupport::Items()};
                World opened{testsupport::Services()};
                EXPECT_FALSE(opened.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0));
                EXPECT_NE(opened.LoadProblem().find("mix two saves"), std::string::npos) << opened.LoadProblem();
            }
            lock(false, false, false);
            // Its way clear, it comes back: every file holds the save that was set aside, whole,
            // and the ore is there once, where that save had it.
            Inventory inventory{testsupport::Items()};
            World opened{testsupport::Services()};
            ASSERT_TRUE(opened.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << opened.LoadProblem();
            ++cameBack;
            EXPECT_FALSE(fs::exists(mark)) << "a world made whole is still marked";
            const Files back = ReadAll();
            for (const auto& [name, bytes] : back)
            {
                brokenFiles += bytes != second.at(name);
                EXPECT_TRUE(bytes == second.at(name)) << name << " does not hold the save set aside";
            }
            inventory.LoadInventory(kInventoryFile);
            const Chest* chest = opened.GetInteractables().FindAs<Chest>(kChestX, kChestY);
            ASSERT_NE(chest, nullptr);
            const int ore = inventory.inventorySlots[0].count + chest->slots.items[0].count;
            oreOff += ore != 5;
            EXPECT_EQ(ore, 5) << "ore lost or doubled";
            EXPECT_EQ(chest->slots.items[0].count, 5);
            opened.Abandon();
        }
        else
        {
            // One save, which opens with the ore once.
            ++oneSave;
            EXPECT_EQ(saves.size(), 1u) << "files of two saves and no mark";
            EXPECT_EQ(now.at("player"), second.at("player"));
            Inventory inventory{testsupport::Items()};
            World opened{testsupport::Services()};
            ASSERT_TRUE(opened.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) << opened.LoadProblem();
            inventory.LoadInventory(kInventoryFile);
            const Chest* chest = opened.GetInteractables().FindAs<Chest>(kChestX, kChestY);
            ASSERT_NE(chest, nullptr);
            EXPECT_EQ(inventory.inventorySlots[0].count + chest->slots.items[0].count, 5);
            opened.Abandon();
        }
        // What was set aside is kept, never lost.
        if (!fs::exists(World::kSaveJournal) && ReadAll() != second)
            EXPECT_TRUE(ReadFile(fs::exists(mark) ? mark : fs::path(std::string(World::kSaveJournal) + ".aside")) ==
                        journal);
        fs::remove(std::string(World::kSaveJournal) + ".aside");
        EXPECT_FALSE(fs::exists(markLeft)) << "left behind: " << markLeft;
    }
    std::cout << "set-asides: " << 40 << ", killed: " << kills << ", one save: " << oneSave << ", marked: " << marked
              << ", came back: " << cameBack << ", still waiting: " << waiting << ", files broken: " << brokenFiles
              << ", ore lost or doubled: " << oreOff << std::endl;
    EXPECT_GT(oneSave, 0);
    EXPECT_GT(marked, 0);
    EXPECT_EQ(cameBack, marked);
    EXPECT_EQ(brokenFiles, 0);
    EXPECT_EQ(oreOff, 0);
    EXPECT_GT(waiting, 0);
}
