// Play killed at random moments: a child process digs and places sand, moves sand and helmets
// between the inventory, the hotbar, the armour slots, a chest and the ground, walks far enough
// for chunks to leave memory and come back, and saves now and then, until it is killed. After each
// kill the world is opened again and every item is counted where it lies: the counts must be
// those of the last save the child made (or of the save it was making when it was killed), so no
// item is ever doubled or lost. The child reports each step and each save through a pipe; the
// kill comes after a random number of reports, never after a guessed time.
//
// Every other round starts from saves that share every file with a snapshot backup made with hard
// links: the snapshot must come out of the play, the saves and the kill exactly as it was taken.
//
// A few dozen kills run by default; CINDRAKE_PLAY_KILLS=<n> runs n of them.
#include "DiskWorld.h"
#include "support/ChildProcess.h"
#include "support/TestServices.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "stations/Chest.h"
#include "stations/InteractableStore.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using worldtest::DiskWorld;

namespace
{
constexpr int32_t kChestX = 121, kChestY = 38;
constexpr uint16_t kPlaceRow = DiskWorld::kGroundRow - 1; // sand goes on the ground
constexpr float kDistance = 2.0f;                         // chunks kept around the walker
const std::string kFolder = DiskWorld::Folder().string();

// The items counted and the places they can be.
constexpr std::array<const char*, 2> kItems = {"Block_Sand", "Iron_Helmet"};
enum Place
{
    InInventory,
    InHotbar,
    InArmour,
    InChest,
    InCells,
    OnGround,
    kPlaces
};
constexpr std::array<const char*, kPlaces> kPlaceNames = {"inventory", "hotbar", "armour", "chest", "cells", "ground"};

struct Counts
{
    std::array<std::array<int32_t, kPlaces>, kItems.size()> n{};
    bool operator==(const Counts&) const = default;
    int32_t Total(size_t item) const
    {
        int32_t total = 0;
        for (int32_t c : n[item])
            total += c;
        return total;
    }
};

std::string Describe(const Counts& counts)
{
    std::string text;
    for (size_t item = 0; item < kItems.size(); ++item)
    {
        text += std::string(kItems[item]) + ":";
        for (int place = 0; place < kPlaces; ++place)
            text += " " + std::string(kPlaceNames[place]) + " " + std::to_string(counts.n[item][place]);
        text += "; ";
    }
    return text;
}

int ItemIndex(const std::string& name)
{
    for (size_t i = 0; i < kItems.size(); ++i)
        if (name == kItems[i]) return static_cast<int>(i);
    return -1;
}

void CountSlots(const std::vector<ItemStack>& slots, Place place, Counts& counts)
{
    for (const ItemStack& stack : slots)
        if (!stack.Empty())
            if (const int item = ItemIndex(stack.Name()); item >= 0) counts.n[item][place] += stack.count;
}

// Everything but the cells, which only the one who knows where they lie can count.
Counts CountHeld(World& world, const Inventory& inventory)
{
    Counts counts;
    CountSlots(inventory.inventorySlots, InInventory, counts);
    CountSlots(inventory.hotbarSlots, InHotbar, counts);
    CountSlots(inventory.armorSlots, InArmour, counts);
    if (const Chest* chest = world.GetInteractables().FindAs<Chest>(kChestX, kChestY))
        CountSlots(chest->slots.items, InChest, counts);
    for (const auto& entity : world.GetEntities().Entities())
        if (entity->alive && entity->type == EntityType::CollectItem)
        {
            const auto& drop = static_cast<const CollectItem&>(*entity);
            if (const int item = ItemIndex(drop.itemName); item >= 0)
                counts.n[item][OnGround] += static_cast<int32_t>(drop.count);
        }
    return counts;
}

void Frame(World& world)
{
    WorldView view;
    world.Update(1.0f / 60.0f, view);
}

// One report of the child: a step ('s'), a save about to be made ('S', with what it holds) or
// a save made ('D').
struct Report
{
    char tag = 0;
    int32_t sandAway = 0; // sand cells of chunks out of memory at this step
    Counts counts;
};

// The child's play; never returns.
[[noreturn]] void Play(int reports, uint32_t seed)
{
    std::cout.setstate(std::ios::failbit);
    std::cerr.setstate(std::ios::failbit);
    int32_t sandAway = 0;
    const auto say = [reports, &sandAway](char tag, const Counts& counts = {})
    {
        const Report report{tag, sandAway, counts};
        if (write(reports, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(1);
    };
    std::mt19937 random(seed);
    const auto chance = [&random](int in) { return random() % static_cast<unsigned>(in) == 0; };
    Inventory inventory{testsupport::Items()};
    World world{testsupport::Services()};
    world.SetSimulationDistance(kDistance);
    if (!world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0)) _exit(2);
    inventory.LoadInventory(kFolder + "/Inventory.json");
    inventory.LoadHotbar(kFolder + "/Hotbar.json");
    inventory.LoadArmor(kFolder + "/Armor.json");
    Chest* chest = world.GetInteractables().FindAs<Chest>(kChestX, kChestY);
    if (!chest) _exit(3);
    Frame(world);

    // Where the sand lies: the cells the child placed, whether their chunk is in memory or not.
    std::set<uint16_t> sand;
    const auto countAll = [&]
    {
        Counts counts = CountHeld(world, inventory);
        counts.n[0][InCells] = static_cast<int32_t>(sand.size());
        return counts;
    };
    const auto loaded = [&world](int x)
    {
        const Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), kPlaceRow >> 5);
        return chunk && chunk->loaded;
    };
    // A stack of the sand or the helmet among slots, or an empty slot.
    const auto find = [](std::vector<ItemStack>& slots, const char* name) -> ItemStack*
    {
        for (ItemStack& stack : slots)
            if (!stack.Empty() && stack.Name() == name) return &stack;
        for (ItemStack& stack : slots)
            if (stack.Empty()) return &stack;
        return nullptr;
    };
    // Puts items into a stack of theirs with room, else into an empty slot.
    const auto put = [](std::vector<ItemStack>& slots, const std::string& name, int count)
    {
        for (ItemStack& stack : slots)
            if (!stack.Empty() && stack.Name() == name && stack.Add(testsupport::Items(), name, count))
                return true;
        for (ItemStack& stack : slots)
            if (stack.Empty()) return stack.Add(testsupport::Items(), name, count);
        return false;
    };
    const auto move = [&put](ItemStack* from, std::vector<ItemStack>& to, int count)
    {
        if (!from || from->Empty()) return;
        count = std::min(count, from->count);
        const std::string name = from->Name();
        from->Take(count);
        if (!put(to, name, count))
            from->Add(testsupport::Items(), name, count); // no room: it stays where it was
    };
    std::vector<ItemStack>& chestSlots = chest->slots.items;
    int direction = 1;
    for (;;)
    {
        const float focus = world.PlayerPosition().x;
        switch (random() % 8)
        {
        case 0:
        case 1: // place sand from the inventory or the hotbar
        {
            const int x = static_cast<int>(focus) + static_cast<int>(random() % 61) - 30;
            ItemStack* from = find(chance(2) ? inventory.inventorySlots : inventory.hotbarSlots, kItems[0]);
            if (x < 1 || x > 510 || !from || from->Empty() || !loaded(x) ||
                world.GetBlock(static_cast<uint16_t>(x), kPlaceRow, 0).id != BlockId::Air)
                break;
            if (!world.SetBlock(BlockId::Sand, static_cast<uint16_t>(x), kPlaceRow, 0, 0)) break;
            from->Take(1);
            sand.insert(static_cast<uint16_t>(x));
            break;
        }
        case 2: // dig sand into the inventory
        {
            for (uint16_t x : sand)
                if (loaded(x) && std::abs(x - static_cast<int>(focus)) < 40 && chance(3))
                {
                    if (!world.SetBlock(BlockId::Air, x, kPlaceRow, 0, 0)) break;
                    if (!put(inventory.inventorySlots, kItems[0], 1)) world.SetBlock(BlockId::Sand, x, kPlaceRow, 0, 0);
                    else sand.erase(x);
                    break;
                }
            break;
        }
        case 3: // between the inventory, the hotbar and the chest
        {
            std::vector<ItemStack>* places[] = {&inventory.inventorySlots, &inventory.hotbarSlots, &chestSlots};
            std::vector<ItemStack>* from = places[random() % 3];
            std::vector<ItemStack>* to = places[random() % 3];
            const char* name = kItems[random() % 2];
            move(find(*from, name), *to, 1 + static_cast<int>(random() % 5));
            break;
        }
        case 4: // a helmet put on or taken off
        {
            ItemStack& worn = inventory.armorSlots[2];
            ItemStack* spare = find(inventory.inventorySlots, kItems[1]);
            if (worn.Empty() && spare && !spare->Empty())
            {
                worn.Add(testsupport::Items(), kItems[1], 1);
                spare->Take(1);
            }
            else if (!worn.Empty())
                move(&worn, inventory.inventorySlots, 1);
            break;
        }
        case 5: // something dropped, or a drop picked up
        {
            if (chance(2))
            {
                ItemStack* from = find(inventory.inventorySlots, kItems[random() % 2]);
                if (!from || from->Empty()) break;
                const int count = std::min(from->count, 1 + static_cast<int>(random() % 3));
                const float x = focus + static_cast<float>(random() % 21) - 10.0f;
                if (!loaded(static_cast<int>(x))) break;
                if (world.GetEntities().Add<CollectItem>(x, static_cast<float>(kPlaceRow) - 3.0f,
                                                         testsupport::Items(), from->Name(), count))
                    from->Take(count);
                break;
            }
            for (const auto& entity : world.GetEntities().Entities())
                if (entity->alive && entity->type == EntityType::CollectItem && chance(2))
                {
                    auto& drop = static_cast<CollectItem&>(*entity);
                    if (!put(inventory.inventorySlots, drop.itemName, static_cast<int>(drop.count))) break;
                    drop.alive = false;
                    break;
                }
            break;
        }
        default: // a walk: far enough that the chunks behind leave and later come back
        {
            world.SetPlayerPosition(world.PlayerPosition() + sf::Vector2f(static_cast<float>(direction * 16), 0.0f));
            if (world.PlayerPosition().x > 470.0f) direction = -1;
            if (world.PlayerPosition().x < 40.0f) direction = 1;
            break;
        }
        }
        Frame(world);
        sandAway = static_cast<int32_t>(std::count_if(sand.begin(), sand.end(), [&](uint16_t x) { return !loaded(x); }));
        say('s');
        if (chance(25))
        {
            say('S', countAll());
            Torvane::SaveTransaction save(World::kSaveJournal);
            bool ok = inventory.SaveInventory(kFolder + "/Inventory.json", &save);
            ok = inventory.SaveHotbar(kFolder + "/Hotbar.json", &save) && ok;
            ok = inventory.SaveArmor(kFolder + "/Armor.json", &save) && ok;
            ok = world.Save(&save) && ok;
            if (!save.Commit() || !ok) _exit(4);
            say('D');
        }
    }
}

