// The developer overlay and its ImGui glue, driven with synthetic window events.
#include "engine/DebugToolRegistry.h"
#include "engine/Game.h"
#include "engine/ImGuiSFML.h"
#include "engine/Overlay.h"
#include "engine/Settings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <optional>
#include <set>

namespace fs = std::filesystem;
using namespace Torvane;

namespace
{
// Drives frames the way the game does, without a game loop.
class Frames
{
public:
    explicit Frames(sf::RenderWindow& window) : window(window) {}

    // The default step is one frame at 60 Hz; tests pass another dt when the measured rate
    // matters.
    void Run(int count = 1, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            // The order matters: windows can only be submitted after the frame has begun, and they
            // reach the screen only once rendered and displayed.
            Overlay::BeginFrame(window, sf::seconds(dt));
            Overlay::DrawWindows(dt);
            Overlay::Render(window);
            window.display();
        }
    }

    void Send(const sf::Event& e) { Overlay::ProcessEvent(window, e); }

    void MoveMouse(float x, float y)
    {
        sf::Event e;
        e.type = sf::Event::MouseMoved;
        e.mouseMove = {static_cast<int>(x), static_cast<int>(y)};
        Send(e);
    }

    // A quick click: press and release arrive between two frames.
    void Click(float x, float y)
    {
        // The move gets a frame of its own, so the item under the mouse is already hovered when
        // the press arrives.
        MoveMouse(x, y);
        Run();
        sf::Event e;
        e.mouseButton = {sf::Mouse::Left, static_cast<int>(x), static_cast<int>(y)};
        e.type = sf::Event::MouseButtonPressed;
        Send(e);
        // Only the type changes; the button and position set above serve for the release too.
        e.type = sf::Event::MouseButtonReleased;
        Send(e);
        // More than one frame, so the interface can see the button down, then up, and the test
        // sees the result.
        Run(3);
    }

    void Key(sf::Event::EventType type, sf::Keyboard::Key code, bool control = false)
    {
        sf::Event e;
        e.type = type;
        // The flags are alt, control, shift and system, in that order.
        e.key = {code, false, control, false, false};
        Send(e);
    }

    // Moves the mouse down a column of the window until the item with that id is hovered.
    std::optional<ImVec2> FindItem(const char* windowName, ImGuiID id, float xInWindow)
    {
        ImGuiWindow* w = ImGui::FindWindowByName(windowName);
        // A window that was never drawn has no record to search.
        if (!w) return std::nullopt;
        // Steps of 2 pixels cannot jump over an item of ordinary height.
        for (float y = w->Pos.y + 1; y < w->Pos.y + w->Size.y; y += 2)
        {
            MoveMouse(w->Pos.x + xInWindow, y);
            // The hovered item is worked out while the widgets are drawn, so each new position
            // needs a full frame before it can be read.
            Run();
            if (GImGui->HoveredId == id) return ImVec2(w->Pos.x + xInWindow, y);
        }
        return std::nullopt;
    }

private:
    sf::RenderWindow& window;
};

class OverlayTest : public ::testing::Test
{
protected:
    // Members are built in this order: the folder before the game is first asked for, and the
    // window before the frames object that keeps a reference to it.
    testsupport::TempWorkDir dir;
    sf::RenderWindow& window = Game::Instance().GetWindow();
    Frames frames{window};
    DebugToolRegistry* registry = nullptr;

    void SetUp() override
    {
        window.create(sf::VideoMode(1280, 720), "overlay", sf::Style::None);
        Overlay::Init(window);
        registry = &DebugToolRegistry::Instance();
        // Reached without a registry object, so the figures are reset here to keep samples of an
        // earlier test out of this one.
        DebugToolRegistry::Performance() = {};
    }

    void TearDown() override
    {
        // The registry goes before the interface shuts down; the pointer held by the fixture is
        // stale from here on and is fetched anew in SetUp.
        Overlay::DestroyRegistry();
        Overlay::Shutdown();
        // The game made for its window ends here, in the test's folder.
        testsupport::CaptureOutput quiet;
        // The reload test shuts the game down itself, so ask whether one exists before reaching
        // for it.
        if (Game::Exists()) Game::Instance().Shutdown();
    }

