#include "engine/FrameInput.h"
#include "engine/Game.h"
#include "engine/Overlay.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using Torvane::Game;
using Torvane::Settings;

namespace
{
// What the states saw, in order, from either thread.
class Journal
{
public:
    void Add(const std::string& line)
    {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    }
    std::vector<std::string> Lines()
    {
        std::lock_guard lock(mutex);
        return lines;
    }
    void Clear()
    {
        std::lock_guard lock(mutex);
        lines.clear();
    }
    size_t Count(const std::string& line)
    {
        std::lock_guard lock(mutex);
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

private:
    std::mutex mutex;
    std::vector<std::string> lines;
};

Journal journal;

using testsupport::Gate;

Gate gate;

std::string Size(sf::Vector2u s)
{
    return std::to_string(s.x) + "x" + std::to_string(s.y);
}

class Probe : public Torvane::GameState
{
public:
    explicit Probe(std::string name = "Probe") : GameState(std::move(name)) {}
    ~Probe() override
    {
        journal.Add(name + " destroyed" + (Settings::Exists() ? "" : " after the settings"));
    }

    void Init() override { journal.Add(name + " Init"); }
    void OnResize(sf::Vector2u size) override { journal.Add(name + " OnResize " + Size(size)); }
    void HandleEvent(const sf::Event& e) override
    {
        journal.Add(name + " HandleEvent " + std::to_string(e.type));
    }
    void OnKeyPressed(const sf::Event::KeyEvent&) override
    {
        journal.Add(name + " OnKeyPressed");
        if (onKey) onKey();
    }
    void OnMouseButtonPressed(const sf::Event::MouseButtonEvent&) override
    {
        journal.Add(name + " OnMouseButtonPressed");
    }
    void OnJoystickButtonPressed(sf::Event::JoystickButtonEvent) override
    {
        journal.Add(name + " OnJoystickButtonPressed");
    }
    void OnJoystickMoved(const sf::Event::JoystickMoveEvent&) override
    {
        journal.Add(name + " OnJoystickMoved");
    }
    void Update(float) override
    {
        journal.Add(name + " Update");
        if (onUpdate) onUpdate();
    }
    void Render(sf::RenderTarget&) override { journal.Add(name + " Render"); }

    std::function<void()> onKey;
    std::function<void()> onUpdate;
};

// A screen built with the game's services.
class Served : public Probe
{
public:
    explicit Served(const Torvane::Context& context, bool hopInInit = false)
        : Probe("Served"), context(context), hopInInit(hopInInit)
    {
    }
    void Init() override
    {
        Probe::Init();
        if (hopInInit) context.game.RequestSwitch<Probe>("After Served");
    }

    Torvane::Context context;
    bool hopInInit;
};

// Built on the loading task: waits at the gate, and looks for the loading screen meanwhile.
class Slow : public Probe
{
public:
    Slow(const std::string& label, int& seed) : Probe("Slow " + label + " " + std::to_string(seed)) {}
    void Init() override
    {
        journal.Add(name + " Init on the task");
        journal.Add(Game::Instance().GetState<Probe>() ? "task sees the loading screen"
                                                       : "task sees nothing");
        gate.Wait();
        journal.Add(name + " Init done");
    }
};

class Broken : public Probe
{
public:
    Broken() : Probe("Broken") {}
    void Init() override { throw std::runtime_error("the world folder is gone"); }
};

sf::Event KeyEvent(sf::Keyboard::Key code)
{
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {code, false, false, false, false};
    return e;
}

class GameFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Game::Exists()) Game::Instance().Shutdown();
        Settings::Destroy();
        journal.Clear();
        gate.Close();
        Settings& s = Settings::Instance();
        s.WindowWidth = 640;
        s.WindowHeight = 480;
        Torvane::WindowConfig config;
        config.title = "Cindrake";
        Game::Instance().Configure(config);
        Game::Instance().SetFocusQuery([this] { return focused; });
    }

    void TearDown() override
    {
        gate.Open();
        if (Game::Exists()) Game::Instance().Shutdown();
        if (Torvane::Overlay::IsVisible()) Torvane::Overlay::ToggleVisible();
    }

    // main's start: install the first state, then run.
    void Start()
    {
        Game& game = Game::Instance();
        game.SetState<Probe>();
        game.SetRunning(true);
        game.Init();
    }

    // Runs frames until `done` or a few seconds have passed.
    bool FramesUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 500 && !done(); ++i)
        {
            Game::Instance().Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    std::string CurrentName() { return Game::Instance().CurrentState()->GetName(); }

    // A game left running by an earlier test of this program is shut down before the output is
    // captured, so its goodbye is not taken for something this test printed.
    struct EndLeftoverGame
    {
        EndLeftoverGame()
        {
            if (Game::Exists()) Game::Instance().Shutdown();
        }
    } leftover;
    TempWorkDir dir;
    CaptureOutput capture;
    bool focused = true;
};