// What the world holds once opened again, every cell read.
Counts Reopen(std::string& log)
{
    CaptureOutput out;
    Counts counts;
    {
        Inventory inventory{testsupport::Items()};
        World world{testsupport::Services()};
        if (!world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0))
        {
            log = out.Out() + out.Err();
            return counts;
        }
        world.Abandon(); // opening only looks: nothing is saved when it goes
        inventory.LoadInventory(kFolder + "/Inventory.json");
        inventory.LoadHotbar(kFolder + "/Hotbar.json");
        inventory.LoadArmor(kFolder + "/Armor.json");
        counts = CountHeld(world, inventory);
        world.SetSimulationDistance(40.0f);
        Frame(world);
        for (uint16_t x = 0; x < 512; ++x)
            for (uint16_t y = 0; y < 256; ++y)
                counts.n[0][InCells] += world.GetBlock(x, y, 0).id == BlockId::Sand;
    }
    log = out.Out() + out.Err();
    return counts;
}

// Every file under a folder by its path inside it, with what it holds.
std::map<std::string, std::string> RelativeContents(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& [path, bytes] : testsupport::FolderContents(folder))
        contents[std::filesystem::path(path).lexically_relative(folder).generic_string()] = bytes;
    return contents;
}

// The files an opening left behind that must not be there: a refused file or a save half done.
std::vector<std::string> Leftovers()
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("Saves"))
    {
        const std::string name = entry.path().string();
        for (const char* suffix : {".bad", ".saving", ".tmp", ".journal"})
            if (name.ends_with(suffix)) found.push_back(name);
    }
    return found;
}
} // namespace

