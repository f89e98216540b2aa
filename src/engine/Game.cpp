#include "Game.h"

#include "FrameInput.h"
#include "MemoryRelease.h"

#include "CurrentMusic.h"
#include "DisplayLoss.h"
#include "ImageCursor.h"
#include "Localization.h"
#include "Mp3Reader.h"
#include "Overlay.h"
#include "QuitSignals.h"
#include "ResourceManager.h"
#include "Settings.h"
#include "SoundPlayer.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Torvane
{
namespace
{
Game* instance = nullptr;

// A log line that could not be written (the output went to a program that has ended, a full
// disk) leaves its stream failed, and a failed stream drops every later line unwritten: each is
// tried again.
void KeepLogWriting()
{
    if (!std::cout) std::cout.clear();
    if (!std::cerr) std::cerr.clear();
}
} // namespace

Game& Game::Instance()
{
    if (!instance) instance = new Game();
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

WindowConfig Game::CurrentConfig() const
{
    return {title, width, height, fpsLimit, vsync, fullscreen};
}

std::shared_ptr<GameState> Game::CurrentState() const
{
    std::lock_guard lock(stateMutex);
    return currentState;
}

std::shared_ptr<GameState> Game::PendingState() const
{
    std::lock_guard lock(stateMutex);
    return pendingState;
}

bool Game::HasFocus() const
{
    return focusQuery ? focusQuery() : window.hasFocus();
}

sf::Vector2u Game::DisplaySize() const
{
    const Settings& s = Settings::Instance();
    if (s.Fullscreen) return {s.DesktopMode.width, s.DesktopMode.height};
    return {s.WindowWidth, s.WindowHeight};
}

Context Game::GetContext()
{
    return Context{window, ResourceManager::Instance(), SoundPlayer::Instance(), Settings::Instance(), *this};
}

void Game::ApplyRequestedSwitch()
{
    // A state may ask for another switch in its own Init: that one is applied too, in turn.
    while (requestedSwitch)
    {
        const StateFactory make = std::exchange(requestedSwitch, nullptr);
        ReleasePending();
        InstallState(make());
    }
}

void Game::SetCurrent(std::shared_ptr<GameState> state)
{
    std::shared_ptr<GameState> previous;
    {
        std::lock_guard lock(stateMutex);
        previous = std::exchange(currentState, std::move(state));
        ++stateGeneration;
    }
    // Destroyed here, outside the lock, when the Game held the last reference: a state that
    // saves in its destructor may look the current state up.
    const bool released = previous != nullptr;
    previous.reset();
    // A world left behind frees hundreds of megabytes at once: give them back to the system.
    if (released) ReleaseScreenMemory();
}

void Game::ReleasePending()
{
    std::shared_ptr<GameState> previous;
    {
        std::lock_guard lock(stateMutex);
        previous = std::move(pendingState);
    }
    const bool released = previous.use_count() == 1;
    previous.reset();
    if (released) ReleaseScreenMemory();
}

void Game::ReleaseScreenMemory()
{
    if (ResourceManager::Exists()) ResourceManager::Instance().ReleaseClosedScope();
    // Handing the freed pages back walks the whole heap (milliseconds), and the switch is where
    // the player waits: it is done a few frames on, once. By then the graphics driver has let go
    // of the deleted textures too, which it does only once the frames that drew them are done.
    framesToLateTrim = kLateTrimFrames;
}

void Game::StorePending(std::shared_ptr<GameState> state)
{
    std::shared_ptr<GameState> previous;
    {
        std::lock_guard lock(stateMutex);
        previous = std::exchange(pendingState, std::move(state));
    }
}

void Game::InstallState(std::shared_ptr<GameState> state)
{
    SetCurrent(std::move(state));
    if (!running || !currentState) return;
    std::cout << "Loaded GameState: " << currentState->GetName() << std::endl;
    const uint64_t generation = stateGeneration;
    GameState* installed = currentState.get();
    installed->Init();
    // A state that switched away in its own Init is gone; the new one was sized already.
    if (generation == stateGeneration && !requestedSwitch) installed->OnResize(DisplaySize());
    ApplyRequestedSwitch();
}

void Game::RunPendingInit()
{
    // The task keeps its own reference: the main thread may release the pending slot meanwhile.
    const std::shared_ptr<GameState> state = PendingState();
    if (!state) return;
    std::cout << "Loading GameState Async: " << state->GetName() << std::endl;
    state->Init();
}

void Game::PollBackgroundLoad()
{
    if (!loadFuture.valid()) return;
    const std::future_status status = loadFuture.wait_for(std::chrono::seconds(0));
    lastLoadStatus = static_cast<uint32_t>(status);
    if (status != std::future_status::ready) return;

    std::string failure;
    try
    {
        loadFuture.get(); // also empties the future
    }
    catch (const std::exception& e)
    {
        failure = e.what();
    }
    catch (...)
    {
        failure = "unknown error";
    }
    std::shared_ptr<GameState> loaded = PendingState();
    if (failure.empty() && !loaded) failure = "no GameState was built";
    loadFailure = failure;
    if (!failure.empty())
    {
        std::cout << "Failed to load Async GameState: " << failure << std::endl;
        // A half-built state is dropped, never shown.
        loaded.reset();
        ReleasePending();
        FallBackToSafeState();
        return;
    }

    std::cout << "Loaded Async GameState: " << loaded->GetName() << std::endl;
    // The pending slot keeps its reference until the next switch releases it.
    SetCurrent(loaded);
    loaded->OnResize(DisplaySize());
}

void Game::FallBackToSafeState()
{
    if (!safeStateFactory) return;
    if (auto safe = safeStateFactory()) InstallState(std::move(safe));
}

void Game::CreateRenderWindow(const WindowConfig& config)
{
    // A cursor sent to the old window reaches the server before the window goes.
    if (window.isOpen() && !DisplayLoss::Lost()) ImageCursor::Settle();
    if (window.isOpen()) window.close();
    const Settings& s = Settings::Instance();
    // The config's own size is not used: the desktop when fullscreen, else the settings' size.
    const sf::Vector2u size = config.fullscreen ? sf::Vector2u(s.DesktopMode.width, s.DesktopMode.height)
                                                : sf::Vector2u(s.WindowWidth, s.WindowHeight);
    std::cout << "Created Window: '" << title << "' (" << size.x << "x" << size.y << ", FPS: " << fpsLimit
              << ", Fullscreen: " << fullscreen << ", VSync: " << vsync << ")" << std::endl;
    // Fullscreen is a borderless window covering the desktop, never an exclusive video mode.
    window.create(sf::VideoMode(size.x, size.y, 32), title,
                  config.fullscreen ? sf::Style::None : sf::Style::Default);
    // The window's connection, shared by everything SFML draws and reads, must not end the
    // program when the display goes away.
    if (window.setActive(true)) DisplayLoss::WatchCurrentContext();
    // The game's other connections open now, while the server answers, so that each is known
    // to DisplayLoss before a server that stops answering could keep one from opening.
    if (!DisplayLoss::Lost())
    {
        FrameInput::Connect();
        ImageCursor::Connect();
    }
    window.setFramerateLimit(config.fpsLimit);
    appliedFpsLimit = config.fpsLimit;
    window.setVerticalSyncEnabled(s.VSync);
    sceneTexture.create(size.x, size.y);
    sceneGeneration.reset();

    // The icon is optional: a missing or unreadable one leaves the system's default.
    const std::filesystem::path iconPath = "Assets/icon.png";
    std::error_code ec;
    if (std::filesystem::exists(iconPath, ec))
    {
        sf::Image icon;
        if (icon.loadFromFile(iconPath.string()))
            window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
    }
}

void Game::SetFramerateLimit(uint32_t limit)
{
    fpsLimit = limit;
    Settings::Instance().FPSLimit = limit;
    window.setFramerateLimit(limit);
    appliedFpsLimit = limit;
}

void Game::SetFullscreen(bool on)
{
    fullscreen = on;
    Settings::Instance().Fullscreen = on;
    vsync = Settings::Instance().VSync;
    CreateRenderWindow(CurrentConfig());
    if (currentState) currentState->OnResize(DisplaySize());
}

void Game::Init()
{
    // The game's music is MP3, which SFML does not read by itself.
    RegisterMp3Reader();
    Settings& settings = Settings::Instance();
    settings.Load();
    Localization::Instance().Load(settings.Language);
    fullscreen = settings.Fullscreen;
    vsync = settings.VSync;
    fpsLimit = settings.FPSLimit;
    CreateRenderWindow(CurrentConfig());
    Overlay::Init(window);

    if (currentState)
    {
        const uint64_t generation = stateGeneration;
        GameState* state = currentState.get();
        state->Init();
        if (generation == stateGeneration)
        {
            if (!requestedSwitch) state->OnResize(DisplaySize());
            std::cout << "Loaded GameState: " << state->GetName() << std::endl;
        }
        ApplyRequestedSwitch();
    }
    // The first frame's step starts now, not when the Game was made: start-up is not game time.
    frameClock.restart();
}

void Game::HandleEvent(const sf::Event& event)
{
    Overlay::ProcessEvent(window, event);
    // Keys and text typed into a field of the developer overlay are the overlay's alone: the
    // state must not also take them as commands.
    const bool overlayKeeps = Overlay::KeepsEvent(event, Overlay::WantsKeyboard());
    // A handler that asks for a switch ends this event's dispatch: the new state never sees the
    // event that created it (the click on "Play" is not a click in the next screen). The switch
    // is applied once the dispatch has returned.
    const uint64_t generation = stateGeneration;
    switch (event.type)
    {
    case sf::Event::Closed:
        window.close();
        break;
    case sf::Event::Resized:
    {
        // A window is not let shrink below the smallest size the screens are laid out for: it is
        // given that size back, and everything is laid out for it.
        Settings& settings = Settings::Instance();
        unsigned w = event.size.width;
        unsigned h = event.size.height;
        if (!settings.Fullscreen && (w < Settings::MinWindowWidth || h < Settings::MinWindowHeight))
        {
            w = std::max(w, Settings::MinWindowWidth);
            h = std::max(h, Settings::MinWindowHeight);
            window.setSize({w, h});
        }
        window.setView(sf::View(sf::FloatRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h))));
        sceneTexture.create(w, h);
        sceneGeneration.reset();
        settings.WindowWidth = w;
        settings.WindowHeight = h;
        if (currentState) currentState->OnResize(DisplaySize());
        break;
    }
    case sf::Event::KeyPressed:
        OnKeyPressed(event.key);
        break;
    case sf::Event::MouseButtonPressed:
        // A click released before the next frame still counts as held during it.
        if (HasFocus()) FrameInput::NoteButtonPress(event.mouseButton.button);
        if (HasFocus() && currentState) currentState->OnMouseButtonPressed(event.mouseButton);
        break;
    case sf::Event::JoystickButtonPressed:
        if (currentState && HasFocus()) currentState->OnJoystickButtonPressed(event.joystickButton);
        break;
    case sf::Event::JoystickMoved:
        if (currentState && HasFocus()) currentState->OnJoystickMoved(event.joystickMove);
        break;
    default:
        break;
    }
    if (generation == stateGeneration && !requestedSwitch && !overlayKeeps && currentState)
        currentState->HandleEvent(event);
    ApplyRequestedSwitch();
}

