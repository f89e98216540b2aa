// A save cut short by the process being killed leaves every file whole: the header and the
// stations file are either the old or the new one, and each chunk slot of a region file holds
// either its old or its new cells.
#include "DiskWorld.h"
#include "stations/InteractableStore.h"
#include "world/RegionJournal.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ReadFile;
using testsupport::TempWorkDir;
using worldtest::DiskWorld;

namespace
{
// Two states of the same world that differ in every saved file and every loaded chunk.
void Apply(World& world, bool second)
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
    world.spawnPoint = second ? sf::Vector2f(70.5f, -39.0f) : DiskWorld::DefaultHeader().spawnPoint;
    world.hadesDefeated = second ? 0 : 1;
    if (second)
        world.GetInteractables().AddWarp(120, 38);
    else
        world.GetInteractables().Erase(120, 38);
}

struct Files
{
    std::string header, region, stations;

    static Files Read()
    {
        return {ReadFile(DiskWorld::HeaderFile()), ReadFile(DiskWorld::RegionFile(0, 0)),
                ReadFile(DiskWorld::StationsFile())};
    }
};

std::string Slot(const std::string& file, int slot)
{
    return file.substr(static_cast<size_t>(slot) * Region::kSlotBytes, Region::kSlotBytes);
}
} // namespace

TEST(WorldSaveKill, EveryFileIsTheOldOrTheNewOneWhereverTheSaveIsCut)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    World world;
    ASSERT_TRUE(world.Init(nullptr, nullptr, DiskWorld::kName, 0, 0, 0));
    WorldView view;
    world.Update(0.0f, view);

    Apply(world, false);
    ASSERT_TRUE(world.Save());
    const Files first = Files::Read();
    Apply(world, true);
    ASSERT_TRUE(world.Save());
    const Files second = Files::Read();
    ASSERT_NE(first.header, second.header);
    ASSERT_NE(first.stations, second.stations);
    int differingSlots = 0;
    for (int slot = 0; slot < Region::kSlots; ++slot)
        differingSlots += Slot(first.region, slot) != Slot(second.region, slot);
    ASSERT_GT(differingSlots, 5);

    // The children count their finished saves here (forked from a large process, a child takes a
    // few milliseconds to get going).
    auto* saves = static_cast<std::atomic<int>*>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(saves, MAP_FAILED);
    new (saves) std::atomic<int>(0);

    std::mt19937 random(7);
    int cutMidSave = 0;
    // At least 60 rounds, and more while too few kills have landed inside a save (on a busy
    // machine the child can spend a whole round starting up).
    for (int round = 0; round < 400 && (round < 60 || cutMidSave < 3); ++round)
    {
        // Every round starts from the second state whole on disk.
        ASSERT_TRUE(world.Save());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Saves the two states in turn until it is killed.
            for (bool second = false;; second = !second)
            {
                Apply(world, second);
                world.Save();
                ++*saves;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(5000 + random() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        // What the game does first when it opens the world again.
        RegionJournal::Recover(DiskWorld::RegionFile(0, 0));
        const Files now = Files::Read();
        EXPECT_TRUE(now.header == first.header || now.header == second.header) << "round " << round;
        EXPECT_TRUE(now.stations == first.stations || now.stations == second.stations) << "round " << round;
        ASSERT_EQ(now.region.size(), first.region.size()) << "round " << round;
        int slotsOfFirst = 0, slotsOfSecond = 0;
        for (int slot = 0; slot < Region::kSlots; ++slot)
        {
            const std::string s = Slot(now.region, slot);
            const bool old = s == Slot(first.region, slot);
            const bool young = s == Slot(second.region, slot);
            EXPECT_TRUE(old || young) << "round " << round << ", slot " << slot;
            slotsOfFirst += old && !young;
            slotsOfSecond += young && !old;
        }
        // A cut inside a save leaves the files (or a file's slots) from different states.
        const bool headerFirst = now.header == first.header;
        const bool stationsFirst = now.stations == first.stations;
        cutMidSave += (slotsOfFirst && slotsOfSecond) || headerFirst != stationsFirst ||
                      (headerFirst ? slotsOfSecond : slotsOfFirst) > 0;
    }
    // The kills landed inside saves, not only between them.
    EXPECT_GT(saves->load(), 0);
    EXPECT_GT(cutMidSave, 0);
    munmap(saves, sizeof(std::atomic<int>));
}