TEST_F(GameFrame, TheFirstStateStartsWithTheGame)
{
    Game& game = Game::Instance();
    game.SetState<Probe>();
    EXPECT_EQ(capture.Out(), "");
    EXPECT_TRUE(journal.Lines().empty()); // not running yet: installed only

    game.SetRunning(true);
    game.Init();
    EXPECT_NE(capture.Out().find("Created Window: 'Cindrake' (640x480, FPS: 60, Fullscreen: 0, VSync: 0)\n"),
              std::string::npos)
        << capture.Out();
    EXPECT_NE(capture.Out().find("Loaded GameState: Probe\n"), std::string::npos);
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"Probe Init", "Probe OnResize 640x480"}));
    EXPECT_EQ(game.GetWindow().getSize(), sf::Vector2u(640, 480));
    EXPECT_EQ(game.GetSceneTexture().getSize(), sf::Vector2u(640, 480));
}

TEST_F(GameFrame, EventsReachTheStateOnlyAsFocusAllows)
{
    Start();
    sf::Event mouse;
    mouse.type = sf::Event::MouseButtonPressed;
    mouse.mouseButton = {sf::Mouse::Left, 10, 10};
    sf::Event joyButton;
    joyButton.type = sf::Event::JoystickButtonPressed;
    joyButton.joystickButton = {0, 1};
    sf::Event joyMove;
    joyMove.type = sf::Event::JoystickMoved;
    joyMove.joystickMove = {0, sf::Joystick::X, 60.0f};
    sf::Event text;
    text.type = sf::Event::TextEntered;
    text.text = {'a'};

    const struct
    {
        sf::Event event;
        const char* specific; // the state's own operation for it, if any
    } cases[] = {
        {KeyEvent(sf::Keyboard::A), "Probe OnKeyPressed"},
        {mouse, "Probe OnMouseButtonPressed"},
        {joyButton, "Probe OnJoystickButtonPressed"},
        {joyMove, "Probe OnJoystickMoved"},
        {text, nullptr},
    };
    for (bool focus : {true, false})
        for (const auto& c : cases)
        {
            focused = focus;
            journal.Clear();
            Game::Instance().HandleEvent(c.event);
            std::vector<std::string> expected;
            if (c.specific && focus) expected.push_back(c.specific);
            // Every event reaches the state's HandleEvent, focus or not.
            expected.push_back("Probe HandleEvent " + std::to_string(c.event.type));
            EXPECT_EQ(journal.Lines(), expected) << "focus " << focus << " event " << c.event.type;
        }
}

