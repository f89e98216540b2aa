#pragma once
// The in-game state on a real small world for the display tests: the loading screen for the world,
// then frames until the sandbox is current.
#include "ScreenTestKit.h"
#include "states/StateLoading.h"
#include "states/StateSandbox.h"
#include "states/StateSelectWorld.h"

#include <chrono>
#include <memory>
#include <string>

class SandboxScreens : public screentest::Screens
{
protected:
    // The loading screen for a small world; with `wait`, frames until the sandbox is current.
    void Enter(const std::string& name, bool wait = true, int32_t seed = 4242)
    {
        Torvane::Game& game = Torvane::Game::Instance();
        // As main does.
        game.SetSafeStateFactory([&game] { return game.Build<StateSelectWorld>(game.LoadFailure()); });
        game.SetState<StateLoading>(name, seed, false, 0);
        game.SetRunning(true);
        game.Init();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (wait && Current() == "Loading Screen" && std::chrono::steady_clock::now() < deadline)
            Frames(1);
        sandbox = game.GetState<StateSandbox>();
    }

    std::shared_ptr<StateSandbox> sandbox;
};
