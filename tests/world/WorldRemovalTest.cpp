// Deleting a world from the list: whole or not at all, the world's own folder and nothing else.
#include "support/ChildProcess.h"
#include "support/TestSupport.h"
#include "world/WorldRemoval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::CaptureOutput;
using testsupport::FolderContents;
using testsupport::ReadFile;
using testsupport::TempWorkDir;
using testsupport::WriteFile;
using Result = WorldRemoval::Outcome::Result;

namespace
{
const fs::path kWorlds = "Saves/Worlds";

void MakeWorld(const fs::path& folder)
{
    WriteFile(folder / "settings.bin", std::string(53, 'h'));
    WriteFile(folder / "Inventory.json", "[]");
    WriteFile(folder / "Regions/0_0.bin", std::string(9225, 'r'));
}
} // namespace

TEST(WorldRemoval, AWorldGoesWholeOrNotAtAll)
{
    // A world the game may remove goes with everything in it; one holding a folder the game may not
    // change (its Regions, received read-only) keeps every file and its name, and says what and why.
    // A world that is a link goes as the link. Other worlds are not touched.
    const struct
    {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> make;
        bool ordinaryUser; // deleted as an ordinary user (permissions do not bind root)
        Result result;
    } cases[] = {
        {"a world", "Road", MakeWorld, false, Result::Deleted},
        {"a world whose name is as long as a file system takes", std::string(250, 'w'), MakeWorld, false,
         Result::Deleted},
        {"a world whose regions may not be removed", "Road",
         [](const fs::path& folder)
         {
             MakeWorld(folder);
             fs::permissions(folder / "Regions", fs::perms(0555));
         },
         true, Result::NotDeleted},
        {"a world that is a link",
         "Linked",
         [](const fs::path& folder)
         {
             MakeWorld("Elsewhere");
             fs::create_directory_symlink(fs::absolute("Elsewhere"), folder);
         },
         false, Result::Deleted},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        MakeWorld(kWorlds / "Other");
        const fs::path folder = kWorlds / c.name;
        c.make(folder);
        const auto before = FolderContents("Saves");
        const auto other = FolderContents(kWorlds / "Other");
        const auto elsewhere = FolderContents("Elsewhere");
        CaptureOutput out;
        WorldRemoval::Outcome outcome;
        {
            std::optional<testsupport::OrdinaryUser> user;
            if (c.ordinaryUser) user.emplace();
            outcome = WorldRemoval::Delete(folder);
        }
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(FolderContents("Elsewhere"), elsewhere) << "what a link led to was touched";
        EXPECT_EQ(FolderContents(kWorlds / "Other"), other);
        if (c.result == Result::Deleted)
        {
            EXPECT_FALSE(fs::exists(fs::symlink_status(folder)));
            std::vector<std::string> left;
            for (const auto& entry : fs::directory_iterator(kWorlds))
                left.push_back(entry.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{"Other"}) << "something was left aside";
            continue;
        }
        fs::permissions(folder / "Regions", fs::perms(0755));
        EXPECT_EQ(FolderContents("Saves"), before) << "part of the world was removed, or its name changed";
        EXPECT_EQ(outcome.file, folder / "Regions");
        EXPECT_EQ(outcome.reason, std::errc::permission_denied) << outcome.reason.message();
    }
}

TEST(WorldRemoval, WhatADeleteCutShortLeftAsideGoesTheNextTime)
{
    // A kill after the world was moved aside: it is no longer listed, its name is free, and the
    // next showing of the list removes the rest. Nothing else in the worlds folder goes.
    TempWorkDir dir(false);
    MakeWorld(kWorlds / ".deleting-Road");
    MakeWorld(kWorlds / ".deleting-Road-2");
    MakeWorld(kWorlds / "Road");
    WriteFile(kWorlds / "deleting-Road", "not one of ours");
    EXPECT_TRUE(WorldRemoval::IsAside(".deleting-Road"));
    EXPECT_FALSE(WorldRemoval::IsAside("deleting-Road"));
    CaptureOutput out;
    WorldRemoval::FinishCutDeletes(kWorlds);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(kWorlds))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Road", "deleting-Road"}));
    EXPECT_NE(out.Out().find("Removed the rest of a deleted World: Saves/Worlds/.deleting-Road"), std::string::npos);
}