// A press is judged by what the screen showed under the pointer at its last update: one that
// follows other input, or comes to a screen not updated yet, waits for the next frame.
TEST_F(GameFrame, APressWaitsForAFrameThatSawThePointer)
{
    Start();
    Game& game = Game::Instance();
    sf::Event moved;
    moved.type = sf::Event::MouseMoved;
    moved.mouseMove = {20, 20};
    sf::Event press;
    press.type = sf::Event::MouseButtonPressed;
    press.mouseButton = {sf::Mouse::Left, 20, 20};
    const std::string pressed = "Probe OnMouseButtonPressed";

    // The first screen has not been updated yet.
    EXPECT_FALSE(game.Offer(press));
    EXPECT_EQ(journal.Count(pressed), 0u);
    game.Update();
    game.PollEvents();
    EXPECT_EQ(journal.Count(pressed), 1u);
    // Nothing came since the next frame: a press then is handled at once.
    game.Update();
    EXPECT_TRUE(game.Offer(press));
    EXPECT_EQ(journal.Count(pressed), 2u);

    journal.Clear();
    EXPECT_TRUE(game.Offer(moved));
    EXPECT_FALSE(game.Offer(press));
    EXPECT_EQ(journal.Count(pressed), 0u);
    game.Update();
    game.PollEvents();
    const std::vector<std::string> lines = journal.Lines();
    const auto update = std::find(lines.begin(), lines.end(), "Probe Update");
    ASSERT_NE(update, lines.end());
    EXPECT_NE(std::find(update, lines.end(), pressed), lines.end()) << "the press came before the frame";

    // That frame sees the pointer where the click was pressed, even when the pointer has gone
    // elsewhere since (a slow machine runs the frame late): the click is judged where it happened.
    sf::Mouse::setPosition({300, 200}, game.GetWindow());
    journal.Clear();
    EXPECT_TRUE(game.Offer(moved));
    EXPECT_FALSE(game.Offer(press));
    game.Update();
    EXPECT_EQ(Torvane::FrameInput::MousePosition(game.GetWindow()), sf::Vector2i(20, 20));
    game.Render();
    game.PollEvents();
    EXPECT_EQ(journal.Count(pressed), 1u);
    // The frame after it sees the pointer where it is.
    game.Update();
    EXPECT_NE(Torvane::FrameInput::MousePosition(game.GetWindow()), sf::Vector2i(20, 20));
    game.Render();

    // So does a key pressed over a slot.
    journal.Clear();
    EXPECT_TRUE(game.Offer(moved));
    EXPECT_FALSE(game.Offer(KeyEvent(sf::Keyboard::LShift)));
    EXPECT_EQ(journal.Count("Probe OnKeyPressed"), 0u);
    game.Update();
    game.PollEvents();
    EXPECT_EQ(journal.Count("Probe OnKeyPressed"), 1u);

    // A new screen has not seen the pointer either.
    game.SetState<Probe>("Next");
    journal.Clear();
    EXPECT_FALSE(game.Offer(press));
    game.Update();
    game.PollEvents();
    EXPECT_EQ(journal.Count("Next OnMouseButtonPressed"), 1u);
}

// Holding a key makes the system repeat its press. A slow frame rate must not turn those into a
// backlog handed out one a frame (the key would go on acting for seconds after it was let go):
// a repeat is handled at once and is no tap.
TEST_F(GameFrame, AHeldKeysRepeatsAreHandledAtOnceAndAreNoTaps)
{
    Start();
    Game& game = Game::Instance();
    game.Update();
    sf::Event release = KeyEvent(sf::Keyboard::J);
    release.type = sf::Event::KeyReleased;
    EXPECT_TRUE(game.Offer(KeyEvent(sf::Keyboard::J)));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(game.Offer(KeyEvent(sf::Keyboard::J))) << "repeat " << i << " was held back";
    EXPECT_TRUE(game.Offer(release));
    EXPECT_EQ(journal.Count("Probe OnKeyPressed"), 21u);
    game.Render();
    game.Update();
    game.PollEvents();
    EXPECT_FALSE(Torvane::FrameInput::KeyPressed(sf::Keyboard::J)) << "the key acts after it was let go";
    game.Render();

    // Pressed again after the release, it is a new press: held back behind other input, and a tap.
    game.Update();
    sf::Event moved;
    moved.type = sf::Event::MouseMoved;
    moved.mouseMove = {20, 20};
    EXPECT_TRUE(game.Offer(moved));
    EXPECT_FALSE(game.Offer(KeyEvent(sf::Keyboard::J)));
    game.Render();
    game.Update();
    game.PollEvents();
    EXPECT_TRUE(Torvane::FrameInput::KeyPressed(sf::Keyboard::J));
    game.Render();
}

TEST_F(GameFrame, F1AndF11WorkOnlyWithFocus)
{
    Start();
    const sf::Vector2u desktop(Settings::Instance().DesktopMode.width,
                               Settings::Instance().DesktopMode.height);
    ASSERT_GT(desktop.x, 0u);

    focused = false;
    const bool overlayBefore = Torvane::Overlay::IsVisible();
    Game::Instance().HandleEvent(KeyEvent(sf::Keyboard::F1));
    Game::Instance().HandleEvent(KeyEvent(sf::Keyboard::F11));
    EXPECT_EQ(Torvane::Overlay::IsVisible(), overlayBefore);
    EXPECT_FALSE(Settings::Instance().Fullscreen);
    EXPECT_EQ(journal.Count("Probe OnKeyPressed"), 0u);

    focused = true;
    Game::Instance().HandleEvent(KeyEvent(sf::Keyboard::F1));
    EXPECT_NE(Torvane::Overlay::IsVisible(), overlayBefore);
    EXPECT_EQ(journal.Count("Probe OnKeyPressed"), 1u); // the state sees F1 too
}

