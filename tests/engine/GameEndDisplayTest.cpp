// How the game ends: a signal from the system closes the window between two frames, as its close
// button does; Shutdown then has each state it still holds save once (the current one, and one
// built by a load that finished, or that it waited for), and tells whether everything was saved.
// A lost display ends it the same way, without a further call to the server that is gone.
// The lock on the saves a game takes when it first needs them, and lets go of as it ends.
// A log line that could not be written does not keep the later ones from being tried.
#include "engine/DisplayLoss.h"
#include "engine/FileLock.h"
#include "engine/Game.h"
#include "engine/QuitSignals.h"
#include "engine/Settings.h"
#include "support/ChildProcess.h"
#include "support/ProcessState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#if defined(CINDRAKE_HAVE_X11) && defined(CINDRAKE_HAVE_XIO_EXIT_HANDLER) && defined(CINDRAKE_HAVE_GLX)
#define CINDRAKE_CAN_LOSE_DISPLAY 1
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using Torvane::Game;

namespace
{
// How many times each state saved before the game ended, by name.
std::map<std::string, int> saves;
// Never destroyed: a child process may end through exit() (Xlib's own handler of a lost
// connection does) while its loading task still waits here, and destroying a condition a thread
// waits on waits for that thread, for ever.
testsupport::Gate& gate = *new testsupport::Gate;
// In a child process the game ends (a lost display), each save is told on the error output, and
// a second one ends the process with 9 at once.
bool tellSaves = false;
// What happens while the states save (the display lost in the middle of the save).
std::function<void()> duringSave;

// A state that saves when the game ends, with the result it is told to give.
class Saver : public Torvane::GameState
{
public:
    explicit Saver(std::string name = "Saver", bool saved = true) : GameState(std::move(name)), saved(saved)
    {
    }
    bool SaveBeforeExit() override
    {
        if (tellSaves && saves[name] > 0)
        {
            std::fprintf(stderr, "%s saved twice\n", name.c_str());
            std::_Exit(9);
        }
        ++saves[name];
        if (duringSave) duringSave();
        if (tellSaves) std::fprintf(stderr, "%s saved\n", name.c_str());
        return saved;
    }
    bool saved;
};

// Built on the loading task, once the gate opens.
class LateSaver : public Saver
{
public:
    LateSaver() : Saver("Late") {}
    void Init() override
    {
        gate.Wait();
        built = true;
    }
    bool SaveBeforeExit() override
    {
        // Its task is still building it: no one else may touch it.
        if (tellSaves && !built)
        {
            std::fprintf(stderr, "Late saved while it was built\n");
            std::_Exit(10);
        }
        return Saver::SaveBeforeExit();
    }
    std::atomic<bool> built{false};
};

class GameEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Game::Exists()) Game::Instance().Shutdown();
        Torvane::Settings::Destroy();
        Torvane::Settings& s = Torvane::Settings::Instance();
        s.WindowWidth = 320;
        s.WindowHeight = 240;
        saves.clear();
        gate.Close();
        Torvane::QuitSignals::Install();
        Torvane::QuitSignals::Clear();
    }
    void TearDown() override
    {
        gate.Open();
        if (Game::Exists()) Game::Instance().Shutdown();
        Torvane::QuitSignals::Clear();
        tellSaves = false;
        duringSave = nullptr;
    }

    // main's start, with a T as the first screen.
    template <class T, class... Args> Game& Start(Args&&... args)
    {
        Game& game = Game::Instance();
        game.SetState<T>(std::forward<Args>(args)...);
        game.SetRunning(true);
        game.Init();
        return game;
    }

    // The game's signal handlers are installed for each test, and taken away after it.
    testsupport::KeepProcessState keep;
    TempWorkDir dir;
    CaptureOutput capture;
};
} // namespace