void Game::PollEvents()
{
    if (heldPress)
    {
        const sf::Event press = *heldPress;
        heldPress.reset();
        if (!Offer(press)) return;
    }
    sf::Event event;
    while (window.isOpen() && window.pollEvent(event))
        if (!Offer(event)) return;
}

bool Game::Offer(const sf::Event& event)
{
    const bool keyKnown = (event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased) &&
                          event.key.code >= 0 && event.key.code < sf::Keyboard::KeyCount;
    const bool repeat = keyKnown && event.type == sf::Event::KeyPressed && keysDown[static_cast<size_t>(event.key.code)];
    const bool press = (event.type == sf::Event::MouseButtonPressed || event.type == sf::Event::KeyPressed) && !repeat;
    if (press && (inputSinceUpdate || updatedGeneration != stateGeneration))
    {
        heldPress = event;
        if (event.type == sf::Event::MouseButtonPressed)
            FrameInput::NotePressAt({event.mouseButton.x, event.mouseButton.y});
        return false;
    }
    // A move, a key or anything else may change what is under the pointer.
    inputSinceUpdate = true;
    if (keyKnown) keysDown[static_cast<size_t>(event.key.code)] = event.type == sf::Event::KeyPressed;
    // Keys let go while the window had no focus send no release.
    if (event.type == sf::Event::LostFocus) keysDown.fill(false);
    handlingRepeat = repeat;
    HandleEvent(event);
    handlingRepeat = false;
    return true;
}