TEST_F(GameFrame, F11GoesToTheDesktopAndBackToTheLastWindowSize)
{
    Start();
    Game& game = Game::Instance();
    const sf::Vector2u desktop(Settings::Instance().DesktopMode.width,
                               Settings::Instance().DesktopMode.height);

    journal.Clear();
    game.HandleEvent(KeyEvent(sf::Keyboard::F11));
    EXPECT_TRUE(Settings::Instance().Fullscreen);
    EXPECT_EQ(game.GetWindow().getSize(), desktop);
    EXPECT_EQ(game.GetSceneTexture().getSize(), desktop);
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"Probe OnResize " + Size(desktop),
                                                         "Probe OnKeyPressed", "Probe HandleEvent 5"}));

    // A resize while fullscreen keeps the desktop size for the state but remembers the window's.
    journal.Clear();
    sf::Event resized;
    resized.type = sf::Event::Resized;
    resized.size = {800, 600};
    game.HandleEvent(resized);
    EXPECT_EQ(journal.Lines().front(), "Probe OnResize " + Size(desktop));
    EXPECT_EQ(Settings::Instance().WindowWidth, 800u);
    EXPECT_EQ(Settings::Instance().WindowHeight, 600u);

    journal.Clear();
    game.HandleEvent(KeyEvent(sf::Keyboard::F11));
    EXPECT_FALSE(Settings::Instance().Fullscreen);
    EXPECT_EQ(game.GetWindow().getSize(), sf::Vector2u(800, 600));
    EXPECT_EQ(journal.Lines().front(), "Probe OnResize 800x600");
    EXPECT_NE(capture.Out().find("Created Window: 'Cindrake' (800x600, FPS: 60, Fullscreen: 0, VSync: 0)\n"),
              std::string::npos);
}

// The screens are laid out for windows of at least the smallest size the settings allow: a window
// made smaller is given that size back on the side it lacks, and everything is laid out for it.
TEST_F(GameFrame, AWindowIsNotLetShrinkBelowTheSmallestTheScreensAreLaidOutFor)
{
    Start();
    Game& game = Game::Instance();
    struct Case
    {
        sf::Vector2u asked, kept;
    };
    const Case cases[] = {
        {{300, 200}, {Settings::MinWindowWidth, Settings::MinWindowHeight}},
        {{1000, 500}, {1000, Settings::MinWindowHeight}},
        {{700, 900}, {Settings::MinWindowWidth, 900}},
        {{Settings::MinWindowWidth, Settings::MinWindowHeight},
         {Settings::MinWindowWidth, Settings::MinWindowHeight}},
        {{1024, 768}, {1024, 768}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Size(c.asked));
        journal.Clear();
        sf::Event resized;
        resized.type = sf::Event::Resized;
        resized.size = {c.asked.x, c.asked.y};
        game.HandleEvent(resized);
        EXPECT_EQ(journal.Lines().front(), "Probe OnResize " + Size(c.kept));
        EXPECT_EQ(sf::Vector2u(Settings::Instance().WindowWidth, Settings::Instance().WindowHeight), c.kept);
        EXPECT_EQ(game.GetSceneTexture().getSize(), c.kept);
        // The event stands for a resize the window made; one it may not keep is undone.
        if (c.asked != c.kept)
        {
            EXPECT_EQ(game.GetWindow().getSize(), c.kept);
        }
    }
}

TEST_F(GameFrame, ASwitchFromAHandlerDestroysTheOldStateFirstAndEndsTheEvent)
{
    Start();
    auto probe = Game::Instance().GetState<Probe>();
    probe->onKey = [] { Game::Instance().SetState<Probe>("Next"); };
    probe.reset(); // the Game holds the only reference, as in the game
    journal.Clear();

    Game::Instance().HandleEvent(KeyEvent(sf::Keyboard::Enter));
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"Probe OnKeyPressed", "Probe destroyed", "Next Init",
                                                         "Next OnResize 640x480"}));
    EXPECT_NE(capture.Out().find("Loaded GameState: Next\n"), std::string::npos);
    EXPECT_EQ(CurrentName(), "Next");
}

