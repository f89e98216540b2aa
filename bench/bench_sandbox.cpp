// The game as a player meets it, in one process with a real window at 1280 x 720: Play on a saved
// world of size class 1 up to the first sandbox frame on screen (behind the loading screen, drawn
// at the default limit of 60 frames a second), and one sandbox frame (update, draw, display) once
// play runs, with no frame limit. Run by hand under a display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_sandbox
// BM_FirstSecondsOfPlay gives the drawing thread's longest frame over the first 20 s of play.
// The first Play of a process, from the main menu on screen, is the one a player waits for (nothing
// of the world read yet, no memory reused):
// first_ms gives it, and first_cpu_ms the processor time it took summed over every thread of the
// process (the loading task, the picture readers and the driver's own threads); cpu_ms is the mean
// of that over every Play. Run the program several times to compare them.
// The first run generates the world into the temporary folder; later runs reuse it, put back as it
// was made before each run.
#include "engine/Game.h"
#include "engine/Settings.h"

#include "level/World.h"
#include "states/StateLoading.h"
#include "states/StateMainMenu.h"
#include "states/StateSandbox.h"
#include <cstdlib>

#include "BenchWorld.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>

namespace
{
constexpr const char* kWorldName = "BenchPlay";

void EnterBenchFolder()
{
    static bool ready = false;
    if (!ready) bench::EnterWorldFolder("cindrake-bench-sandbox", kWorldName);
    ready = true;
    // Every run plays the world as it was made: the player where it starts, nothing built.
    bench::RestoreMadeSaves();
}

// A running game at 1280 x 720 with the given frame limit (0 for none), showing the main menu.
Torvane::Game& StartGame(unsigned fpsLimit)
{
    EnterBenchFolder();
    if (Torvane::Game::Exists()) Torvane::Game::Instance().Shutdown();
    Torvane::Settings::Destroy();
    // The game reads its settings file when it starts: the one an earlier benchmark left on leaving
    // would override the values set here (its frame limit of 60, say).
    std::error_code ec;
    std::filesystem::remove("Settings.cfg", ec);
    Torvane::Settings& s = Torvane::Settings::Instance();
    s.WindowWidth = 1280;
    s.WindowHeight = 720;
    s.FPSLimit = fpsLimit;
    s.VSync = false;
    // BENCH_SIMULATION_DISTANCE measures at another simulation distance than the settings' default.
    if (const char* distance = std::getenv("BENCH_SIMULATION_DISTANCE")) s.SimulationDistance = std::stof(distance);
    Torvane::Game& game = Torvane::Game::Instance();
    Torvane::WindowConfig config;
    config.title = "Cindrake";
    game.Configure(config);
    game.SetFocusQuery([] { return true; });
    game.SetSafeStateFactory([&game] { return game.Build<StateMainMenu>(); });
    game.SetState<StateMainMenu>();
    game.SetRunning(true);
    game.Init();
    return game;
}

void Frame(Torvane::Game& game)
{
    sf::Event event;
    while (game.GetWindow().pollEvent(event))
    {
    }
    game.Update();
    game.Render();
}

// Processor time of the whole process so far, every thread summed, in milliseconds.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool PlayUntilSandbox(Torvane::Game& game)
{
    game.SetState<StateLoading>(std::string(kWorldName), 0, false, 1);
    while (game.GetState<StateLoading>())
        Frame(game);
    if (!game.GetState<StateSandbox>()) return false;
    Frame(game); // the first sandbox frame on screen
    return true;
}

void BM_PlayToFirstSandboxFrame(benchmark::State& state)
{
    // The loading screen draws at the player's default limit: drawing it flat out would take the
    // processor from the load it waits for.
    Torvane::Game& game = StartGame(60);
    // A player sees the main menu before pressing Play: its first frames (the menu's pictures, and
    // the renderer preparing what they draw, which the loading screen draws too) are behind them.
    for (int i = 0; i < 30; ++i)
        Frame(game);
    double first = -1.0;
    double firstCpu = -1.0;
    double cpu = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuMs();
        if (!PlayUntilSandbox(game)) state.SkipWithError("the world did not load");
        const double cpuSpent = ProcessCpuMs() - cpuStart;
        cpu += cpuSpent;
        if (first < 0.0)
        {
            first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            firstCpu = cpuSpent;
        }
        state.PauseTiming();
        game.SetState<StateMainMenu>(); // leaving saves the world; not part of the figure
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first;
    state.counters["first_cpu_ms"] = firstCpu;
    state.counters["cpu_ms"] = state.iterations() > 0 ? cpu / static_cast<double>(state.iterations()) : 0.0;
    game.Shutdown();
}

void BM_SandboxFrame(benchmark::State& state)
{
    Torvane::Game& game = StartGame(0);
    if (!PlayUntilSandbox(game)) state.SkipWithError("the world did not load");
    for (int i = 0; i < 120; ++i) // let the player land and the chunks around settle
        Frame(game);
    for (auto _ : state)
        Frame(game);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    game.Shutdown();
}

// One sandbox frame while the player travels over the land at full speed (gliding and powered up:
// 18 cells a second) at 60 frames a second: the view crosses a chunk border every hundred frames
// or so, and the streaming reads the chunks ahead and lets those behind go. The player is carried
// by hand a fixed step a frame (and kept above the treetops), so every run travels the same way
// whatever the machine's speed.
// 600 frames: ten seconds of play, some six chunk borders.
void BM_SandboxFrameTravelling(benchmark::State& state)
{
    Torvane::Game& game = StartGame(0);
    if (!PlayUntilSandbox(game)) state.SkipWithError("the world did not load");
    const std::shared_ptr<StateSandbox> sandbox = game.GetState<StateSandbox>();
    b2Body* body = sandbox ? sandbox->player.GetBody() : nullptr;
    if (!body)
    {
        state.SkipWithError("no player body");
        game.Shutdown();
        return;
    }
    Player& player = sandbox->player;
    const World& world = sandbox->world;
    constexpr int kGlideHeight = 24; // cells above the terrain: over the trees
    // Every run sets out from the middle of the world.
    auto aboveGround = [&world](float x)
    { return b2Vec2(x, -static_cast<float>(world.Settings().GetSurfaceHeight(static_cast<int>(x)) - kGlideHeight)); };
    // The player's place is kept here, not read back from the body: a frame's physics (a treetop
    // in the way) must not change the path.
    float x = static_cast<float>(world.GetWidth() / 2) + 0.5f;
    for (int i = 0; i < 120; ++i)
    {
        player.StopAndMove(aboveGround(x));
        Frame(game);
    }
    const float speed = player.walkSpeed * player.glideSpeedFactor * player.powerUpFactor;
    const float step = speed / 60.0f;
    const float margin = 6.0f * Chunk::kSize; // turns back this far from the world's sides
    float direction = 1.0f;
    int64_t borders = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const int chunkBefore = static_cast<int>(x) / Chunk::kSize;
        if (x + step > static_cast<float>(world.GetWidth()) - margin) direction = -1.0f;
        if (x - step < margin) direction = 1.0f;
        x += direction * step;
        player.StopAndMove(aboveGround(x)); // the feet and the weapon come along
        body->SetLinearVelocity(b2Vec2(direction * speed, 0.0f));
        borders += static_cast<int>(x) / Chunk::kSize != chunkBefore;
        state.ResumeTiming();
        Frame(game);
    }
    state.counters["chunk_borders"] = static_cast<double>(borders);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    game.Shutdown();
}
// Processor time of the calling thread so far, in milliseconds.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The first 20 s of play as a player meets them, at the default limit of 60 frames a second, every
// frame a sixtieth of a second of play: the background reads the pictures play has not needed yet
// and the drawing thread makes them textures between frames. The player is hit at 10 s (the
// damage flash, a picture of five screens) and left at 10 % health at 15 s (the danger overlay).
// longest_cpu_ms: the processor time the drawing thread (this one) spent on the longest frame after
// the first, at longest_at_s seconds of play; first_cpu_ms: the first frame's; settled_cpu_ms and
// settled_at_s: the same from 1 s of play on, once the player has landed; flash_cpu_ms: the longest
// frame of the half second from the hit. A frame must stay within 16.7 ms to keep 60 frames a
// second.
void BM_FirstSecondsOfPlay(benchmark::State& state)
{
    constexpr int kFrames = 20 * 60;
    for (auto _ : state)
    {
        Torvane::Game& game = StartGame(60);
        for (int i = 0; i < 30; ++i) // the main menu a player sees before pressing Play
            Frame(game);
        game.FixFrameTime(1.0f / 60.0f);
        game.SetState<StateLoading>(std::string(kWorldName), 0, false, 1);
        while (game.GetState<StateLoading>())
            Frame(game);
        std::shared_ptr<StateSandbox> sandbox = game.GetState<StateSandbox>();
        if (!sandbox)
        {
            state.SkipWithError("the world did not load");
            game.Shutdown();
            return;
        }
        double longest = 0.0, settled = 0.0, flash = 0.0;
        double first = 0.0;
        int longestAt = 0, settledAt = 0;
        for (int frame = 0; frame < kFrames; ++frame)
        {
            if (frame == 10 * 60) sandbox->player.Vitals().HazardHit(1.0f, false);
            if (frame == 15 * 60) sandbox->player.Vitals().SetHealth(0.1f * sandbox->player.MaxHealth());
            const double start = ThreadCpuMs();
            Frame(game);
            const double spent = ThreadCpuMs() - start;
            if (frame == 0)
                first = spent;
            else if (spent > longest)
            {
                longest = spent;
                longestAt = frame;
            }
            if (frame >= 60 && spent > settled)
            {
                settled = spent;
                settledAt = frame;
            }
            if (frame >= 10 * 60 && frame < 10 * 60 + 30) flash = std::max(flash, spent);
        }
        state.counters["longest_cpu_ms"] = longest;
        state.counters["longest_at_s"] = static_cast<double>(longestAt) / 60.0;
        state.counters["first_cpu_ms"] = first;
        state.counters["settled_cpu_ms"] = settled;
        state.counters["settled_at_s"] = static_cast<double>(settledAt) / 60.0;
        state.counters["flash_cpu_ms"] = flash;
        sandbox.reset();
        game.Shutdown();
    }
}
} // namespace

BENCHMARK(BM_PlayToFirstSandboxFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SandboxFrameTravelling)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(600);
BENCHMARK(BM_FirstSecondsOfPlay)->Unit(benchmark::kMillisecond)->Iterations(1);