void Game::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (!HasFocus()) return;
    const uint64_t generation = stateGeneration;
    // F1 and F11 work even while the overlay has the keyboard; the state gets no key then.
    const bool overlayKeeps = Overlay::WantsKeyboard();
    if (key.code == sf::Keyboard::F1)
        Overlay::ToggleVisible();
    else if (key.code == sf::Keyboard::F11)
        SetFullscreen(!Settings::Instance().Fullscreen);
    if (generation != stateGeneration || requestedSwitch || overlayKeeps) return;
    // A tap released before the next frame still counts as held during it (a repeat is no tap).
    if (!handlingRepeat) FrameInput::NoteKeyPress(key.code);
    if (currentState) currentState->OnKeyPressed(key);
}

void Game::Update()
{
    KeepLogWriting();
    const sf::Time measured = frameClock.restart();
    const sf::Time elapsed = fixedFrameTime > 0.f ? sf::seconds(fixedFrameTime) : measured;
    const float dt = elapsed.asSeconds();
    // The keyboard and mouse are asked once per frame, from here to the end of the drawing.
    FrameInput::BeginFrame();
    Overlay::BeginFrame(window, elapsed);
    const uint64_t updating = stateGeneration;
    if (currentState) currentState->Update(dt);
    ApplyRequestedSwitch();
    Overlay::DrawWindows(dt);
    ApplyRequestedSwitch();
    SoundPlayer::Instance().Update(dt);
    PollBackgroundLoad();
    // The state updated here has seen the pointer where it is now; one installed since (by its
    // own switch or by the load just above) has not.
    if (currentState) updatedGeneration = updating;
    inputSinceUpdate = false;
}

