// First cut of the frame loop; the full routing, overlay and shutdown order come with the engine work.
#include "Game.h"

#include "Overlay.h"
#include "Settings.h"

#include <SFML/Graphics/Sprite.hpp>

namespace Torvane
{
namespace
{
Game* instance = nullptr;
}

Game& Game::Instance()
{
    if (!instance)
        instance = new Game();
    return *instance;
}

bool Game::Exists()
{
    return instance != nullptr;
}

Game::Game() = default;
Game::~Game() = default;

void Game::Configure(const WindowConfig& config)
{
    title = config.title;
    width = config.width;
    height = config.height;
    fpsLimit = config.fpsLimit;
    vsync = config.vsync;
    fullscreen = config.fullscreen;
}

std::shared_ptr<GameState> Game::CurrentState() const
{
    return currentState;
}

sf::Vector2u Game::DisplaySize() const
{
    const Settings& s = Settings::Instance();
    if (s.Fullscreen)
        return {s.DesktopMode.width, s.DesktopMode.height};
    return {s.WindowWidth, s.WindowHeight};
}

void Game::InstallState(std::shared_ptr<GameState> state)
{
    currentState = std::move(state);
    if (!running)
        return;
    auto keep = currentState;
    std::cout << "Loaded GameState: " << keep->GetName() << std::endl;
    keep->Init();
    keep->OnResize(DisplaySize());
}

void Game::StorePending(std::shared_ptr<GameState> state)
{
    pendingState = std::move(state);
}

void Game::MarkPendingReady(const std::shared_ptr<GameState>&)
{
    pendingReady = true;
}

void Game::PollBackgroundLoad()
{
    if (!loadFuture.valid())
        return;
    if (loadFuture.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    loadFuture.get();
    std::cout << "Loaded Async GameState: " << pendingState->GetName() << std::endl;
    currentState = pendingState;
    currentState->OnResize(DisplaySize());
}

void Game::CreateRenderWindow(const WindowConfig& config)
{
    if (window.isOpen())
        window.close();
    const sf::Vector2u size = config.fullscreen
                                  ? sf::Vector2u(Settings::Instance().DesktopMode.width,
                                                 Settings::Instance().DesktopMode.height)
                                  : sf::Vector2u(Settings::Instance().WindowWidth, Settings::Instance().WindowHeight);
    std::cout << "Created Window: '" << title << "' (" << size.x << "x" << size.y << ", FPS: " << fpsLimit
              << ", Fullscreen: " << fullscreen << ", VSync: " << vsync << ")" << std::endl;
    window.create(sf::VideoMode(size.x, size.y, 32), title,
                  config.fullscreen ? sf::Style::None : sf::Style::Default);
    window.setFramerateLimit(config.fpsLimit);
    window.setVerticalSyncEnabled(Settings::Instance().VSync);
    sceneTexture.create(size.x, size.y);
}

void Game::SetFullscreen(bool on)
{
    fullscreen = on;
    Settings::Instance().Fullscreen = on;
    CreateRenderWindow({title, width, height, fpsLimit, vsync, fullscreen});
    if (currentState)
        currentState->OnResize(DisplaySize());
}

void Game::Init()
{
    Settings::Instance().Load();
    CreateRenderWindow({title, width, height, fpsLimit, vsync, fullscreen});
    Overlay::Init(window);
    if (currentState)
    {
        auto keep = currentState;
        keep->Init();
        keep->OnResize(DisplaySize());
        std::cout << "Loaded GameState: " << keep->GetName() << std::endl;
    }
}

void Game::HandleEvent(const sf::Event& event)
{
    Overlay::ProcessEvent(window, event);
    auto keep = currentState;
    switch (event.type)
    {
    case sf::Event::Closed: window.close(); break;
    case sf::Event::KeyPressed: OnKeyPressed(event.key); break;
    default: break;
    }
    if (keep && keep == currentState)
        keep->HandleEvent(event);
}

void Game::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (!window.hasFocus())
        return;
    if (key.code == sf::Keyboard::F1)
        Overlay::ToggleVisible();
    else if (key.code == sf::Keyboard::F11)
        SetFullscreen(!Settings::Instance().Fullscreen);
    if (auto keep = currentState)
        keep->OnKeyPressed(key);
}

void Game::Update()
{
    const sf::Time elapsed = frameClock.restart();
    const float dt = elapsed.asSeconds();
    Overlay::BeginFrame(window, elapsed);
    if (auto keep = currentState)
        keep->Update(dt);
    Overlay::DrawWindows(dt);
    PollBackgroundLoad();
}

void Game::Render()
{
    window.clear(sf::Color::Black);
    sceneTexture.clear(sf::Color(0, 0, 0, 255));
    if (auto keep = currentState)
        keep->Render(sceneTexture);
    sceneTexture.display();
    window.draw(sf::Sprite(sceneTexture.getTexture()));
    Overlay::Render(window);
    window.display();
}

void Game::Shutdown()
{
    std::cout << "Shutting down." << std::endl;
    if (loadFuture.valid())
    {
        std::cout << "Waiting for Async GameState to finish..." << std::endl;
        loadFuture.wait();
    }
    loadFuture = {};
    pendingState.reset();
    currentState.reset();
    Settings::Instance().Save();
    Settings::Destroy();
    Overlay::DestroyRegistry();
    Overlay::Shutdown();
    delete instance;
    instance = nullptr;
}
} // namespace Torvane