    // Distinct items under the mouse along the main window's menu bar.
    size_t MenuBarItems()
    {
        // The window must have been drawn before its menu bar has a position to scan.
        frames.Run(2);
        ImGuiWindow* w = ImGui::FindWindowByName("Torvane - Debug");
        // ASSERT_NE cannot be used in a function that returns a value, hence the expectation
        // followed by a plain return.
        EXPECT_NE(w, nullptr);
        if (!w) return 0;
        const ImRect bar = w->MenuBarRect();
        // A wide item is hit at several positions; the set counts it once.
        std::set<ImGuiID> ids;
        for (float x = bar.Min.x + 1; x < bar.Max.x - 1; x += 3)
        {
            frames.MoveMouse(x, bar.GetCenter().y);
            frames.Run();
            // An id of 0 means that nothing is hovered at this position.
            if (GImGui->HoveredId) ids.insert(GImGui->HoveredId);
        }
        return ids.size();
    }
};

struct CountingState : GameState
{
    CountingState() : GameState("Counting") {}
    void Init() override { ++inits; }
    void OnResize(sf::Vector2u) override { ++resizes; }
    int inits = 0;
    int resizes = 0;
};

// Handshake with the loading thread: the flag tells the test that Init has been entered, and the
// gate keeps Init there until the test opens it. A promise can be fulfilled only once, so the gate
// serves a single test.
std::atomic<bool> slowEntered{false};
std::promise<void> slowRelease;
std::shared_future<void> slowGate = slowRelease.get_future().share();

struct SlowState : GameState
{
    SlowState() : GameState("Slow") {}
    void Init() override
    {
        // Set before waiting; the other way round, the test would wait for the flag while Init
        // waited for the test.
        slowEntered = true;
        slowGate.wait();
    }
};
} // namespace

TEST_F(OverlayTest, HiddenOverlayDrawsNoWindow)
{
    frames.Run(3);
    EXPECT_EQ(ImGui::FindWindowByName("Torvane - Debug"), nullptr);
    Overlay::ToggleVisible();
    EXPECT_TRUE(Overlay::IsVisible());
    frames.Run(2);
    ASSERT_NE(ImGui::FindWindowByName("Torvane - Debug"), nullptr);
    EXPECT_TRUE(ImGui::FindWindowByName("Torvane - Debug")->Active);
}

TEST_F(OverlayTest, ProfilingKeepsAtMostAHundredSamples)
{
    registry->visible = true;
    DebugToolRegistry::Performance().profiling = true;
    // More frames than the limit of 100, so old samples have to make room for new ones.
    for (int i = 0; i < 160; ++i)
    {
        frames.Run(1, i % 2 ? 1.0f / 60.0f : 1.0f / 30.0f);
        ASSERT_LE(DebugToolRegistry::Performance().samples.size(), 100u);
    }
    EXPECT_EQ(DebugToolRegistry::Performance().samples.size(), 100u);
    // The 100 samples kept are half 60 and half 30 frames a second, and the mean of the rates is
    // 45. Averaging the frame times instead would give 40.
    EXPECT_NEAR(DebugToolRegistry::Performance().Average(), 45.0f, 0.5f);
    // A frame without time adds no infinite rate.
    frames.Run(1, 0.0f);
    EXPECT_NEAR(DebugToolRegistry::Performance().Average(), 45.0f, 0.5f);
}

TEST_F(OverlayTest, ToolsMenuOnlyWhenToolsAreRegistered)
{
    registry->visible = true;
    ASSERT_EQ(registry->tools.size(), 1u); // the controller tool
    EXPECT_EQ(registry->tools[0]->name, "Controller Input");
    EXPECT_EQ(MenuBarItems(), 3u); // Windows, Tools, Help
    // Without tools the whole menu goes, not just its entries.
    registry->tools.clear();
    EXPECT_EQ(MenuBarItems(), 2u); // Windows, Help
}

TEST_F(OverlayTest, ToolsOpenInRegistrationOrder)
{
    struct Probe : DebugTool
    {
        explicit Probe(std::string n, std::vector<std::string>& log) : DebugTool(std::move(n)), log(log) {}
        // Leaves a trace of the call, so the log shows the order in which the tools were drawn.
        void Draw(float) override { log.push_back(name); }
        std::vector<std::string>& log;
    };
    std::vector<std::string> log;
    registry->Add<Probe>("Second", log)->open = true;
    registry->Add<Probe>("Third", log)->open = true;
    registry->tools[0]->open = true; // the controller tool, registered first
    registry->visible = true;
    // Exactly one frame, so each open probe writes its name once.
    frames.Run();
    // The controller tool is drawn as well but writes nothing to the log; its window is looked up
    // separately below.
    EXPECT_EQ(log, (std::vector<std::string>{"Second", "Third"}));
    ASSERT_NE(ImGui::FindWindowByName("Controller Input"), nullptr);
    // Without a controller the tool says so and draws nothing else.
    ImGuiWindow* w = ImGui::FindWindowByName("Controller Input");
    EXPECT_TRUE(w->Active);
}

