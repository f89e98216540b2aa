// How the game ends: a signal from the system closes the window between two frames, as its close
// button does; Shutdown then has each state it still holds save once (the current one, and one
// built by a load that finished, or that it waited for), and tells whether everything was saved.
// The lock on the saves a game takes when it first needs them, and lets go of as it ends.
#include "engine/FileLock.h"
#include "engine/Game.h"
#include "engine/QuitSignals.h"
#include "engine/Settings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using Torvane::Game;

namespace
{
// How many times each state saved before the game ended, by name.
std::map<std::string, int> saves;
testsupport::Gate gate;

// A state that saves when the game ends, with the result it is told to give.
class Saver : public Torvane::GameState
{
public:
    explicit Saver(std::string name = "Saver", bool saved = true) : GameState(std::move(name)), saved(saved)
    {
    }
    bool SaveBeforeExit() override
    {
        ++saves[name];
        return saved;
    }
    bool saved;
};

// Built on the loading task, once the gate opens.
class LateSaver : public Saver
{
public:
    LateSaver() : Saver("Late") {}
    void Init() override { gate.Wait(); }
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
