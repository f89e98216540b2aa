// The lock that keeps a second game out of the saves: one holder at a time, in one process or in
// two; its folder is made when missing; a file that cannot be locked is told, not taken for a
// holder; and a holder killed outright leaves the lock free.
#include "engine/FileLock.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using testsupport::TempWorkDir;
using Torvane::FileLock;
using State = Torvane::FileLock::State;

namespace
{
constexpr const char* kLock = "Saves/session.lock";

// A child process that takes the lock and keeps it until it is killed; killed at the end of the
// test whatever happens, so that no process outlives it.
class Holder
{
public:
    // What the child reported: 'H' when it holds the lock.
    char Start()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return 0;
        pid = testsupport::ForkChild();
        if (pid == 0)
        {
            close(pipeEnds[0]);
            FileLock lock(kLock);
            const char held = lock.Acquire() == State::Held ? 'H' : 'R';
            (void)!write(pipeEnds[1], &held, 1);
            for (;;)
                pause();
        }
        close(pipeEnds[1]);
        char reported = 0;
        // Waits for the child's answer: no time is guessed, but a child that never answers (stuck
        // in the lock) fails the test after a long while.
        if (pid < 0 || testsupport::ReadFromChild(pipeEnds[0], &reported, 1, "the other process to take the lock") != 1)
            reported = 0;
        close(pipeEnds[0]);
        return reported;
    }
    // Kills the child as a crash or SIGKILL would; true when it died of that signal.
    bool Kill()
    {
        if (pid <= 0) return false;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }
    ~Holder() { Kill(); }

private:
    pid_t pid = -1;
};
} // namespace

TEST(FileLock, OneHolderAtATimeAndTheFolderIsMadeWhenMissing)
{
    TempWorkDir dir(false);
    FileLock first(kLock), second(kLock);
    EXPECT_EQ(first.GetState(), State::Free);
    EXPECT_EQ(first.Acquire(), State::Held);
    EXPECT_TRUE(fs::is_regular_file(kLock));
    EXPECT_EQ(first.Acquire(), State::Held) << "taking it again keeps it";

    // Another holder in the same process is refused as another process would be, and can ask
    // again once the first lets go.
    EXPECT_EQ(second.Acquire(), State::InUse);
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.Problem().empty());
    first.Release();
    EXPECT_EQ(second.Acquire(), State::Held);
    EXPECT_EQ(first.Acquire(), State::InUse);
    {
        FileLock gone(kLock);
    }
    EXPECT_TRUE(second.Held());

    // Destroying the holder lets go too; the file stays for the next game.
    FileLock* held = new FileLock(kLock);
    second.Release();
    ASSERT_EQ(held->Acquire(), State::Held);
    delete held;
    EXPECT_EQ(first.Acquire(), State::Held);
    EXPECT_TRUE(fs::exists(kLock));
}

TEST(FileLock, ALockFileThatCannotBeOpenedIsUnavailableAndSaysWhy)
{
    const struct
    {
        const char* what;
        void (*make)();
    } cases[] = {
        {"a folder where the lock file goes", [] { fs::create_directories(kLock); }},
        {"a file where its folder goes", [] { testsupport::WriteFile("Saves", "not a folder"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        c.make();
        FileLock lock(kLock);
        EXPECT_EQ(lock.Acquire(), State::Unavailable);
        EXPECT_FALSE(lock.Held());
        EXPECT_NE(lock.Problem().find("Saves"), std::string::npos) << lock.Problem();
    }
}

TEST(FileLock, AnotherProcessHoldingItIsRefusedUntilItIsKilled)
{
    TempWorkDir dir(false);
    Holder other;
    ASSERT_EQ(other.Start(), 'H');
    FileLock lock(kLock);
    EXPECT_EQ(lock.Acquire(), State::InUse);
    EXPECT_EQ(lock.Acquire(), State::InUse) << "asking again changes nothing while it lives";
    // A game that crashes or is killed leaves no stale lock behind.
    ASSERT_TRUE(other.Kill());
    EXPECT_EQ(lock.Acquire(), State::Held);

    // And now the other way round: a process started while this one holds it is refused.
    Holder late;
    EXPECT_EQ(late.Start(), 'R');
}

TEST(FileLock, ALinkAtItsNameIsReplacedByAFileNeverFollowed)
{
    // A saves folder received or restored with a link where the lock file goes: the lock is made
    // where the game keeps it, nothing is made or changed where the link leads, and one game still
    // holds the saves at a time.
    const struct
    {
        const char* what;
        const char* target; // where the link leads (under the work folder)
        bool exists;        // a file is there
    } cases[] = {
        {"a link to a file that is not there", "Outside/made-here.lock", false},
        {"a link into a folder that is not there", "Nowhere/at/all.lock", false},
        {"a link to someone's file", "Outside/keep.txt", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TempWorkDir dir(false);
        fs::create_directories("Saves");
        testsupport::WriteFile("Outside/keep.txt", "keep me");
        fs::create_symlink(fs::absolute(c.target), kLock);
        testsupport::CaptureOutput out;
        FileLock lock(kLock), second(kLock);
        EXPECT_EQ(lock.Acquire(), State::Held) << lock.Problem();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kLock))) << "the link was followed";
        EXPECT_EQ(fs::exists(c.target), c.exists) << "a file was made where the link led";
        EXPECT_EQ(testsupport::ReadFile("Outside/keep.txt"), "keep me");
        EXPECT_EQ(second.Acquire(), State::InUse);
        // What the link led to is not held: the lock is the game's own file.
        if (c.exists)
        {
            FileLock there(c.target);
            EXPECT_EQ(there.Acquire(), State::Held);
        }
        EXPECT_NE(out.Out().find("Removed the symbolic link at Saves/session.lock"), std::string::npos);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator("Saves"))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"session.lock"}) << "nothing else is left beside it";
    }
}

