// The lock that keeps a second game out of the saves: one holder at a time, in one process or in
// two; its folder is made when missing; a file that cannot be locked is told, not taken for a
// holder; and a holder killed outright leaves the lock free.
#include "engine/FileLock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
        pid = fork();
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
        // Waits for the child's answer: no time is guessed.
        if (pid < 0 || read(pipeEnds[0], &reported, 1) != 1) reported = 0;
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
