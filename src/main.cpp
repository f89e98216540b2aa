#include "engine/DebugToolRegistry.h"
#include "engine/DisplayLoss.h"
#include "engine/FrozenDisplay.h"
#include "engine/Game.h"
#include "engine/GameSplash.h"
#include "engine/MemoryRelease.h"
#include "engine/QuitSignals.h"
#include "engine/Settings.h"
#include "engine/WholeLines.h"
#include "states/StateMainMenu.h"
#include "states/StateSandbox.h"
#include "states/StateSelectWorld.h"
#include "states/ToolPress.h"
#include "states/ToolStructure.h"

int main()
{
    // Before any thread starts: the loading task and the warm-up threads write lines too.
    Torvane::WriteWholeLines();
    // A log-out, a shutdown or Ctrl+C ends the game between two frames, saving as closing the
    // window does, instead of killing it with everything played since the last save.
    Torvane::QuitSignals::Install();
    // So does the display going away (the session ending, the display server stopping).
    Torvane::DisplayLoss::Install();
    // And a request to end that a display which stopped answering keeps the frames from taking.
    Torvane::FrozenDisplay::Install();
    Torvane::TuneAllocator();
    Torvane::Game& game = Torvane::Game::Instance();

    Torvane::WindowConfig config;
    config.title = "Cindrake";
    config.width = 1280;
    config.height = 720;
    config.fpsLimit = 60;
    config.vsync = false;
    config.fullscreen = false;
    game.Configure(config);

    // Before the settings file is read, so that a first start writes a 1280 x 720 window.
    Torvane::Settings& settings = Torvane::Settings::Instance();
    settings.FPSLimit = config.fpsLimit;
    settings.Fullscreen = config.fullscreen;
    settings.VSync = config.vsync;
    settings.WindowWidth = config.width;
    settings.WindowHeight = config.height;

    // The game's developer tools act on the world being played, when there is one.
    const auto sandbox = [&game] { return game.GetState<StateSandbox>().get(); };
    Torvane::DebugToolRegistry::Instance().Add<ToolStructure>(sandbox);
    Torvane::DebugToolRegistry::Instance().Add<ToolPress>(sandbox);

    // One game at a time works on the saves: a second one started beside it leaves them alone
    // (see Game::ClaimSaves; the world list takes the lock on each visit).
    game.SetSavesLock("Saves/session.lock");

    // Where the game goes back to when building a world fails: the world list, saying why.
    game.SetSafeStateFactory([&game] { return game.Build<StateSelectWorld>(game.LoadFailure()); });

    // The game is not running yet: this only installs the first screen.
    game.SetState<Torvane::GameSplash<StateMainMenu>>();
    game.SetRunning(true);
    game.Init();

    sf::RenderWindow& window = game.GetWindow();
    while (window.isOpen())
    {
        if (game.EndIfAsked()) break;
        game.PollEvents();
        game.Update();
        game.Render();
    }
    // What is being played is saved here; a save that failed is told in the exit status.
    return game.Shutdown() ? 0 : 1;
}