TEST_F(GameFrame, ARequestedSwitchWaitsUntilTheHandlerOrTheUpdateHasReturned)
{
    Start();
    Game& game = Game::Instance();
    for (bool fromUpdate : {false, true})
    {
        SCOPED_TRACE(fromUpdate ? "from the update" : "from a key handler");
        game.SetState<Probe>();
        auto probe = game.GetState<Probe>();
        const auto request = []
        {
            Game::Instance().RequestSwitch<Probe>("Next");
            journal.Add("Probe goes on");
        };
        (fromUpdate ? probe->onUpdate : probe->onKey) = request;
        probe.reset(); // the Game holds the only reference, as in the game
        journal.Clear();

        if (fromUpdate)
            game.Update();
        else
            game.HandleEvent(KeyEvent(sf::Keyboard::Enter));
        // The asking state finishes its handler whole, then goes; the event it handled goes no
        // further (no "Probe HandleEvent") and never reaches the new state.
        EXPECT_EQ(journal.Lines(), (std::vector<std::string>{
                                       fromUpdate ? "Probe Update" : "Probe OnKeyPressed", "Probe goes on",
                                       "Probe destroyed", "Next Init", "Next OnResize 640x480"}));
        EXPECT_EQ(CurrentName(), "Next");
        EXPECT_FALSE(game.HasRequestedSwitch());
    }
}

TEST_F(GameFrame, ScreensAreBuiltWithTheGamesServicesAndMaySwitchInTheirInit)
{
    Start();
    Game& game = Game::Instance();
    game.RequestSwitch<Served>();
    game.Update();
    const auto served = game.GetState<Served>();
    ASSERT_TRUE(served);
    EXPECT_EQ(&served->context.window, &game.GetWindow());
    EXPECT_EQ(&served->context.settings, &Settings::Instance());
    EXPECT_EQ(&served->context.resources, &Torvane::ResourceManager::Instance());

    journal.Clear();
    game.RequestSwitch<Served>(true);
    game.Update();
    EXPECT_EQ(CurrentName(), "After Served");
    EXPECT_EQ(journal.Count("Served Init"), 1u);
    EXPECT_EQ(journal.Count("Served OnResize 640x480"), 0u) << "a state that left in its Init is not sized";
}

TEST_F(GameFrame, TheFrameDrawsTheStateIntoTheSceneTexture)
{
    struct Painter : Probe
    {
        Painter() : Probe("Painter") {}
        void Render(sf::RenderTarget& target) override { target.clear(sf::Color(200, 40, 10)); }
    };
    Start();
    Game::Instance().SetState<Painter>();
    Game::Instance().Update();
    Game::Instance().Render();
    const sf::Image scene = Game::Instance().GetSceneTexture().getTexture().copyToImage();
    EXPECT_EQ(scene.getPixel(320, 240), sf::Color(200, 40, 10));
}

// A state left gives its memory back some frames on, once, and says so: the memory check reads the
// game's memory on that line.
TEST_F(GameFrame, TheMemoryOfAStateLeftIsGivenBackSomeFramesOnAndSaidOnce)
{
    const auto said = [this]
    {
        const std::string out = capture.Out();
        size_t count = 0;
        for (size_t at = out.find("\nReturned freed memory to the system.\n"); at != std::string::npos;
             at = out.find("\nReturned freed memory to the system.\n", at + 1))
            ++count;
        return count;
    };
    Start();
    Game& game = Game::Instance();
    game.SetState<Probe>("Next");
    game.Render();
    EXPECT_EQ(said(), 0u) << "said in the frame of the switch, before the memory was given back";
    for (int frame = 0; frame < 100 && said() == 0; ++frame)
        game.Render();
    EXPECT_EQ(said(), 1u);
    for (int frame = 0; frame < 20; ++frame)
        game.Render();
    EXPECT_EQ(said(), 1u);
}