void Game::Render()
{
    // What warm-ups read in the background becomes textures here, between frames.
    if (ResourceManager::Exists()) ResourceManager::Instance().ShowReadAhead();
    if (currentState && currentState->DrawsWholeScene() && currentState->HasNewPicture())
    {
        // A state that paints the whole window anew every frame draws straight into it: through
        // the scene texture it would cost a full-window copy and, under software rendering, one
        // more hand-over of the frame to the renderer's threads. The texture is then stale.
        currentState->Render(window);
        sceneGeneration.reset();
    }
    else
    {
        // A state whose picture has not changed since it was drawn is shown again from the scene
        // texture: under software rendering every full-window layer drawn costs milliseconds.
        if (sceneGeneration != stateGeneration || !currentState || currentState->HasNewPicture())
        {
            if (!currentState || !currentState->DrawsWholeScene()) sceneTexture.clear(sf::Color(0, 0, 0, 255));
            if (currentState) currentState->Render(sceneTexture);
            // After the state has drawn: this is what makes the texture hold the frame.
            sceneTexture.display();
            sceneGeneration = stateGeneration;
        }
        // The scene covers the whole window and is opaque (it starts opaque and every blend keeps
        // it so): it is copied over whatever the window held, which needs no clearing first.
        window.draw(sf::Sprite(sceneTexture.getTexture()), sf::RenderStates(sf::BlendNone));
    }
    Overlay::Render(window);
    FrameInput::EndFrame();
    window.display();
    if (framesToLateTrim > 0 && --framesToLateTrim == 0)
    {
        ReturnFreedMemory();
        // Told for whoever watches the game's memory: from here on the screen left is given back.
        std::cout << "Returned freed memory to the system." << std::endl;
    }
}