TEST_F(OverlayTest, ClosingTheMainWindowHidesTheOverlayAndF1BringsItBack)
{
    registry->visible = true;
    registry->settingsOpen = true;
    frames.Run(2);
    ImGuiWindow* w = ImGui::FindWindowByName("Torvane - Debug");
    ASSERT_NE(w, nullptr);
    const ImRect title = w->TitleBarRect();
    // Centre of the close button: in from the right edge by the frame padding and half the button,
    // which is as wide as the font is high.
    const float x = title.Max.x - GImGui->Style.FramePadding.x - GImGui->FontSize * 0.5f;
    frames.Click(x, title.GetCenter().y);
    EXPECT_FALSE(registry->visible);
    EXPECT_FALSE(Overlay::IsVisible());
    // Closing hides the overlay as a whole but leaves the flags of its other windows, which is why
    // Settings is back after the toggle below.
    EXPECT_TRUE(registry->settingsOpen);
    frames.Run(2);
    // Hidden, the interface does not even begin a frame: nothing of it is drawn.
    EXPECT_FALSE(ImGuiSFML::FrameOpen());
    // Text typed meanwhile is the game's: it does not wait for the overlay's next field.
    sf::Event typed;
    typed.type = sf::Event::TextEntered;
    typed.text.unicode = 'q';
    frames.Send(typed);
    EXPECT_EQ(ImGui::GetIO().InputQueueCharacters.Size, 0);

    Overlay::ToggleVisible();
    frames.Run(2);
    EXPECT_TRUE(ImGui::FindWindowByName("Torvane - Debug")->Active);
    EXPECT_TRUE(ImGui::FindWindowByName("Settings")->Active);
}

TEST_F(OverlayTest, SettingsWindowEditsTheRecordButWritesNoFile)
{
    registry->visible = true;
    registry->settingsOpen = true;
    frames.Run(2);
    ImGuiWindow* w = ImGui::FindWindowByName("Settings");
    ASSERT_NE(w, nullptr);
    // ImGui keeps the open state of a section under its id, so setting it to 1 unfolds the section
    // without a click.
    w->StateStorage.SetInt(w->GetID("Display"), 1); // open the "Display" section
    frames.Run(2);

    const bool vsyncBefore = Settings::Instance().VSync;
    // The column lies 6 pixels inside the window padding, which puts the mouse on the box of the
    // checkbox.
    const auto at = frames.FindItem("Settings", w->GetID("VSync"), GImGui->Style.WindowPadding.x + 6);
    ASSERT_TRUE(at.has_value());
    frames.Click(at->x, at->y);
    EXPECT_NE(Settings::Instance().VSync, vsyncBefore);
    frames.Run(5);
    EXPECT_FALSE(fs::exists("Settings.cfg"));
    // The working directory is the test's own folder, so anything besides Assets was written
    // during the test.
    for (const auto& entry : fs::directory_iterator(fs::current_path()))
        EXPECT_EQ(entry.path().filename(), "Assets") << "unexpected file " << entry.path();
}

TEST_F(OverlayTest, AboutOpensAsAModalAndCloses)
{
    registry->visible = true;
    registry->aboutOpen = true;
    testsupport::CaptureOutput capture; // the logo may be missing in a bare tree
    frames.Run(3);
    ImGuiWindow* about = ImGui::FindWindowByName("About Torvane");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->Active);
    // Searches down the middle of the window, so the button has to cover the centre column.
    const auto at = frames.FindItem("About Torvane", about->GetID("Close"), about->Size.x * 0.5f);
    ASSERT_TRUE(at.has_value());
    frames.Click(at->x, at->y);
    EXPECT_FALSE(registry->aboutOpen);
    frames.Run(2);
    // The pointer is still good: ImGui keeps the record of a closed window and only marks it
    // inactive.
    EXPECT_FALSE(about->Active);
}

TEST_F(OverlayTest, ReloadRunsInitAgainButNotWhileAStateLoads)
{
    Game& game = Game::Instance();
    game.SetState<CountingState>();
    auto state = game.GetState<CountingState>();
    ASSERT_TRUE(state);
    registry->ReloadState();
    EXPECT_EQ(state->inits, 1);
    EXPECT_EQ(state->resizes, 1);
    EXPECT_EQ(game.CurrentState(), state); // the live state, not a new one

    game.SetStateAsync<SlowState>();
    // Waits until the loader is really inside Init, so the reload below is certain to meet a load
    // in progress.
    while (!slowEntered)
        std::this_thread::yield();
    ASSERT_TRUE(game.IsLoading());
    {
        testsupport::CaptureOutput capture;
        registry->ReloadState();
        EXPECT_NE(capture.Out().find("Cannot reload the GameState while another GameState is loading."),
                  std::string::npos);
    }
    // The refusal is also shown in the overlay, under the button that was pressed.
    EXPECT_EQ(registry->reloadNotice, "Cannot reload the GameState while another GameState is loading.");
    // The refused reload must not have touched the live state.
    EXPECT_EQ(state->inits, 1);
    // The gate has to open before Shutdown, which waits for the load and would otherwise never
    // return.
    slowRelease.set_value();
    game.Shutdown(); // waits for the load
}