// A state that paints the whole window every frame is drawn straight into it instead of through
// the scene texture: the window must show the very picture the copy of the scene showed, blends,
// textures and all.
TEST_F(GameFrame, AWholeScenePaintedStraightIntoTheWindowLooksAsThroughTheSceneTexture)
{
    struct Scene : Probe
    {
        Scene() : Probe("Scene")
        {
            sf::Image pattern;
            pattern.create(16, 16);
            for (unsigned y = 0; y < 16; ++y)
                for (unsigned x = 0; x < 16; ++x)
                    pattern.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x * 16), static_cast<sf::Uint8>(y * 16),
                                                     static_cast<sf::Uint8>((x ^ y) * 16), static_cast<sf::Uint8>(64 + x * 12)));
            texture.loadFromImage(pattern);
        }
        void Render(sf::RenderTarget& target) override
        {
            target.clear(sf::Color(37, 197, 223));
            sf::Sprite sprite(texture);
            sprite.setPosition(100.3f, 80.7f);
            sprite.setScale(13.5f, 9.25f);
            target.draw(sprite);
            sf::RectangleShape veil({300.0f, 200.0f});
            veil.setPosition(250.5f, 150.25f);
            veil.setFillColor(sf::Color(20, 0, 60, 150));
            target.draw(veil);
            sf::RectangleShape added({120.0f, 330.0f});
            added.setPosition(33.0f, 20.0f);
            added.setFillColor(sf::Color(90, 40, 10, 200));
            target.draw(added, sf::BlendAdd);
        }
        bool DrawsWholeScene() const override { return whole; }
        sf::Texture texture;
        bool whole = false;
    };
    Start();
    Game& game = Game::Instance();
    game.SetState<Scene>();
    const std::shared_ptr<Scene> scene = game.GetState<Scene>();
    ASSERT_TRUE(scene);
    const auto shown = [&game]
    {
        // Whatever the window held before (the last frame stays in it) must not pass for the picture.
        game.GetWindow().clear(sf::Color::Magenta);
        game.Update();
        game.Render();
        sf::Texture window;
        EXPECT_TRUE(window.create(640, 480));
        window.update(game.GetWindow());
        return window.copyToImage();
    };
    const sf::Image throughTheScene = shown();
    scene->whole = true;
    const sf::Image straight = shown();
    int different = 0;
    for (unsigned y = 0; y < 480; ++y)
        for (unsigned x = 0; x < 640; ++x)
            different += throughTheScene.getPixel(x, y) != straight.getPixel(x, y);
    EXPECT_EQ(different, 0);
    EXPECT_EQ(straight.getPixel(5, 470), sf::Color(37, 197, 223));
}

// A state whose picture has not changed is shown again from the scene texture, not drawn anew;
// a new state, or a scene texture made again for a new window size, is always drawn.
TEST_F(GameFrame, AnUnchangedPictureIsShownAgainWithoutDrawingTheState)
{
    struct Still : Probe
    {
        Still() : Probe("Still") {}
        void Render(sf::RenderTarget& target) override
        {
            ++drawn;
            target.clear(sf::Color(10, 120, 30));
        }
        bool HasNewPicture() const override { return changed; }
        int drawn = 0;
        bool changed = false;
    };
    Start();
    Game& game = Game::Instance();
    game.SetState<Still>();
    const std::shared_ptr<Still> still = game.GetState<Still>();
    ASSERT_TRUE(still);
    for (int i = 0; i < 3; ++i)
    {
        game.Update();
        game.Render();
    }
    EXPECT_EQ(still->drawn, 1) << "only the state's first picture is drawn";
    EXPECT_EQ(game.GetSceneTexture().getTexture().copyToImage().getPixel(320, 240), sf::Color(10, 120, 30));

    still->changed = true;
    game.Update();
    game.Render();
    EXPECT_EQ(still->drawn, 2);
    still->changed = false;

    sf::Event resized;
    resized.type = sf::Event::Resized;
    resized.size = {600, 400};
    game.HandleEvent(resized);
    game.Update();
    game.Render();
    EXPECT_EQ(still->drawn, 3) << "the scene texture made again for the new size holds no picture";

    game.SetState<Still>();
    const std::shared_ptr<Still> next = game.GetState<Still>();
    game.Update();
    game.Render();
    EXPECT_EQ(next->drawn, 1) << "a new state's first picture is drawn";
}