bool Game::Shutdown()
{
    // A display lost from now on must not cut the save short: the game is ending already.
    DisplayLoss::Ending();
    KeepLogWriting();
    std::cout << "Shutting down." << std::endl;
    bool loadGivenUp = false;
    if (loadFuture.valid())
    {
        std::cout << "Waiting for Async GameState to finish..." << std::endl;
        loadGivenUp = !WaitForLoad();
        if (loadGivenUp)
        {
            std::cout << "The load cannot end without the display: what it loads stays as last saved."
                      << std::endl;
        }
        else
        {
            try
            {
                loadFuture.get();
            }
            catch (const std::exception& e)
            {
                std::cout << "Failed to load Async GameState: " << e.what() << std::endl;
            }
            catch (...)
            {
                std::cout << "Failed to load Async GameState: unknown error" << std::endl;
            }
        }
    }
    // A load given up is still running: letting go of its future would wait for it.
    if (!loadGivenUp) loadFuture = {};
    requestedSwitch = nullptr;

    // The states go first, while every service still exists: a state that saves on its way
    // out must find the real settings, cache and music, not fresh empty ones. A load that
    // finished (above, or before) has its state in the pending slot, which may also be the
    // current one: each state saves once. The state of a load given up is its task's still.
    bool saved = true;
    {
        // Held only while they save: each state must still go when its slot is released below.
        const std::shared_ptr<GameState> current = CurrentState();
        const std::shared_ptr<GameState> pending = loadGivenUp ? nullptr : PendingState();
        if (current) saved = current->SaveBeforeExit() && saved;
        if (pending && pending != current) saved = pending->SaveBeforeExit() && saved;
    }
    if (!saved) std::cout << "The game ends without everything saved." << std::endl;
    // The display may also have gone while the states saved (a log-out ends the session as it
    // sends SIGTERM): from here on only what needs no display is done.
    if (DisplayLoss::Lost()) EndWithoutDisplay(saved);
    ReleasePending();
    SetCurrent(nullptr);

    SoundPlayer::Destroy();
    CurrentMusic::Destroy();
    ResourceManager::Destroy();
    if (Settings::Exists())
    {
        Settings::Instance().Save();
        Settings::Destroy();
    }
    Overlay::DestroyRegistry();
    Overlay::Shutdown();
    // Another game may have the saves from now on.
    if (savesLock) savesLock->Release();

    delete instance;
    instance = nullptr;
    return saved;
}

bool Game::WaitForLoad()
{
    std::chrono::steady_clock::time_point lostAt{};
    while (loadFuture.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
    {
        if (!DisplayLoss::Lost()) continue;
        const auto now = std::chrono::steady_clock::now();
        if (lostAt == std::chrono::steady_clock::time_point{})
            lostAt = now;
        else if (now - lostAt >= loadWaitWithoutDisplay)
            return false;
    }
    return true;
}

void Game::EndWithoutDisplay(bool saved)
{
    // The window, the scene texture, the states' and the services' textures and the contexts
    // they were made in belong to the lost server: destroying any of them would call it. They are
    // left to the end of the process, which comes now, without a destructor run.
    if (Settings::Exists()) Settings::Instance().Save();
    if (savesLock) savesLock->Release();
    std::cout << "Ended without the display." << std::endl;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(saved ? 0 : 1);
}

bool Game::EndIfAsked()
{
    KeepLogWriting();
    if (DisplayLoss::Lost())
    {
        DisplayLoss::Ending();
        if (DisplayLoss::LetGone())
            std::cout << "The display does not answer: saving and shutting down without it." << std::endl;
        else
            std::cout << "Lost the display: saving and shutting down." << std::endl;
        return true;
    }
    const int signal = QuitSignals::Requested();
    if (signal == 0 || !window.isOpen()) return false;
    std::cout << "Asked to end by signal " << signal << ": saving and shutting down." << std::endl;
    window.close();
    return true;
}

void Game::SetSavesLock(std::filesystem::path file)
{
    savesLock = std::make_unique<FileLock>(std::move(file));
    savesLockProblemLogged = false;
}

bool Game::ClaimSaves()
{
    if (!savesLock) return true;
    const bool wasHeld = savesLock->Held();
    switch (savesLock->Acquire())
    {
    case FileLock::State::Held:
        if (!wasHeld) std::cout << "Holding the saves: " << savesLock->File().string() << std::endl;
        return true;
    case FileLock::State::InUse:
        std::cout << "The saves are in use by another game (" << savesLock->File().string()
                  << " is locked): nothing in them is changed." << std::endl;
        return false;
    case FileLock::State::Free:
    case FileLock::State::Unavailable:
        break;
    }
    // Without locks at all the game is as it always was, rather than shut out of its own saves.
    if (!savesLockProblemLogged)
        std::cout << "The saves cannot be locked (" << savesLock->Problem()
                  << "); another game could open them at the same time." << std::endl;
    savesLockProblemLogged = true;
    return true;
}
} // namespace Torvane