TEST_F(OverlayTest, GlueTranslatesKeysTextWheelAndFocus)
{
    ImGuiIO& io = ImGui::GetIO();
    registry->visible = true; // the interface runs its frames only while the overlay shows
    frames.Run();
    // A key pressed and released between two frames is still seen as pressed for one frame.
    frames.Key(sf::Event::KeyPressed, sf::Keyboard::A, true);
    EXPECT_TRUE(io.KeyCtrl);
    frames.Key(sf::Event::KeyReleased, sf::Keyboard::A, false);
    frames.Run();
    // A duration of 0 marks the first frame a key is down; a negative one, as checked after the
    // next frame, means it is up.
    EXPECT_EQ(io.KeysDownDuration[sf::Keyboard::A], 0.0f);
    frames.Run();
    EXPECT_LT(io.KeysDownDuration[sf::Keyboard::A], 0.0f);
    // SFML key codes serve directly as indices into ImGui's key arrays, so the map holds them
    // unchanged.
    EXPECT_EQ(io.KeyMap[ImGuiKey_Enter], sf::Keyboard::Return);

    sf::Event e;
    e.type = sf::Event::TextEntered;
    e.text.unicode = 0xE9;
    frames.Send(e);
    e.text.unicode = 8; // control characters are keys, not text
    frames.Send(e);
    // Of the two characters sent, only 0xE9 was queued; the 8 was dropped.
    ASSERT_EQ(io.InputQueueCharacters.Size, 1);
    EXPECT_EQ(io.InputQueueCharacters[0], 0xE9);

    e.type = sf::Event::MouseWheelScrolled;
    e.mouseWheelScroll = {sf::Mouse::VerticalWheel, 2.0f, 10, 10};
    frames.Send(e);
    EXPECT_FLOAT_EQ(io.MouseWheel, 2.0f);

    frames.Key(sf::Event::KeyPressed, sf::Keyboard::B);
    // The key is seen as held before focus goes. Its release would go to another window, so losing
    // focus has to let go of it.
    frames.Run();
    e.type = sf::Event::LostFocus;
    frames.Send(e);
    EXPECT_FALSE(io.KeysDown[sf::Keyboard::B]);
    frames.Run();
}

TEST(OverlayFonts, MissingOrBrokenFontsFallBackToTheDefault)
{
    // The null entry stands for no font files at all, the text for files that exist but cannot be
    // read as fonts.
    for (const char* contents : {static_cast<const char*>(nullptr), "this is not a font at all"})
    {
        testsupport::TempWorkDir dir(false);
        if (contents)
        {
            testsupport::WriteFile("Assets/Fonts/ReadexPro-Regular.ttf", contents);
            testsupport::WriteFile("Assets/Fonts/ReadexPro-Bold.ttf", contents);
        }
        // Capturing starts before Init, because the fonts are loaded and their failures reported
        // there.
        testsupport::CaptureOutput capture;
        sf::RenderWindow& window = Game::Instance().GetWindow();
        window.create(sf::VideoMode(640, 480), "fonts", sf::Style::None);
        Overlay::Init(window);
        EXPECT_NE(capture.Out().find("Failed to load Font: Assets/Fonts/ReadexPro-Regular.ttf"),
                  std::string::npos);
        EXPECT_NE(capture.Out().find("Failed to load Font: Assets/Fonts/ReadexPro-Bold.ttf"),
                  std::string::npos);
        EXPECT_GE(ImGui::GetIO().Fonts->Fonts.Size, 1);
        Overlay::ToggleVisible();
        DebugToolRegistry::Instance().aboutOpen = true; // uses the bold font
        Frames frames(window);
        frames.Run(3);
        EXPECT_TRUE(ImGui::FindWindowByName("Torvane - Debug")->Active);
        // Same order as in the fixture, done by hand inside the loop, so the second round starts
        // anew and the game ends while this round's folder still exists.
        Overlay::DestroyRegistry();
        Overlay::Shutdown();
        Game::Instance().Shutdown();
    }
}