TEST(FileLock, GamesStartingTogetherOnALinkedLockEndWithOneHolder)
{
    // Each round, a link waits at the lock's name and several games ask for the lock at once,
    // each removing the link as it finds it; however their steps interleave, exactly one of them
    // holds the saves. The games are processes that live through all the rounds, told by pipes
    // when to ask and when to let go.
    constexpr int kRounds = 300, kGames = 6;
    TempWorkDir dir(false);
    fs::create_directories("Saves");
    int answers[2];
    ASSERT_EQ(pipe(answers), 0);
    // However the test ends, no game outlives it.
    struct Games
    {
        std::vector<pid_t> pids;
        std::vector<int> orders;
        ~Games()
        {
            for (const int order : orders)
                close(order);
            for (const pid_t pid : pids)
            {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } games;
    std::vector<int>& orders = games.orders;
    for (int i = 0; i < kGames; ++i)
    {
        int order[2];
        ASSERT_EQ(pipe(order), 0);
        const pid_t pid = testsupport::ForkChild();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            close(order[1]);
            close(answers[0]);
            std::cout.setstate(std::ios::failbit);
            for (char said = 0; read(order[0], &said, 1) == 1 && said == 'g';)
            {
                FileLock lock(kLock);
                const char held = lock.Acquire() == State::Held ? 'H' : 'R';
                if (write(answers[1], &held, 1) != 1 || read(order[0], &said, 1) != 1) break;
                lock.Release();
                if (write(answers[1], "x", 1) != 1) break;
            }
            _exit(0);
        }
        close(order[0]);
        games.pids.push_back(pid);
        orders.push_back(order[1]);
    }
    close(answers[1]);
    const auto tellAll = [&orders](char what)
    {
        for (const int order : orders)
            if (write(order, &what, 1) != 1) return false;
        return true;
    };
    int roundsWithOneHolder = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        fs::remove(kLock);
        fs::create_symlink(fs::absolute("Outside/lock"), kLock);
        ASSERT_TRUE(tellAll('g'));
        int holders = 0;
        for (int i = 0; i < kGames; ++i)
        {
            char answer = 0;
            ASSERT_EQ(testsupport::ReadFromChild(answers[0], &answer, 1, "a game to take the lock or be refused"), 1);
            holders += answer == 'H';
        }
        EXPECT_EQ(holders, 1) << "round " << round;
        roundsWithOneHolder += holders == 1;
        ASSERT_TRUE(tellAll('r'));
        for (int i = 0; i < kGames; ++i)
        {
            char released = 0;
            ASSERT_EQ(testsupport::ReadFromChild(answers[0], &released, 1, "a game to let go of the lock"), 1);
        }
        if (holders != 1) break;
    }
    tellAll('q');
    close(answers[0]);
    EXPECT_EQ(roundsWithOneHolder, kRounds);
    EXPECT_FALSE(fs::exists("Outside/lock"));
}