TEST(WorldPlayKill, ReopenedAfterAKillAtAnyMomentOfPlayEveryItemIsWhereTheLastSaveLeftIt)
{
    const char* asked = std::getenv("CINDRAKE_PLAY_KILLS");
    const int rounds = asked ? std::max(1, std::atoi(asked)) : 24;
    TempWorkDir dir(false);

    // The first save every round starts from: sand and helmets in every place but the cells.
    DiskWorld disk;
    Counts base;
    {
        Inventory inventory{testsupport::Items()};
        World world{testsupport::Services()};
        world.SetSimulationDistance(kDistance);
        CaptureOutput quiet;
        ASSERT_TRUE(world.Init(nullptr, &inventory, DiskWorld::kName, 0, 0, 0));
        Frame(world);
        world.GetInteractables().AddChest(kChestX, kChestY, 36, &inventory);
        Chest* chest = world.GetInteractables().FindAs<Chest>(kChestX, kChestY);
        ASSERT_NE(chest, nullptr);
        inventory.inventorySlots[0].Add(testsupport::Items(), kItems[0], 60);
        inventory.inventorySlots[1].Add(testsupport::Items(), kItems[1], 1);
        inventory.inventorySlots[2].Add(testsupport::Items(), kItems[1], 1);
        inventory.hotbarSlots[3].Add(testsupport::Items(), kItems[0], 20);
        inventory.armorSlots[2].Add(testsupport::Items(), kItems[1], 1);
        chest->slots.items[0].Add(testsupport::Items(), kItems[0], 30);
        chest->slots.items[1].Add(testsupport::Items(), kItems[1], 1);
        ASSERT_NE(world.GetEntities().Add<CollectItem>(DiskWorld::kStartX, 30.0f, testsupport::Items(),
                                                       kItems[0], 5),
                  nullptr);
        base = CountHeld(world, inventory);
        Torvane::SaveTransaction save(World::kSaveJournal);
        ASSERT_TRUE(inventory.SaveInventory(kFolder + "/Inventory.json", &save));
        ASSERT_TRUE(inventory.SaveHotbar(kFolder + "/Hotbar.json", &save));
        ASSERT_TRUE(inventory.SaveArmor(kFolder + "/Armor.json", &save));
        ASSERT_TRUE(world.Save(&save));
        ASSERT_TRUE(save.Commit());
        world.Abandon();
    }
    std::filesystem::copy("Saves", "Start", std::filesystem::copy_options::recursive);
    std::string log;
    ASSERT_EQ(Reopen(log), base) << "the first save opens as it was made\n" << log;

    std::mt19937 random(11);
    int kills = 0, worldsChecked = 0, worldsOff = 0, doubled = 0, lost = 0, savesMade = 0;
    int snapshots = 0, snapshotsChanged = 0;
    const std::map<std::string, std::string> start = RelativeContents("Start");
    int32_t mostSandAway = 0;
    for (int round = 0; round < rounds; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove_all("Saves");
        std::filesystem::remove_all("Backup");
        const bool snapshot = round % 2 == 1;
        std::filesystem::copy("Start", snapshot ? "Backup" : "Saves",
                              std::filesystem::copy_options::recursive);
        if (snapshot)
            std::filesystem::copy("Backup", "Saves",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::create_hard_links);

        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const uint32_t seed = static_cast<uint32_t>(random());
        const pid_t child = testsupport::ForkChild();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(pipeEnds[0]);
            Play(pipeEnds[1], seed);
        }
        close(pipeEnds[1]);
        testsupport::ChildKeeper keeper(child);

        // The kill comes after a random number of reports; one round in four, right as a save begins.
        const int steps = 10 + static_cast<int>(random() % 120);
        const bool inSave = random() % 4 == 0;
        Counts saved = base, saving = base;
        bool inFlight = false;
        Report report;
        int seen = 0;
        const auto take = [&](const Report& r)
        {
            mostSandAway = std::max(mostSandAway, r.sandAway);
            if (r.tag == 'S')
            {
                saving = r.counts;
                inFlight = true;
            }
            else if (r.tag == 'D')
            {
                saved = saving;
                inFlight = false;
                ++savesMade;
            }
        };
        while (testsupport::ReadFromChild(pipeEnds[0], &report, sizeof report, "the playing child's next report") ==
               static_cast<ssize_t>(sizeof report))
        {
            take(report);
            if (++seen >= steps && (!inSave || report.tag == 'S')) break;
        }
        const int status = keeper.Kill();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << WEXITSTATUS(status);
        while (read(pipeEnds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report))
            take(report);
        close(pipeEnds[0]);
        ++kills;

        const Counts found = Reopen(log);
        ++worldsChecked;
        const std::vector<std::string> leftovers = Leftovers();
        EXPECT_TRUE(leftovers.empty()) << leftovers.front() << "\n" << log;
        const bool matches = found == saved || (inFlight && found == saving);
        worldsOff += !matches;
        for (size_t item = 0; item < kItems.size(); ++item)
        {
            const int32_t extra = found.Total(item) - base.Total(item);
            doubled += std::max(extra, 0);
            lost += std::max(-extra, 0);
        }
        EXPECT_TRUE(matches) << "found:  " << Describe(found) << "\nsaved:  " << Describe(saved)
                             << (inFlight ? "\nsaving: " + Describe(saving) : std::string()) << "\n" << log;
        if (snapshot)
        {
            ++snapshots;
            const bool same = RelativeContents("Backup") == start;
            snapshotsChanged += !same;
            EXPECT_TRUE(same) << "the snapshot changed";
        }
    }
    std::cout << "kills: " << kills << ", worlds checked: " << worldsChecked << ", saves made: " << savesMade
              << ", worlds not as last saved: " << worldsOff << ", items doubled: " << doubled
              << ", items lost: " << lost << ", hard-link snapshots: " << snapshots
              << ", snapshots changed: " << snapshotsChanged << std::endl;
    EXPECT_EQ(worldsOff, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(snapshotsChanged, 0);
    EXPECT_GT(savesMade, kills / 2) << "the children saved along the way";
    EXPECT_GT(mostSandAway, 0) << "placed sand left memory with its chunk";
}
