#pragma once
// The application object: one window, one off-screen scene texture, the frame clock, the window
// configuration and the current and pending game states.
//
// Everything runs on the main thread except the one background load started by SetStateAsync.
// Screens ask for a change with RequestSwitch: the Game applies it once the event dispatch or the
// update that asked for it has returned, so no screen is destroyed under its own handler.
// The loading task may ask GetState while the main thread runs the loading screen, so the two
// state slots are guarded; the load's future is what tells the main thread the new state is
// ready.
#include "Context.h"
#include "FileLock.h"
#include "GameState.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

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
    using StateFactory = std::function<std::shared_ptr<GameState>()>;
    using FocusQuery = std::function<bool()>;

    static Game& Instance();
    static bool Exists();

    virtual ~Game();

    virtual void Init();
    virtual void HandleEvent(const sf::Event& event);
    // Hands the window's waiting events to HandleEvent, in order. A click or a key (a shift-click
    // on a slot) is judged against what the screen showed under the pointer at its last update:
    // a press that comes after other events (a move, a key that opens a panel) or after the
    // screen changed waits for the next frame, with every event behind it, so that a quick move
    // then press is not lost however slow the frames are.
    void PollEvents();
    // One event of PollEvents: handled now (true), or held for the next frame (false).
    bool Offer(const sf::Event& event);
    virtual void OnKeyPressed(const sf::Event::KeyEvent& key);
    virtual void Update();
    virtual void Render();
    // Between two frames: when the system asked the game to end (QuitSignals), closes the window
    // as its close button does, so that the loop ends and Shutdown saves what is played. When
    // the display was lost (DisplayLoss), the window is left alone: closing it would call the
    // lost server. True when the game is to end.
    bool EndIfAsked();
    // Ends the game: waits for a running load, has each state still held save what it holds
    // (SaveBeforeExit) and releases it while every service still exists, deletes the services,
    // lets go of the saves' lock, then deletes the Game itself. False when a state could not
    // save everything.
    // Once the display is lost it does not return: after the states' save it writes the
    // settings, lets go of the lock and ends the process at once with 0 (1 when a state could
    // not save everything), destroying nothing that was made with the window. A load still
    // running is then waited for only so long (SetLoadWaitWithoutDisplay): it may never end.
    virtual bool Shutdown();
    // How long Shutdown waits, once the display is lost, for a load that has not ended. Xlib never
    // answers a thread that was waiting on the lost server together with another one, and a
    // world being loaded has nothing played in it yet: given up, it stays as its last save left it.
    void SetLoadWaitWithoutDisplay(std::chrono::milliseconds wait) { loadWaitWithoutDisplay = wait; }

    // The lock that keeps a second game out of this one's saves: `file` is taken by ClaimSaves.
    // Without one (tests that build a Game of their own) the saves are always this game's.
    void SetSavesLock(std::filesystem::path file);
    // Whether this game may read and write its saves: it holds their lock (taken now when it
    // is free; once held it is kept until the game ends). False while another game holds it:
    // nothing of the saves may then be written, swept or recovered, and the screens say so. A
    // lock that cannot be used at all (a file system without locks) is logged once and the
    // saves stay usable, as they were before there was a lock. Called on the main thread, or by
    // a state's Init on the loading task (the loading screen never calls it meanwhile).
    bool ClaimSaves();

    void CreateRenderWindow(const WindowConfig& config);
    void SetFullscreen(bool on);
    // Limits the frame rate (0: no limit); kept so that a re-created window gets it again.
    void SetFramerateLimit(uint32_t limit);
    // The limit the window was last given.
    uint32_t AppliedFramerateLimit() const { return appliedFpsLimit; }

    // The services handed to every screen the Game builds.
    Context GetContext();

    // Builds a T, handing it the context first when its constructor takes one.
    template <class T, class... Args> static std::shared_ptr<T> Make(const Context& context, Args&&... args)
    {
        if constexpr (std::is_constructible_v<T, const Context&, Args&&...>)
            return std::make_shared<T>(context, std::forward<Args>(args)...);
        else
            return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // Builds a T as Make does, looking the services up only when T takes them.
    template <class T, class... Args> std::shared_ptr<T> Build(Args&&... args)
    {
        if constexpr (std::is_constructible_v<T, const Context&, Args&&...>)
            return std::make_shared<T>(GetContext(), std::forward<Args>(args)...);
        else
            return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // Immediate switch, for main and the engine itself: the previous state is destroyed before
    // the new one's Init. Before the game runs it only installs the state. Screens use
    // RequestSwitch instead.
    template <class T, class... Args> void SetState(Args&&... args)
    {
        requestedSwitch = nullptr; // the switch made here is the newer decision
        ReleasePending();
        InstallState(Build<T>(std::forward<Args>(args)...));
    }

    // Records a switch to a T built from copies of the arguments. It is applied when the event
    // dispatch, the update or the Init that asked for it returns; until then the asking screen
    // stays current and whole, and the event being dispatched goes no further. A later request
    // made before that replaces an earlier one.
    template <class T, class... Args> void RequestSwitch(Args&&... args)
    {
        requestedSwitch = [this, ... copies = std::forward<Args>(args)]() -> std::shared_ptr<GameState>
        { return Build<T>(copies...); };
    }
    bool HasRequestedSwitch() const { return static_cast<bool>(requestedSwitch); }

    // Builds a T on a background task while the current state keeps running; the new state
    // becomes current at the end of the first Update that finds the task finished. The
    // arguments are read by reference on the task, so they must outlive it (the loading screen
    // passes its own members and stays current until then). Only one load runs at a time.
    template <class T, class... Args> void SetStateAsync(Args&... args)
    {
        if (loadFuture.valid())
        {
            std::cout << "A GameState is already loading, request ignored." << std::endl;
            return;
        }
        // The services are looked up here, on the main thread, not on the task.
        loadFuture = std::async(std::launch::async,
                                [this, context = GetContext(), &args...]
                                {
                                    StorePending(Make<T>(context, args...));
                                    RunPendingInit();
                                });
    }
    // The screens' name for the background switch: nothing is destroyed until the Update that
    // finds the task finished.
    template <class T, class... Args> void RequestSwitchAsync(Args&... args) { SetStateAsync<T>(args...); }

    // The current state as a T, or empty when there is none or it is not a T. Callable from the
    // loading task.
    template <class T> std::shared_ptr<T> GetState() const
    {
        return std::dynamic_pointer_cast<T>(CurrentState());
    }

    std::shared_ptr<GameState> CurrentState() const;
    std::shared_ptr<GameState> PendingState() const;
    // True while a background load runs or has finished without being taken over yet.
    bool IsLoading() const { return loadFuture.valid(); }

    // The screen to fall back on when a background load fails (set by main).
    void SetSafeStateFactory(StateFactory factory) { safeStateFactory = std::move(factory); }
    // Why the last background load failed (the exception's text), for the safe screen to show;
    // empty once a load succeeds.
    const std::string& LoadFailure() const { return loadFailure; }
    // Replaces the window's focus test (tests drive events without a window manager).
    void SetFocusQuery(FocusQuery query) { focusQuery = std::move(query); }
    bool HasFocus() const;

    // Desktop size when fullscreen, else the settings' window size; computed afresh.
    sf::Vector2u DisplaySize() const;

    sf::RenderWindow& GetWindow() { return window; }
    // Restarted at the start of every Update: its elapsed time is how long the frame has run.
    const sf::Clock& FrameClock() const { return frameClock; }
    // Makes every frame last `seconds` instead of what the clock measured (0: the clock again).
    // Tests drive the game in fixed steps with it, so what they see does not hang on how fast
    // the machine happens to be.
    void FixFrameTime(float seconds) { fixedFrameTime = seconds; }
    sf::RenderTexture& GetSceneTexture() { return sceneTexture; }
    const std::string& GetTitle() const { return title; }
    bool IsRunning() const { return running; }
    void SetRunning(bool on) { running = on; }
    void Configure(const WindowConfig& config);

protected:
    Game();

    void ReleasePending();
    // The end of Shutdown once the display is lost: files only, then the process ends.
    [[noreturn]] void EndWithoutDisplay(bool saved);
    // Waits for the background load to end; false when it was given up (see
    // SetLoadWaitWithoutDisplay).
    bool WaitForLoad();
    std::chrono::milliseconds loadWaitWithoutDisplay{15000};
    // After a screen is destroyed: drops the textures of its closed scope, returns freed memory.
    void ReleaseScreenMemory();
    // Frames left before the memory freed by a released screen is handed back.
    static constexpr int kLateTrimFrames = 10;
    int framesToLateTrim = 0;
    void InstallState(std::shared_ptr<GameState> state);
    void StorePending(std::shared_ptr<GameState> state);
    void RunPendingInit();
    void PollBackgroundLoad();
    void FallBackToSafeState();
    // Installs the requested switch, and any that the new state requests in its own Init.
    void ApplyRequestedSwitch();
    void SetCurrent(std::shared_ptr<GameState> state);
    WindowConfig CurrentConfig() const;

    // Declared before the states, so that it outlives them: a state saves as it goes.
    std::unique_ptr<FileLock> savesLock;
    bool savesLockProblemLogged = false;

    sf::RenderWindow window;
    sf::RenderTexture sceneTexture;
    // The state generation whose picture the scene texture holds; none once the texture is made
    // again (a new window size), when it holds nothing.
    std::optional<uint64_t> sceneGeneration;
    sf::Clock frameClock;
    float fixedFrameTime = 0.f;
    std::string title = "Torvane Engine";
    uint32_t width = 1280;
    uint32_t height = 720;
    uint32_t fpsLimit = 60;
    bool vsync = false;
    bool fullscreen = false;
    bool running = false;
    uint32_t appliedFpsLimit = 0;

    // Guards the two state slots against the loading task. The main thread, the only writer,
    // reads them without it. Declared before the slots and the future so that it outlives a
    // task still finishing while the Game is destroyed.
    mutable std::mutex stateMutex;
    std::shared_ptr<GameState> currentState;
    std::shared_ptr<GameState> pendingState;
    std::future<void> loadFuture;
    uint32_t lastLoadStatus = 0;
    std::string loadFailure;

    // Bumped on every switch, so that event dispatch can tell a handler switched the state.
    uint64_t stateGeneration = 0;
    // What the last update saw: the state it updated, and whether any event came since.
    uint64_t updatedGeneration = UINT64_MAX;
    bool inputSinceUpdate = false;
    std::optional<sf::Event> heldPress;
    // Keys pressed and not released since: a further press of one is the system's key repeat,
    // which is neither held back to a later frame nor a tap (a slow frame rate would otherwise
    // queue a backlog of repeats that keeps a released key acting for seconds).
    std::array<bool, sf::Keyboard::KeyCount> keysDown{};
    bool handlingRepeat = false;
    StateFactory safeStateFactory;
    FocusQuery focusQuery;
    // The switch a screen asked for during the running dispatch or update; empty when none.
    StateFactory requestedSwitch;
};
} // namespace Torvane
