// A display server that is there but does not answer (a hung server or driver, one stopped as its
// session ends) keeps the frame that waits on it from ever ending, and with it the signal that
// asks the game to end. Once the server has left the watcher's question unanswered for a few
// seconds, the game lets go of the display: the call the frame waits in returns, and the game ends
// as it does without its display, on the main thread, between two frames: each state saved once,
// exit 0 (1 when the save failed), whatever the moment (a world loading, a save of the pause menu's
// quit under way, the server answering again meanwhile), and the game opens no new connection of
// its own to the server that does not answer; a frame that never comes back still ends the process
// rather than keep the saves locked. A display that answers is never let go, however long the game
// takes to end: a world still loading is waited for and saved, a slow save ends as usual.
// Each case runs the game in a child process, on a display server of the child's own that it
// stops as a hung server stops answering: the tests beside it share the other one.
#include "engine/DisplayLoss.h"
#include "engine/FrameInput.h"
#include "engine/FrozenDisplay.h"
#include "engine/Game.h"
#include "engine/ImageCursor.h"
#include "engine/QuitSignals.h"
#include "engine/Settings.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <gtest/gtest.h>

#if defined(CINDRAKE_HAVE_X11) && defined(CINDRAKE_HAVE_XIO_EXIT_HANDLER) && defined(__linux__)
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

using Torvane::Game;

