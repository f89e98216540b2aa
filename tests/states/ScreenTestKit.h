#pragma once
// A running game at 1280 x 720 for the screens' display tests: focus always granted, helpers for
// frames, presses, keys and typing, and a background load that can be held so that no world is
// ever built.
#include "engine/FrameInput.h"
#include "engine/Game.h"
#include "engine/GameState.h"
#include "engine/Settings.h"
#include "support/TestSupport.h"

#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace screentest
{
using testsupport::Gate;

inline Gate& LoadGate()
{
    static Gate gate;
    return gate;
}

// A load that waits at the gate: while it runs, the Game refuses to start another, so a
// loading screen opened meanwhile builds no world.
class HeldLoad : public Torvane::GameState
{
public:
    HeldLoad() : GameState("Held Load") {}
    void Init() override { LoadGate().Wait(); }
};

// Links every folder of the generated asset tree into a fresh "Assets/" of the working folder,
// so that a test can add files of its own beside them. A generated tutorial world is left out:
// the tests bring their own, and must never write into the build's tree.
inline void MakeAssetsFolder()
{
    namespace fs = std::filesystem;
    fs::create_directories("Assets");
    for (const auto& entry : fs::directory_iterator(testsupport::AssetsDir()))
        if (entry.path().filename() != "TutorialWorld")
            fs::create_symlink(entry.path(), fs::path("Assets") / entry.path().filename());
}

class Screens : public ::testing::Test
{
protected:
    explicit Screens(bool linkAssets = true) : dir(linkAssets) {}

    void SetUp() override
    {
        if (Torvane::Game::Exists()) Torvane::Game::Instance().Shutdown();
        Torvane::Settings::Destroy();
        LoadGate().Close();
        Torvane::Settings& s = Torvane::Settings::Instance();
        s.WindowWidth = 1280;
        s.WindowHeight = 720;
        Torvane::WindowConfig config;
        config.title = "Cindrake";
        Torvane::Game::Instance().Configure(config);
        Torvane::Game::Instance().SetFocusQuery([] { return true; });
        // Every frame is a sixtieth of a second, however long the machine takes to run it.
        Torvane::Game::Instance().FixFrameTime(1.f / 60.f);
    }

    void TearDown() override
    {
        LoadGate().Open();
        if (Torvane::Game::Exists()) Torvane::Game::Instance().Shutdown();
    }

    // main's start with T as the first screen, then a few frames.
    template <class T> void Start(int frames = 3)
    {
        Torvane::Game& game = Torvane::Game::Instance();
        game.SetState<T>();
        game.SetRunning(true);
        game.Init();
        Frames(frames);
    }

    // Starts a load that holds until the end of the test.
    void HoldLoading() { Torvane::Game::Instance().SetStateAsync<HeldLoad>(); }

    void Frames(int count)
    {
        Torvane::Game& game = Torvane::Game::Instance();
        for (int i = 0; i < count; ++i)
        {
            sf::Event event;
            while (game.GetWindow().pollEvent(event))
            {
            }
            game.Update();
            if (drawFrames)
                game.Render();
            else
                Torvane::FrameInput::EndFrame(); // as the drawing ends a frame
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void Key(sf::Keyboard::Key code)
    {
        sf::Event event;
        event.type = sf::Event::KeyPressed;
        event.key = {code, false, false, false, false};
        Torvane::Game::Instance().HandleEvent(event);
    }

    void Type(const std::string& text)
    {
        for (char c : text)
        {
            sf::Event event;
            event.type = sf::Event::TextEntered;
            event.text.unicode = static_cast<unsigned char>(c);
            Torvane::Game::Instance().HandleEvent(event);
        }
    }

    // A mouse press. The screens act on the hover flags of their buttons, which the tests set
    // themselves: the pointer is shared by every test running on the same display, so a test
    // never relies on where it is.
    void Press(sf::Vector2i at = {0, 0}, sf::Mouse::Button button = sf::Mouse::Left)
    {
        sf::Event event;
        event.type = sf::Event::MouseButtonPressed;
        event.mouseButton = {button, at.x, at.y};
        Torvane::Game::Instance().HandleEvent(event);
    }

    std::string Current() const
    {
        const auto state = Torvane::Game::Instance().CurrentState();
        return state ? state->GetName() : "";
    }

    testsupport::TempWorkDir dir;
    testsupport::CaptureOutput capture;
    // Frames update the game and draw it into its window; a test that draws the frames it checks
    // itself may leave the window undrawn (a large one costs much to draw without a graphics card).
    bool drawFrames = true;
};
} // namespace screentest