TEST_F(GameEnd, ASignalClosesTheWindowBetweenFramesAndTheStateSavesOnce)
{
    Game& game = Start<Saver>();
    EXPECT_FALSE(game.EndIfAsked()) << "nothing asked";
    EXPECT_TRUE(game.GetWindow().isOpen());

    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(game.GetWindow().isOpen()) << "the handler itself ends nothing";
    EXPECT_TRUE(game.EndIfAsked());
    EXPECT_FALSE(game.GetWindow().isOpen());
    EXPECT_NE(capture.Out().find("Asked to end by signal " + std::to_string(SIGTERM)), std::string::npos);
    EXPECT_EQ(saves["Saver"], 0) << "the save is Shutdown's, with every service still there";
    EXPECT_TRUE(game.Shutdown());
    EXPECT_EQ(saves["Saver"], 1);
    EXPECT_EQ(capture.Out().find("without everything saved"), std::string::npos);
}

TEST_F(GameEnd, ShutdownSavesEachStateItHoldsOnceAndTellsWhetherAllWereSaved)
{
    const struct
    {
        const char* what;
        bool currentSaves;
        bool loadFinishes;  // a background load was started and finished (the gate opened)
        bool loadTakenOver; // and a frame made its state current
        bool expected;
        int currentSaved, lateSaved;
    } cases[] = {
        {"a screen", true, false, false, true, 1, 0},
        {"a screen whose save fails", false, false, false, false, 1, 0},
        {"a load the game waits for", true, true, false, true, 1, 1},
        {"a load that is current and still in the pending slot", true, true, true, true, 0, 1},
        {"a load that finished under a screen whose save fails", false, true, false, false, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        CaptureOutput log;
        Game& game = Start<Saver>("Screen", c.currentSaves);
        if (c.loadFinishes)
        {
            game.SetStateAsync<LateSaver>();
            gate.Open();
            if (c.loadTakenOver)
            {
                for (int i = 0; i < 100000 && game.IsLoading(); ++i)
                {
                    std::this_thread::yield();
                    game.Update();
                }
                ASSERT_FALSE(game.IsLoading());
                ASSERT_EQ(game.CurrentState()->GetName(), "Late");
            }
        }
        EXPECT_EQ(game.Shutdown(), c.expected);
        EXPECT_EQ(saves["Screen"], c.currentSaved);
        EXPECT_EQ(saves["Late"], c.lateSaved);
        EXPECT_EQ(log.Out().find("The game ends without everything saved.") != std::string::npos, !c.expected)
            << log.Out();
    }
}

TEST_F(GameEnd, TheSavesAreThisGamesOnlyWhileNoOtherHoldsTheirLockUntilItEnds)
{
    const std::string file = "Saves/session.lock";
    {
        Game& game = Start<Saver>();
        EXPECT_TRUE(game.ClaimSaves()) << "without a lock the saves are always this game's";
        EXPECT_FALSE(std::filesystem::exists(file));

        game.SetSavesLock(file);
        Torvane::FileLock other(file);
        ASSERT_EQ(other.Acquire(), Torvane::FileLock::State::Held);
        EXPECT_FALSE(game.ClaimSaves());
        EXPECT_FALSE(game.ClaimSaves()) << "asked again while the other game runs";
        EXPECT_NE(capture.Out().find("The saves are in use by another game"), std::string::npos);
        other.Release();
        EXPECT_TRUE(game.ClaimSaves());
        EXPECT_TRUE(game.ClaimSaves());
        size_t told = 0;
        for (size_t at = capture.Out().find("Holding the saves: " + file); at != std::string::npos;
             at = capture.Out().find("Holding the saves: " + file, at + 1))
            ++told;
        EXPECT_EQ(told, 1u);
        EXPECT_EQ(other.Acquire(), Torvane::FileLock::State::InUse);
        game.Shutdown();
        EXPECT_EQ(other.Acquire(), Torvane::FileLock::State::Held) << "the game let go as it ended";
    }

    // A lock file that cannot be used at all leaves the game its saves, told once.
    SetUp();
    CaptureOutput log;
    std::filesystem::remove_all("Saves");
    std::filesystem::create_directories(file);
    Game& game = Start<Saver>();
    game.SetSavesLock(file);
    EXPECT_TRUE(game.ClaimSaves());
    EXPECT_TRUE(game.ClaimSaves());
    const std::string out = log.Out();
    const size_t first = out.find("The saves cannot be locked");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find("The saves cannot be locked", first + 1), std::string::npos) << out;
}