namespace
{
// Sets or clears the flag by which the system keeps a file from being removed, root included
// (chattr +i): false where the file system or the process cannot.
bool HoldBySystem(const fs::path& path, bool held)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = held ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

// Holds a file the system keeps from being removed, and lets it go however the test ends (its
// folder could not be removed otherwise).
class HeldFile
{
public:
    explicit HeldFile(fs::path path) : path(std::move(path)), held(HoldBySystem(this->path, true)) {}
    ~HeldFile() { Release(); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return held; }
    void Release()
    {
        if (held) HoldBySystem(path, false);
        held = false;
    }

private:
    fs::path path;
    bool held;
};

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What FolderContents finds under `folder`, named from it: two folders holding the same.
std::map<std::string, std::string> Inside(const fs::path& folder)
{
    std::map<std::string, std::string> found;
    for (const auto& [path, what] : FolderContents(folder))
        found[fs::path(path).lexically_relative(folder).generic_string()] = what;
    return found;
}

// Moves the world aside as a delete does before it checks it: what a kill at that moment leaves.
void MoveAside(const fs::path& world)
{
    const fs::path nest = world.parent_path() / (".deleting-" + world.filename().string());
    fs::create_directory(nest);
    fs::rename(world, nest / world.filename());
}
} // namespace

TEST(WorldRemoval, AFileTheSystemKeepsFromBeingRemovedKeepsTheWholeWorld)
{
    // An immutable file binds root too: the world stays whole, listed, and the list says which.
    TempWorkDir dir(false);
    MakeWorld(kWorlds / "Road");
    const auto before = FolderContents("Saves");
    HeldFile held(kWorlds / "Road/Regions/0_0.bin");
    if (!held.Held()) GTEST_SKIP() << "this file system or process cannot make a file immutable";
    CaptureOutput out;
    const WorldRemoval::Outcome outcome = WorldRemoval::Delete(kWorlds / "Road");
    held.Release();
    EXPECT_EQ(outcome.result, Result::NotDeleted);
    EXPECT_EQ(outcome.file, kWorlds / "Road/Regions/0_0.bin");
    EXPECT_EQ(outcome.reason, std::errc::operation_not_permitted) << outcome.reason.message();
    EXPECT_EQ(FolderContents("Saves"), before) << "part of the world was removed, or its name changed";
}

