// The main of every test program. A program runs all its tests in one process, one after
// another, in any order (--gtest_shuffle), so beyond GoogleTest's own main it:
// - checks that each test leaves the process as it found it (ProcessState), and the folder the
//   tests start in as well: the test that leaves something changed fails, naming it, and the
//   next test gets it back as it was (a file it made there is removed);
// - starts the engine's singletons afresh for each test (EngineReset): a texture cached from one
//   test's folder, a window size or a frame left open by one, are not the next one's;
// - runs each death test in a fresh start of the program (GoogleTest's "threadsafe" style) rather
//   than in a fork: a forked child shares its parent's connection to the X server, and what the
//   child sends there leaves the parent's connection broken for the tests after it;
// - names the test it was in when the program ends in the middle of one (a library calling exit,
//   as Xlib does on a lost connection, or a crash), which GoogleTest does not;
// - in a death test's child: has it die with the test program, and end after a while.
#include "engine/DisplayLoss.h"
#include "engine/FrameInput.h"
#include "engine/ImageCursor.h"
#include "support/ChildProcess.h"
#include "support/EngineReset.h"
#include "support/ProcessState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include <signal.h>
#include <unistd.h>

namespace
{
// The test under way, readable from an exit handler or a signal handler.
char underWay[1024] = "";

void Tell(const char* text)
{
    for (size_t left = std::strlen(text); left > 0;)
    {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

void TellEndUnderWay(const char* how)
{
    if (underWay[0] == '\0') return;
    Tell("\n[ ENDED    ] The test program ");
    Tell(how);
    Tell(" in the middle of ");
    Tell(underWay);
    Tell(": that test did not finish.\n");
}

void OnExit()
{
    TellEndUnderWay("exited");
}

constexpr int kCrashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousAction[NSIG];

extern "C" void OnCrash(int signal, siginfo_t* info, void*)
{
    TellEndUnderWay(signal == SIGABRT ? "aborted" : "crashed");
    // What was there before (the default action, or a sanitizer's report) takes the signal: a
    // fault the processor raised comes again as the handler returns; one sent is sent again.
    sigaction(signal, &previousAction[signal], nullptr);
    if (info->si_code <= 0) raise(signal);
}

void NameTheTestOnCrash()
{
    for (const int signal : kCrashes)
    {
        struct sigaction action = {};
        action.sa_sigaction = OnCrash;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, &previousAction[signal]);
    }
}

class Guard : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        const size_t length = std::min(name.size(), sizeof underWay - 1);
        std::memcpy(underWay, name.data(), length);
        underWay[length] = '\0';
        before = testsupport::ProcessState::Now();
        // A file a test leaves in the folder the next one starts in (a settings file, a save) is
        // read by that one.
        folder = std::filesystem::current_path();
        inFolder = testsupport::FolderContents(folder);
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Called once the test's object is gone, before its result is printed: a failure added
        // here is the test's.
        std::vector<std::string> changed = before.Differences(testsupport::ProcessState::Now());
        testsupport::ResetEngine();
        for (const auto& [path, contents] : testsupport::FolderContents(folder))
        {
            const auto was = inFolder.find(path);
            if (was == inFolder.end())
            {
                changed.push_back("the working folder gained " + path + " (removed now)");
                std::error_code ignored;
                std::filesystem::remove_all(path, ignored);
            }
            else if (was->second != contents)
                changed.push_back("the working folder's " + path + " was changed");
        }
        for (const auto& entry : inFolder)
            if (!std::filesystem::exists(std::filesystem::symlink_status(entry.first)))
                changed.push_back("the working folder lost " + entry.first);
        if (!changed.empty())
        {
            std::ostringstream told;
            for (const std::string& line : changed)
                told << "\n  " << line;
            ADD_FAILURE() << "This test left the process changed for the tests after it (put back now):"
                          << told.str();
            before.Restore();
        }
        underWay[0] = '\0';
    }

    testsupport::ProcessState before;
    std::filesystem::path folder;
    std::map<std::string, std::string> inFolder;
};
} // namespace

int main(int argc, char** argv)
{
    // Xlib's error handlers as the game installs them first thing: an error a window's colour
    // cursor meets when the window closed first may reach the cursors' connection during a later
    // test, and Xlib's own handler would end the program there.
    Torvane::DisplayLoss::Install();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(internal_run_death_test).empty())
    {
        // A death test's child: it ends in the middle of its test on purpose.
        testsupport::GuardDeathTestChild(std::chrono::seconds(300));
    }
    else
    {
        testsupport::MarkTestProgram();
        // The connections the engine keeps for the whole run (the frame input's and the cursors'),
        // opened before the first test as the game opens them with its window: the test that
        // happens to use them first does not leave them open.
        Torvane::FrameInput::Connect();
        Torvane::ImageCursor::Connect();
        std::atexit(OnExit);
        NameTheTestOnCrash();
        ::testing::UnitTest::GetInstance()->listeners().Append(new Guard);
    }
    // The tests start in a folder of the program's own that has the generated assets, as the
    // game's run folder does: a test that makes no folder of its own finds the game's pictures,
    // and what it writes goes with the folder. (A death test's child works where its test says.)
    std::optional<testsupport::TempWorkDir> folder;
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) folder.emplace(true);
    return RUN_ALL_TESTS();
}