TEST_F(GameFrame, ABackgroundLoadTakesOverInTheFrameItIsReady)
{
    Start();
    std::string label = "world";
    int seed = 42;
    journal.Clear();
    Game::Instance().SetStateAsync<Slow>(label, seed);

    // The loading screen keeps running while the task waits.
    ASSERT_TRUE(FramesUntil([] { return journal.Count("Probe Update") >= 3; }));
    EXPECT_EQ(CurrentName(), "Probe");
    EXPECT_TRUE(Game::Instance().IsLoading());

    // A second load while one runs is refused.
    Game::Instance().SetStateAsync<Slow>(label, seed);
    EXPECT_NE(capture.Out().find("A GameState is already loading, request ignored.\n"), std::string::npos);

    focused = false; // an unfocused window still switches
    gate.Open();
    ASSERT_TRUE(FramesUntil([this] { return CurrentName() != "Probe"; }));
    EXPECT_EQ(CurrentName(), "Slow world 42");
    EXPECT_FALSE(Game::Instance().IsLoading());

    const auto lines = journal.Lines();
    EXPECT_EQ(journal.Count("Slow world 42 Init on the task"), 1u);
    EXPECT_EQ(journal.Count("task sees the loading screen"), 1u);
    // In the switching frame the loading screen had its update and is released, and the new
    // state is sized once; its first update comes next frame.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Probe Update");
    EXPECT_EQ(lines[lines.size() - 2], "Probe destroyed");
    EXPECT_EQ(lines[lines.size() - 1], "Slow world 42 OnResize 640x480");
    EXPECT_EQ(journal.Count("Slow world 42 OnResize 640x480"), 1u);
    EXPECT_NE(capture.Out().find("Loading GameState Async: Slow world 42\n"), std::string::npos);
    EXPECT_NE(capture.Out().find("Loaded Async GameState: Slow world 42\n"), std::string::npos);

    Game::Instance().Update();
    EXPECT_EQ(journal.Lines().back(), "Slow world 42 Update");
}

TEST_F(GameFrame, AFailedLoadGoesBackToTheSafeScreen)
{
    Game::Instance().SetSafeStateFactory([] { return std::make_shared<Probe>("Safe"); });
    Start();
    Game::Instance().SetStateAsync<Broken>();
    ASSERT_TRUE(FramesUntil([] { return !Game::Instance().IsLoading(); }));

    EXPECT_EQ(CurrentName(), "Safe");
    EXPECT_EQ(Game::Instance().PendingState(), nullptr);
    EXPECT_NE(capture.Out().find("Failed to load Async GameState: the world folder is gone\n"),
              std::string::npos);
    EXPECT_NE(capture.Out().find("Loaded GameState: Safe\n"), std::string::npos);
    EXPECT_EQ(capture.Out().find("Loaded Async GameState"), std::string::npos);
    // The half-built state is dropped without ever being shown.
    EXPECT_EQ(journal.Count("Broken destroyed"), 1u);
    EXPECT_EQ(journal.Count("Broken OnResize 640x480"), 0u);
    EXPECT_EQ(journal.Count("Safe Init"), 1u);
}

TEST_F(GameFrame, ShutdownWaitsForARunningLoadAndReleasesStatesBeforeServices)
{
    Start();
    std::string label = "late";
    int seed = 7;
    Game::Instance().SetStateAsync<Slow>(label, seed);
    ASSERT_TRUE(FramesUntil([] { return journal.Count("Slow late 7 Init on the task") == 1; }));

    std::thread opener(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            gate.Open();
        });
    Game::Instance().Shutdown();
    opener.join();

    EXPECT_FALSE(Game::Exists());
    EXPECT_EQ(journal.Count("Slow late 7 Init done"), 1u);
    // Both states went while the settings still existed.
    EXPECT_EQ(journal.Count("Probe destroyed"), 1u);
    EXPECT_EQ(journal.Count("Slow late 7 destroyed"), 1u);
    const std::string out = capture.Out();
    const size_t shutting = out.find("Shutting down.\n");
    const size_t waiting = out.find("Waiting for Async GameState to finish...\n");
    const size_t saved = out.find("Saved Settings.\n", shutting);
    ASSERT_NE(shutting, std::string::npos);
    EXPECT_GT(waiting, shutting);
    EXPECT_NE(saved, std::string::npos);
    EXPECT_NE(testsupport::ReadFile("Settings.cfg").find("WindowWidth=640\n"), std::string::npos);
}
} // namespace