TEST(WorldRemoval, ADeleteCutShortIsFinishedByTheRuleOfADelete)
{
    // What a kill leaves aside is finished the next time the list is shown: a world found whole
    // that cannot go whole goes back under its name (a free one if that was taken meanwhile), all of
    // it; one that can go goes; the rest of a removal that had begun goes. Whatever cannot be done
    // is told, and stays where it is.
    using Cut = WorldRemoval::CutDelete::Result;
    const fs::path road = kWorlds / "Road";
    const struct
    {
        const char* what;
        std::function<void()> make;  // what the kill left, the world "Road" made first
        bool ordinaryUser;           // finished as an ordinary user (permissions do not bind root)
        std::vector<Cut> told;       // what is told, in order
        std::vector<std::string> left; // what the worlds folder holds afterwards
        std::string wholeAt;         // where the world is whole afterwards (put back, or left aside)
        fs::path file;               // what stood in the way
    } cases[] = {
        {"whole aside, and it can go", [&] { MoveAside(road); }, true, {Cut::Removed}, {"Other"}, "", ""},
        {"whole aside, and its Regions folder may not change",
         [&]
         {
             fs::permissions(road / "Regions", fs::perms(0555));
             MoveAside(road);
         },
         true, {Cut::PutBack}, {"Other", "Road"}, "Road", road / "Regions"},
        {"whole aside, its name taken meanwhile",
         [&]
         {
             fs::permissions(road / "Regions", fs::perms(0555));
             MoveAside(road);
             fs::create_directory(road);
         },
         true, {Cut::PutBack}, {"Other", "Road", "Road-"}, "Road-", road / "Regions"},
        {"whole aside, and it cannot be moved back: nothing of it goes",
         [&]
         {
             fs::permissions(road / "Regions", fs::perms(0555));
             MoveAside(road);
             fs::permissions(kWorlds, fs::perms(0555));
         },
         true, {Cut::LeftAside}, {".deleting-Road", "Other"}, ".deleting-Road/Road", kWorlds / ".deleting-Road/Road"},
        {"aside as its own folder, by an earlier game",
         [&]
         {
             fs::permissions(road / "Regions", fs::perms(0555));
             fs::rename(road, kWorlds / ".deleting-Road");
         },
         true, {Cut::PutBack}, {"Other", "Road"}, "Road", road / "Regions"},
        {"cut before the world was moved in", [&] { fs::create_directory(kWorlds / ".deleting-Road"); }, false, {},
         {"Other", "Road"}, "Road", ""},
        {"cut while it was removed",
         [&]
         {
             fs::create_directories(kWorlds / ".deleted-Road");
             fs::rename(road, kWorlds / ".deleted-Road/Road");
             fs::remove(kWorlds / ".deleted-Road/Road/settings.bin");
         },
         false, {Cut::Removed}, {"Other"}, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        MakeWorld(kWorlds / "Other");
        MakeWorld(road);
        const auto world = Inside(road);
        const auto other = FolderContents(kWorlds / "Other");
        c.make();
        CaptureOutput out;
        std::vector<WorldRemoval::CutDelete> told;
        {
            std::optional<testsupport::OrdinaryUser> user;
            if (c.ordinaryUser) user.emplace();
            told = WorldRemoval::FinishCutDeletes(kWorlds);
        }
        fs::permissions(kWorlds, fs::perms(0755));
        std::vector<Cut> results;
        for (const auto& cut : told)
            results.push_back(cut.result);
        EXPECT_EQ(results, c.told);
        EXPECT_EQ(FolderContents(kWorlds / "Other"), other);
        if (!c.wholeAt.empty())
        {
            ASSERT_TRUE(fs::exists(kWorlds / c.wholeAt / "Regions")) << "the world is gone";
            fs::permissions(kWorlds / c.wholeAt / "Regions", fs::perms(0755));
            EXPECT_EQ(Inside(kWorlds / c.wholeAt), world) << "the world is not whole";
        }
        EXPECT_EQ(Names(kWorlds), c.left);
        if (!told.empty() && told[0].result != Cut::Removed)
        {
            EXPECT_EQ(told[0].world, "Road");
            EXPECT_EQ(told[0].file, c.file);
            EXPECT_TRUE(told[0].reason) << "no reason given";
        }
        if (!c.wholeAt.empty() && !told.empty())
        {
            EXPECT_EQ(told[0].folder, kWorlds / c.wholeAt);
        }
    }
}

TEST(WorldRemoval, WhatCannotBeRemovedOfAWorldBeingRemovedIsToldWhileItStays)
{
    // A file the system keeps from being removed (root included), found only as the rest of a
    // removal goes: all else goes, and what stays is told each time until it can go.
    using Cut = WorldRemoval::CutDelete::Result;
    TempWorkDir dir(false);
    const fs::path rest = kWorlds / ".deleted-Road";
    MakeWorld(rest / "Road");
    HeldFile held(rest / "Road/Regions/0_0.bin");
    if (!held.Held()) GTEST_SKIP() << "this file system or process cannot make a file immutable";
    CaptureOutput out;
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE("visit " + std::to_string(visit));
        const auto told = WorldRemoval::FinishCutDeletes(kWorlds);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].result, Cut::RemainsLeft);
        EXPECT_EQ(told[0].world, "Road");
        EXPECT_EQ(told[0].folder, rest);
        EXPECT_EQ(told[0].file, rest / "Road/Regions/0_0.bin");
        EXPECT_EQ(told[0].reason, std::errc::operation_not_permitted) << told[0].reason.message();
        EXPECT_EQ(Names(rest / "Road"), std::vector<std::string>{"Regions"}) << "what could go is still there";
    }
    held.Release();
    const auto told = WorldRemoval::FinishCutDeletes(kWorlds);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].result, Cut::Removed);
    EXPECT_TRUE(fs::is_empty(kWorlds));
}