TEST_F(GameEnd, ALogLineThatCouldNotBeWrittenDoesNotKeepTheNextFromBeingTried)
{
    // An output that refuses one line (its reader gone, a full disk), then takes the later ones.
    class RefusesOnce : public std::stringbuf
    {
    protected:
        std::streamsize xsputn(const char* text, std::streamsize n) override
        {
            return Refuse() ? 0 : std::stringbuf::xsputn(text, n);
        }
        int overflow(int c) override { return Refuse() ? traits_type::eof() : std::stringbuf::overflow(c); }

    private:
        bool Refuse() { return !std::exchange(refused, true); }
        bool refused = false;
    };
    const struct
    {
        const char* what;
        std::function<void(Game&)> step;
        const char* told; // what the step itself writes, or nothing
    } cases[] = {
        {"a frame", [](Game& game) { game.Update(); }, nullptr},
        {"a signal's end",
         [](Game& game)
         {
             ASSERT_EQ(std::raise(SIGTERM), 0);
             ASSERT_TRUE(game.EndIfAsked());
         },
         "Asked to end by signal"},
        {"the shutdown", [](Game& game) { game.Shutdown(); }, "Shutting down."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetUp();
        Game& game = Start<Saver>();
        RefusesOnce output;
        std::streambuf* const before = std::cout.rdbuf(&output);
        std::cout << "refused" << std::endl;
        const bool failed = !std::cout;
        c.step(game);
        std::cout << "written" << std::endl;
        std::cout.rdbuf(before);
        EXPECT_TRUE(failed);
        EXPECT_NE(output.str().find("written"), std::string::npos) << output.str();
        if (c.told)
        {
            EXPECT_NE(output.str().find(c.told), std::string::npos) << output.str();
        }
        std::cout.clear();
        TearDown();
    }
}

#if defined(CINDRAKE_CAN_LOSE_DISPLAY)
namespace
{
// The window's connection to the display, which everything SFML draws and reads goes through.
Display* windowDisplay = nullptr;

// This process's connection to the display dies as it does when the server goes: the server and
// every other process keep theirs. The socket is replaced by one connected to nothing rather than
// closed, so that its number is not given to a file the save opens.
void LoseDisplay()
{
    const int dead = socket(AF_UNIX, SOCK_STREAM, 0);
    dup2(dead, ConnectionNumber(windowDisplay));
    close(dead);
}

// The log on the error output, where the test reads it from the child process the game ends.
class ToStderr : public std::streambuf
{
protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : std::fputc(c, stderr); }
};

// In a child a test's game runs in: it works in the folder the test made (`own`, a fresh one of
// the child's own, is removed), tells its log and its saves on the error output the test reads,
// and takes signals and the display's loss as main has the game take them. A game that never
// ends (a fault) ends the child after a while, telling what it waited for: the test fails with
// that instead of waiting for it for ever.
void StartAsAChild(const std::filesystem::path& own, const char* waitedFor)
{
    testsupport::EndChildAfter(std::chrono::seconds(120), waitedFor);
    std::filesystem::current_path(std::getenv("CINDRAKE_GAME_END_FOLDER"));
    std::filesystem::remove_all(own);
    static ToStderr log;
    std::cout.rdbuf(&log);
    tellSaves = true;
    Torvane::QuitSignals::Install();
    Torvane::DisplayLoss::Install();
}
} // namespace