namespace
{
// The child's own display server.
pid_t server = -1;
// Each state's saves, by name, in the child; a second one ends the child at once with 9.
std::map<std::string, int> saves;
testsupport::Gate gate;

// Ends the child with 7 once `seconds` have gone by, telling what it still waited for: a game
// that never ends must fail the case, not hang the test program.
void Bound(int seconds, const char* what)
{
    std::thread(
        [seconds, what]
        {
            std::this_thread::sleep_for(std::chrono::seconds(seconds));
            std::fprintf(stderr, "still waiting, after %d s, for %s\n", seconds, what);
            std::_Exit(7);
        })
        .detach();
}

// Starts a display server for this child alone and points DISPLAY at it. It is killed with the
// child (stopped or not): the child ends with _Exit, which runs no clean-up.
bool StartOwnServer()
{
    int report[2];
    if (pipe(report) != 0) return false;
    const std::string reportTo = std::to_string(report[1]);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(126);
        close(report[0]);
        const int quiet = open("/dev/null", O_RDWR);
        dup2(quiet, STDIN_FILENO);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", reportTo.c_str(), "-nolisten", "tcp", "-screen", "0",
               "640x480x24", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(report[1]);
    // The server writes its display's number once it takes connections.
    std::string number;
    char c = 0;
    while (read(report[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(report[0]);
    if (number.empty()) return false;
    server = pid;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

// The server stops answering, or answers again.
void Freeze()
{
    kill(server, SIGSTOP);
}
void Thaw()
{
    kill(server, SIGCONT);
}

void Told(const std::string& name)
{
    if (++saves[name] > 1)
    {
        std::fprintf(stderr, "%s saved twice\n", name.c_str());
        std::_Exit(9);
    }
    std::fprintf(stderr, "%s saved\n", name.c_str());
}

// The screen the pause menu's quit goes to: it holds nothing to save. Its cursor and the keys it
// reads are the first things asked of the cursors' and the keyboard's own connections, which are
// opened then: after the display was let go, none may be (the stopped server would never answer).
class Menu : public Torvane::GameState
{
public:
    Menu() : GameState("Menu") {}
    void Init() override
    {
        sf::Image picture;
        picture.create(2, 2, sf::Color::White);
        cursor = Torvane::ImageCursor::FromPixels(picture, {0, 0});
    }
    void Render(sf::RenderTarget&) override { Torvane::FrameInput::KeyPressed(sf::Keyboard::Escape); }
    std::unique_ptr<Torvane::ImageCursor> cursor;
};

// A world being played. It saves once: at the game's end, or earlier by the pause menu's quit,
// which saves within a frame and then goes to the menu.
class Played : public Torvane::GameState
{
public:
    explicit Played(bool saveSucceeds) : GameState("Played"), saveSucceeds(saveSucceeds) {}
    bool SaveBeforeExit() override
    {
        if (savedForExit) return true;
        savedForExit = true;
        return Save();
    }
    void Update(float) override
    {
        if (!quitting) return;
        quitting = false;
        savedForExit = true;
        Save();
        Game::Instance().RequestSwitch<Menu>();
    }
    void Render(sf::RenderTarget&) override
    {
        if (whileDrawing) std::exchange(whileDrawing, nullptr)();
    }
    bool Save()
    {
        Told(name);
        if (duringSave) duringSave();
        return saveSucceeds;
    }

    bool saveSucceeds;
    bool savedForExit = false;
    bool quitting = false;
    std::function<void()> duringSave;
    // Once, in the next frame's drawing: the frame then shows its picture.
    std::function<void()> whileDrawing;
};

// Built on the loading task once the gate opens; saved with the rest when the game ends.
class Loaded : public Torvane::GameState
{
public:
    Loaded() : GameState("Loaded") {}
    void Init() override { gate.Wait(); }
    bool SaveBeforeExit() override
    {
        Told(name);
        return true;
    }
};

// Runs frames until the game ends between two of them, as main does.
void PlayUntilTheEnd(Game& game)
{
    for (int frames = 0; !game.EndIfAsked(); ++frames)
    {
        if (frames > 300)
        {
            std::fprintf(stderr, "the game did not end\n");
            std::_Exit(7);
        }
        game.PollEvents();
        game.Update();
        game.Render();
    }
}

// Waits (bounded by the child's Bound) until the display has been let go.
void UntilLetGo()
{
    while (!Torvane::DisplayLoss::Lost())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The child's first steps: its own folder, its output on the error output, its own server, a small
// window.
void StartChild(const std::filesystem::path& dir)
{
    Bound(45, "the game to end with its display stopped");
    std::filesystem::current_path(std::getenv("CINDRAKE_FROZEN_FOLDER"));
    std::filesystem::remove_all(dir);
    // The log and the lines written straight to the output go to the error output, where the
    // test reads them.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (!StartOwnServer())
    {
        std::fprintf(stderr, "no display server of its own\n");
        std::_Exit(6);
    }
    Torvane::Settings::Destroy();
    Torvane::Settings::Instance().WindowWidth = 320;
    Torvane::Settings::Instance().WindowHeight = 240;
    Torvane::QuitSignals::Install();
    Torvane::DisplayLoss::Install();
}

// A world drawn straight into the window, anew each frame, as the sandbox is: the first thing it
// draws after a frame was shown has the OpenGL driver ask the server for the window's size.
class Scenery : public Torvane::GameState
{
public:
    Scenery() : GameState("Scenery") {}
    bool DrawsWholeScene() const override { return true; }
    void Update(float) override
    {
        if (!freezeNow) return;
        freezeNow = false;
        Freeze();
        ASSERT_EQ(std::raise(SIGTERM), 0);
        // Let go at once: the frame's size query below then fails, whether it was already waiting
        // on the stopped server or not.
        UntilLetGo();
    }
    void Render(sf::RenderTarget& target) override
    {
        target.clear(sf::Color(40, 90, 160));
        sf::RectangleShape ground({300.f, 100.f});
        ground.setPosition(10.f, 130.f);
        target.draw(ground);
    }
    bool SaveBeforeExit() override
    {
        Told(name);
        return true;
    }
    // Set, the next frame stops the server, asks the game to end and lets go of the display
    // before it draws.
    bool freezeNow = false;
};

// The watcher's senses with the real question to the child's own server, which keeps answering.
// The gate opens once an answer came more than kEndWithin after the watch's first question: the
// watch is then past the moment a display that does not answer is let go of, and the game's slow
// work (a world loading, a save) may end.
Torvane::FrozenDisplay::Senses AnsweredPastTheBound()
{
    using Torvane::FrozenDisplay::Clock;
    Torvane::FrozenDisplay::Senses senses = Torvane::FrozenDisplay::RealSenses();
    senses.answers =
        [ask = senses.answers, now = senses.now, first = Clock::time_point{}](Clock::time_point until) mutable
    {
        if (first == Clock::time_point{}) first = now();
        const bool answered = ask(until);
        if (answered && now() - first > Torvane::FrozenDisplay::kEndWithin) gate.Open();
        return answered;
    };
    return senses;
}

// Shows a frame, then asks the window's size as the driver does, before and after the display is
// let go, and tells what came back.
[[noreturn]] void AskTheSizeAsTheDriverDoes(const std::filesystem::path& dir)
{
    StartChild(dir);
    Game& game = Game::Instance();
    game.SetState<Scenery>();
    game.SetRunning(true);
    game.Init();
    game.Render();
    Display* const display = glXGetCurrentDisplay();
    if (!display) std::_Exit(5);
    const Window window = game.GetWindow().getSystemHandle();
    // Found as the driver, loaded at run time, finds it.
    using Query = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned int*, unsigned int*,
                             unsigned int*, unsigned int*);
    const auto query = reinterpret_cast<Query>(dlsym(RTLD_DEFAULT, "XGetGeometry"));
    if (!query) std::_Exit(5);
    Window root = 0;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    const Status before = query(display, window, &root, &x, &y, &width, &height, &border, &depth);
    std::fprintf(stderr, "before: %d, %u x %u\n", before != 0, width, height);
    Torvane::DisplayLoss::LetGo();
    width = height = border = depth = 0x7f7f7f7f;
    x = y = 0x7f7f7f7f;
    const Status after = query(display, window, &root, &x, &y, &width, &height, &border, &depth);
    std::fprintf(stderr, "after: %d, %u x %u at %d, %d\n", after != 0, width, height, x, y);
    std::_Exit(0);
}
} // namespace

TEST(GameEndFrozen, ASignalTheFrozenDisplayKeepsFromBeingTakenStillEndsTheGameWithOneSave)
{
    // The child works in this test's folder (its own, made as it starts, is removed).
    testsupport::TempWorkDir dir;
    setenv("CINDRAKE_FROZEN_FOLDER", dir.Path().c_str(), 0); // a child keeps this process's
    const auto style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    enum class When
    {
        Playing,    // the frame waits on the stopped server when the signal comes
        SaveFails,  // the same; the server answers again while the game saves, which fails
        Loading,    // a world is being built on the loading task
        QuitSaving, // the pause menu's quit is saving in the frame when the signal comes
        FrameStuck, // the frame never comes back, even once the display is let go
    };
    const struct
    {
        const char* what;
        When when;
        int exitCode;
        const char* told; // on the error output, in this order
    } cases[] = {
        {"during play", When::Playing, 0,
         "does not answer: saving and shutting down without it(.|\n)*Played saved\n(.|\n)*Ended without the "
         "display"},
        {"during play, the server answering again while the save fails", When::SaveFails, 1,
         "Played saved\n(.|\n)*without everything saved(.|\n)*Ended without the display"},
        {"while a world loads", When::Loading, 0,
         "does not answer(.|\n)*Played saved\nLoaded saved\n(.|\n)*Ended without the display"},
        {"while the pause menu's quit saves, a second signal coming too", When::QuitSaving, 0,
         "Played saved\n(.|\n)*Loaded GameState: Menu(.|\n)*does not answer(.|\n)*Ended without the display"},
        {"a frame that never comes back", When::FrameStuck, 1, "could not end without the display"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                StartChild(dir.Path());
                if (c.when == When::FrameStuck)
                    Torvane::DisplayLoss::SetEndingDeadline(std::chrono::milliseconds(0));
                // The display is let go once the stopped server has left the watcher's question
                // unanswered: the frame is waiting on that server by then.
                Torvane::FrozenDisplay::Install();

                Game& game = Game::Instance();
                game.SetState<Played>(c.when != When::SaveFails);
                game.SetRunning(true);
                game.Init();
                // A frame or two with the server answering: the game's connections are open.
                for (int i = 0; i < 2; ++i)
                {
                    game.PollEvents();
                    game.Update();
                    game.Render();
                }
                const std::shared_ptr<Played> played = game.GetState<Played>();
                if (c.when == When::Loading) game.SetStateAsync<Loaded>();
                if (c.when == When::SaveFails) played->duringSave = Thaw;
                if (c.when == When::QuitSaving)
                {
                    played->quitting = true;
                    played->duringSave = []
                    {
                        Freeze();
                        ASSERT_EQ(std::raise(SIGTERM), 0);
                        UntilLetGo();
                        ASSERT_EQ(std::raise(SIGTERM), 0);
                    };
                }
                else if (c.when == When::FrameStuck)
                {
                    Freeze();
                    ASSERT_EQ(std::raise(SIGTERM), 0);
                    // Only the end of the process ends this.
                    for (;;)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                else
                {
                    // The request comes while the frame draws: showing its picture then waits on
                    // the stopped server, and no frame can take the request.
                    played->whileDrawing = []
                    {
                        Freeze();
                        ASSERT_EQ(std::raise(SIGTERM), 0);
                    };
                }
                PlayUntilTheEnd(game);
                // The world being built finishes once the gate opens, and is saved with the rest.
                gate.Open();
                game.Shutdown();
                std::fprintf(stderr, "Shutdown returned\n");
                std::_Exit(8);
            },
            ::testing::ExitedWithCode(c.exitCode), c.told);
    }
    GTEST_FLAG_SET(death_test_style, style);
    unsetenv("CINDRAKE_FROZEN_FOLDER");
}

// The server answers all along, while the game takes longer to end than a frozen display is given:
// the display is never let go, the slow work ends, each state is saved once and the game shuts
// down with its window (Shutdown returns: without the display it would end the process itself).
TEST(GameEndFrozen, ADisplayThatAnswersIsNeverLetGoHoweverLongTheGameTakesToEnd)
{
    testsupport::TempWorkDir dir;
    setenv("CINDRAKE_FROZEN_FOLDER", dir.Path().c_str(), 0);
    const auto style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        const char* what;
        bool loading; // else the world being played saves slowly
        const char* told;
    } cases[] = {
        {"a world still loading", true,
         "Waiting for Async GameState(.|\n)*Played saved\nLoaded saved\n(.|\n)*Shutdown returned"},
        {"a slow save", false, "Asked to end by signal(.|\n)*Played saved\n(.|\n)*Shutdown returned"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                StartChild(dir.Path());
                Torvane::FrozenDisplay::Install(AnsweredPastTheBound());
                Game& game = Game::Instance();
                game.SetState<Played>(true);
                game.SetRunning(true);
                game.Init();
                for (int i = 0; i < 2; ++i)
                {
                    game.PollEvents();
                    game.Update();
                    game.Render();
                }
                if (c.loading)
                    game.SetStateAsync<Loaded>();
                else
                    game.GetState<Played>()->duringSave = [] { gate.Wait(); };
                ASSERT_EQ(std::raise(SIGTERM), 0);
                PlayUntilTheEnd(game);
                game.Shutdown();
                std::fprintf(stderr, "Shutdown returned\n");
                std::_Exit(Torvane::DisplayLoss::Lost() ? 8 : 0);
            },
            ::testing::ExitedWithCode(0), c.told);
    }
    GTEST_FLAG_SET(death_test_style, style);
    unsetenv("CINDRAKE_FROZEN_FOLDER");
}

// The OpenGL driver asks the server for the window's size before it draws into the window after a
// frame was shown, and takes the sizes the call leaves without asking whether it succeeded. Once
// the display is let go (or lost), the call fails: the window must then be read as having no size,
// never as whatever the sizes held before, which had the driver's threads draw far outside the
// picture and the game crash before it saved.
TEST(GameEndFrozen, TheWindowLetGoOfReadsAsNoSizeAndTheFrameDrawingIntoItEndsWithOneSave)
{
    testsupport::TempWorkDir dir;
    setenv("CINDRAKE_FROZEN_FOLDER", dir.Path().c_str(), 0);
    const auto style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    {
        SCOPED_TRACE("the size asked as the driver asks it");
        EXPECT_EXIT({ AskTheSizeAsTheDriverDoes(dir.Path()); }, ::testing::ExitedWithCode(0),
                    "before: 1, 320 x 240\nafter: 0, 0 x 0 at 0, 0\n");
    }
    {
        // The driver, given no size, draws nothing, and the game ends as it does without its
        // display.
        SCOPED_TRACE("a frame drawing straight into the window let go of");
        EXPECT_EXIT(
            {
                StartChild(dir.Path());
                Torvane::FrozenDisplay::Install();
                Game& game = Game::Instance();
                game.SetState<Scenery>();
                game.SetRunning(true);
                game.Init();
                for (int i = 0; i < 2; ++i)
                {
                    game.PollEvents();
                    game.Update();
                    game.Render();
                }
                game.GetState<Scenery>()->freezeNow = true;
                PlayUntilTheEnd(game);
                game.Shutdown();
                std::fprintf(stderr, "Shutdown returned\n");
                std::_Exit(8);
            },
            ::testing::ExitedWithCode(0),
            "does not answer: saving and shutting down without it(.|\n)*Scenery saved\n(.|\n)*Ended without "
            "the display");
    }
    GTEST_FLAG_SET(death_test_style, style);
    unsetenv("CINDRAKE_FROZEN_FOLDER");
}
#endif