TEST(WorldRemovalKill, ADeleteKilledAnywhereLeavesTheWorldListedWholeOrGone)
{
    // A game deletes "Road" and is killed: right after the world was moved aside (held there by
    // the line it writes then, on an output that takes nothing more, as a terminal stopped with
    // Ctrl+S), at a random moment, or not at all. Every other round the world holds a Regions folder
    // the game may not change. The list shown afterwards leaves "Road" listed whole (always, when it
    // cannot go whole) or gone without a trace, nothing aside, and "Other" as it was.
    TempWorkDir dir(false);
    std::mt19937 random(57);
    std::chrono::steady_clock::duration deleteTime{};
    int held = 0, killed = 0, listed = 0, gone = 0;
    for (int round = 0; round < 30; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const bool obstacle = round % 2 == 1;
        // The first rounds run to their end: how long a delete takes, for the kills to fall inside one.
        enum class Kill { None, AfterTheMoveAside, AtRandom } kill = Kill::None;
        if (round >= 2) kill = round % 3 == 0 ? Kill::None : round % 3 == 1 ? Kill::AfterTheMoveAside : Kill::AtRandom;
        std::error_code ec;
        if (fs::exists(kWorlds / "Road/Regions")) fs::permissions(kWorlds / "Road/Regions", fs::perms(0755));
        fs::remove_all("Saves", ec);
        MakeWorld(kWorlds / "Other");
        MakeWorld(kWorlds / "Road");
        for (int i = 0; i < 16; ++i)
            WriteFile(kWorlds / "Road/Regions" / (std::to_string(i) + "_1.bin"), std::string(590400, char('a' + i)));
        if (obstacle) fs::permissions(kWorlds / "Road/Regions", fs::perms(0555));
        const auto road = FolderContents(kWorlds / "Road");
        const auto other = FolderContents(kWorlds / "Other");

        int output[2];
        ASSERT_EQ(pipe(output), 0);
        if (kill == Kill::AfterTheMoveAside)
        {
            // Filled to the brim: the game's next line waits.
            const int flags = fcntl(output[1], F_GETFL);
            fcntl(output[1], F_SETFL, flags | O_NONBLOCK);
            const std::string block(4096, '.');
            while (write(output[1], block.data(), block.size()) > 0)
            {
            }
            fcntl(output[1], F_SETFL, flags);
        }
        std::cout.flush();
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = testsupport::ForkChild();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            close(output[0]);
            if (dup2(output[1], STDOUT_FILENO) < 0) _exit(2);
            testsupport::EndChildAfter(testsupport::kChildAnswerWait, "the delete");
            testsupport::OrdinaryUser user;
            WorldRemoval::Delete(kWorlds / "Road");
            std::cout.flush();
            _exit(0);
        }
        close(output[1]);
        testsupport::ChildKeeper keeper(child);
        if (kill == Kill::AfterTheMoveAside)
        {
            const auto limit = std::chrono::steady_clock::now() + testsupport::kChildAnswerWait;
            while (!fs::exists(fs::symlink_status(kWorlds / ".deleting-Road/Road", ec)))
            {
                ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the delete ended without waiting on its line";
                ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the world was never moved aside";
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            keeper.Kill();
            ++held;
        }
        else if (kill == Kill::AtRandom)
        {
            std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(
                deleteTime * static_cast<long>(random() % 1100) / 1000));
            keeper.Kill();
            ++killed;
        }
        else
        {
            const int status = keeper.Wait();
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            deleteTime = std::max(deleteTime, std::chrono::steady_clock::now() - started);
        }
        close(output[0]);

        // The next showing of the list.
        {
            CaptureOutput out;
            testsupport::OrdinaryUser user;
            WorldRemoval::FinishCutDeletes(kWorlds);
        }
        EXPECT_EQ(FolderContents(kWorlds / "Other"), other);
        for (const auto& entry : fs::directory_iterator(kWorlds))
            EXPECT_FALSE(WorldRemoval::IsAside(entry.path().filename().string())) << entry.path() << " stays aside";
        if (fs::exists(fs::symlink_status(kWorlds / "Road", ec)))
        {
            ++listed;
            EXPECT_EQ(FolderContents(kWorlds / "Road"), road) << "the world is listed, but not whole";
        }
        else
        {
            ++gone;
            EXPECT_FALSE(obstacle) << "a world that cannot go whole is gone";
        }
        // Not killed, the delete decides alone: gone, or (when it cannot go whole) not touched.
        if (kill == Kill::None)
        {
            EXPECT_EQ(fs::exists(kWorlds / "Road"), obstacle);
        }
    }
    std::cout << "deletes: 30, held after the move aside: " << held << ", killed at random: " << killed
              << ", listed whole afterwards: " << listed << ", gone: " << gone << std::endl;
    EXPECT_GT(listed, 0);
    EXPECT_GT(gone, 0);
}