TEST_F(GameEnd, ALostDisplayEndsTheGameWithOneSaveAndNoFurtherCallToTheServer)
{
    // Each case runs the game in a child process of its own (started afresh, so that it shares
    // no connection to the display with this one), which the game ends; its exit status and its
    // error output say how. The child works in this test's folder, which this process removes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("CINDRAKE_GAME_END_FOLDER", dir.Path().c_str(), 0); // a child keeps this process's
    const struct
    {
        const char* what;
        bool saveSucceeds;
        bool loading;     // a world is being built on the loading task when the display goes
        bool loadEnds;    // and its task ends (else it never does: stuck in a call to the server)
        bool afterSignal; // SIGTERM came first, and the display goes while the game saves
        int exitCode;
        const char* told; // on the error output, in this order
    } cases[] = {
        {"during play", true, false, false, false, 0,
         "Lost the display: saving and shutting down\\.(.|\n)*Screen saved\n(.|\n)*Ended without the "
         "display"},
        {"during play, the save failing", false, false, false, false, 1,
         "Screen saved\n(.|\n)*without everything saved(.|\n)*Ended without the display"},
        {"while a world loads", true, true, true, false, 0,
         "Lost the display(.|\n)*Screen saved\nLate saved\n(.|\n)*Ended without the display"},
        {"while a load that cannot end runs", true, true, false, false, 0,
         "Lost the display(.|\n)*cannot end without the display(.|\n)*Screen saved\n(.|\n)*Ended without "
         "the display"},
        {"while a signal's save runs", true, false, false, true, 0,
         "Asked to end by signal(.|\n)*Screen saved\n(.|\n)*Ended without the display"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                StartAsAChild(dir.Path(), "the game to end once the display was lost");
                Game& game = Start<Saver>("Screen", c.saveSucceeds);
                ASSERT_TRUE(game.GetWindow().setActive(true));
                windowDisplay = glXGetCurrentDisplay();
                ASSERT_NE(windowDisplay, nullptr);
                if (c.loading) game.SetStateAsync<LateSaver>();
                if (c.afterSignal)
                {
                    ASSERT_EQ(std::raise(SIGTERM), 0);
                    duringSave = []
                    {
                        LoseDisplay();
                        XSync(windowDisplay, False);
                    };
                }
                else
                    LoseDisplay();
                // The game finds out by itself, in a frame, and ends between two.
                int frames = 0;
                while (!game.EndIfAsked())
                {
                    if (++frames > 300) std::_Exit(7);
                    game.PollEvents();
                    game.Update();
                    game.Render();
                }
                // The world being built finishes, and is saved with the rest; one that cannot is
                // not waited for (here not at all: it never ends).
                if (c.loadEnds)
                    gate.Open();
                else
                    game.SetLoadWaitWithoutDisplay(std::chrono::milliseconds(0));
                game.Shutdown();
                std::fprintf(stderr, "Shutdown returned\n");
                std::_Exit(8);
            },
            ::testing::ExitedWithCode(c.exitCode), c.told);
    }
    unsetenv("CINDRAKE_GAME_END_FOLDER");
}

TEST_F(GameEnd, AFrameThatNeverComesBackFromTheLostServerEndsTheProcessWithoutSaving)
{
    // Xlib keeps a thread that was waiting on the lost server together with another one waiting
    // for good: here the frame never comes back to end the game. The process must not hang (the
    // saves locked): it ends with 1, nothing saved, once the game's time to end has run out.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("CINDRAKE_GAME_END_FOLDER", dir.Path().c_str(), 0); // a child keeps this process's
    EXPECT_EXIT(
        {
            StartAsAChild(dir.Path(), "the process to end, the frame stuck on the lost display");
            dup2(STDERR_FILENO, STDOUT_FILENO); // what is written to the output without the stream
            Torvane::DisplayLoss::SetEndingDeadline(std::chrono::milliseconds(0));
            Game& game = Start<Saver>("Screen");
            ASSERT_TRUE(game.GetWindow().setActive(true));
            windowDisplay = glXGetCurrentDisplay();
            ASSERT_NE(windowDisplay, nullptr);
            LoseDisplay();
            XSync(windowDisplay, False);
            // Stuck: only the end of the process ends this.
            for (int i = 0; i < 3000; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::fprintf(stderr, "still running\n");
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(1), "could not end without the display");
    unsetenv("CINDRAKE_GAME_END_FOLDER");
}
#endif
