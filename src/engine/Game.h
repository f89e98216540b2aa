#pragma once
// The application object: one window, one off-screen scene texture, the frame clock, the window
// configuration and the current and pending game states.
#include "GameState.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>

#include <cstdint>
#include <future>
#include <iostream>
#include <memory>
#include <string>

namespace Torvane
{
struct WindowConfig
{
    std::string title;
    uint32_t width = 1280;
    uint32_t height = 720;
    uint32_t fpsLimit = 60;
    bool vsync = false;
    bool fullscreen = false;
};

class Game
{
public:
    static Game& Instance();
    static bool Exists();

    virtual ~Game();

    virtual void Init();
    virtual void HandleEvent(const sf::Event& event);
    virtual void OnKeyPressed(const sf::Event::KeyEvent& key);
    virtual void Update();
    virtual void Render();
    virtual void Shutdown();

    void CreateRenderWindow(const WindowConfig& config);
    void SetFullscreen(bool on);

    // Immediate switch. Before the game runs it only installs the state.
    template <class T, class... Args> void SetState(Args&&... args)
    {
        pendingState.reset();
        auto state = std::make_shared<T>(std::forward<Args>(args)...);
        InstallState(std::move(state));
    }

    // Builds a T on a background task while the current state keeps running; the new state
    // becomes current in the first frame after its Init has finished.
    template <class T, class... Args> void SetStateAsync(Args&... args)
    {
        if (loadFuture.valid())
        {
            std::cout << "A GameState is already loading, ignoring the request." << std::endl;
            return;
        }
        loadFuture = std::async(std::launch::async, [this, &args...] {
            std::shared_ptr<GameState> state = std::make_shared<T>(args...);
            StorePending(state);
            std::cout << "Loading GameState Async: " << state->GetName() << std::endl;
            state->Init();
            MarkPendingReady(state);
        });
    }

    // The current state as a T, or empty when there is none or it is not a T.
    template <class T> std::shared_ptr<T> GetState() const
    {
        return std::dynamic_pointer_cast<T>(CurrentState());
    }

    std::shared_ptr<GameState> CurrentState() const;
    bool IsLoading() const { return loadFuture.valid(); }

    // Desktop size when fullscreen, else the settings' window size; computed afresh.
    sf::Vector2u DisplaySize() const;

    sf::RenderWindow& GetWindow() { return window; }
    sf::RenderTexture& GetSceneTexture() { return sceneTexture; }
    bool IsRunning() const { return running; }
    void SetRunning(bool on) { running = on; }
    void Configure(const WindowConfig& config);

protected:
    Game();

    void InstallState(std::shared_ptr<GameState> state);
    void StorePending(std::shared_ptr<GameState> state);
    void MarkPendingReady(const std::shared_ptr<GameState>& state);
    void PollBackgroundLoad();

    sf::RenderWindow window;
    sf::RenderTexture sceneTexture;
    sf::Clock frameClock;
    std::string title = "Torvane Engine";
    uint32_t width = 1280;
    uint32_t height = 720;
    uint32_t fpsLimit = 60;
    bool vsync = false;
    bool fullscreen = false;
    bool running = false;

    std::shared_ptr<GameState> currentState;
    std::shared_ptr<GameState> pendingState;
    std::future<void> loadFuture;
    uint32_t lastLoadStatus = 0;
    bool pendingReady = false;
};
} // namespace Torvane
