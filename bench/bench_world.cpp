// The live world: loading a saved medium world, streaming chunks in and out around a moving
// player, and one frame of World::Update + World::Render at two simulation distances, with the
// resident memory of the process. Run by hand under a display (the frames draw):
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_world
// The first run generates the world into the temporary folder (a few seconds); later runs reuse it.
#include "BenchServices.h"
#include "engine/Settings.h"
#include "level/World.h"
#include "world/WorldView.h"

#include "BenchWorld.h"
#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
constexpr const char* kWorldName = "Bench";

// A working folder with the game's assets and one saved world of size class 1.
void EnterBenchFolder()
{
    static bool ready = false;
    if (!ready) bench::EnterWorldFolder("cindrake-bench-world", kWorldName);
    ready = true;
}

// Resident memory of the process in MiB.
double ResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
        {
            std::istringstream fields(line.substr(6));
            double kib = 0;
            fields >> kib;
            return kib / 1024.0;
        }
    return 0.0;
}

// The simulation distance SetView asks for, handed to each world the benchmark makes.
float viewDistance = 2.0f;

void SetView(uint32_t width, uint32_t height, float distance)
{
    auto& s = Torvane::Settings::Instance();
    s.Fullscreen = false;
    s.WindowWidth = width;
    s.WindowHeight = height;
    viewDistance = distance;
}

// Puts the player on the ground in the middle of the world (the saved spawn may lie anywhere).
void PlaceAtSurface(World& world)
{
    const int x = static_cast<int>(world.GetWidth() / 2);
    world.SetPlayerPosition({x + 0.5f, -static_cast<float>(world.Settings().GetSurfaceHeight(x) - 1)});
}

// A view of width x height pixels centred on the world's player position.
WorldView ViewOn(const World& world, float zoom, uint32_t width, uint32_t height)
{
    return WorldView{
        {world.PlayerPosition().x - width / (2.0f * zoom), -world.PlayerPosition().y - height / (2.0f * zoom)},
        zoom,
        {width, height}};
}

// Opening the saved world up to the end of World::Init: header, region index, stations.
void BM_LoadWorldToInitDone(benchmark::State& state)
{
    EnterBenchFolder();
    SetView(0, 0, 5.0f);
    for (auto _ : state)
    {
        auto world = std::make_unique<World>(BenchServices());
        world->SetSimulationDistance(viewDistance);
        if (!world->Init(nullptr, nullptr, kWorldName, 0, 0, 0)) state.SkipWithError("load failed");
        state.PauseTiming();
        world.reset(); // its save is not part of the load
        state.ResumeTiming();
    }
}

// Opening the saved world up to its first frame drawn: the chunks around the player are read,
// and those in the 1920 x 1080 view get their pictures and are drawn.
void BM_LoadWorldToFirstFrame(benchmark::State& state)
{
    EnterBenchFolder();
    SetView(1920, 1080, static_cast<float>(state.range(0)) / 2.0f);
    sf::RenderTexture target;
    if (!target.create(1920, 1080)) state.SkipWithError("no render texture (run under a display)");
    int64_t chunks = 0;
    for (auto _ : state)
    {
        auto world = std::make_unique<World>(BenchServices());
        world->SetSimulationDistance(viewDistance);
        if (!world->Init(nullptr, nullptr, kWorldName, 0, 0, 0)) state.SkipWithError("load failed");
        PlaceAtSurface(*world);
        const WorldView view = ViewOn(*world, 32.0f, 1920, 1080);
        world->Update(1.0f / 60.0f, view);
        target.clear();
        world->Render(view, target);
        target.display();
        state.PauseTiming();
        chunks = 0;
        for (const Region& region : world->Map().Regions())
            for (const Chunk& chunk : region.chunks)
                chunks += chunk.loaded;
        world.reset();
        state.ResumeTiming();
    }
    state.counters["chunks_loaded"] = static_cast<double>(chunks);
}

// The player steps one chunk sideways each time: a ring of chunks is read on one side and written
// back and dropped on the other.
void BM_StreamRing(benchmark::State& state)
{
    EnterBenchFolder();
    SetView(0, 0, static_cast<float>(state.range(0)) / 2.0f);
    World world{BenchServices()};
    world.SetSimulationDistance(viewDistance);
    if (!world.Init(nullptr, nullptr, kWorldName, 0, 0, 0)) state.SkipWithError("load failed");
    PlaceAtSurface(world);
    const WorldView view;
    world.StreamChunks(view);
    float step = 32.0f;
    for (auto _ : state)
    {
        world.SetPlayerPosition(world.PlayerPosition() + sf::Vector2f(step, 0.0f));
        step = -step;
        world.StreamChunks(view);
    }
}

// One frame once the chunks around the player are loaded and drawn: the update (colliders,
// streaming's keep pass and block updates, entities, physics) and the render of a 1920 x 1080 view.
void BM_Frame(benchmark::State& state)
{
    EnterBenchFolder();
    const float distance = static_cast<float>(state.range(0)) / 2.0f;
    SetView(1920, 1080, distance);
    World world{BenchServices()};
    world.SetSimulationDistance(viewDistance);
    if (!world.Init(nullptr, nullptr, kWorldName, 0, 0, 0)) state.SkipWithError("load failed");
    PlaceAtSurface(world);
    sf::RenderTexture target;
    if (!target.create(1920, 1080)) state.SkipWithError("no render texture (run under a display)");
    const WorldView view = ViewOn(world, 32.0f, 1920, 1080);
    for (int i = 0; i < 3; ++i) // in, built, steady
    {
        world.Update(1.0f / 60.0f, view);
        world.Render(view, target);
    }
    for (auto _ : state)
    {
        world.Update(1.0f / 60.0f, view);
        target.clear();
        world.Render(view, target);
        target.display();
    }
    state.counters["chunks_drawn"] = world.ChunksDrawn();
    state.counters["rss_MiB"] = ResidentMiB();
}

// The update alone (no drawing), the world's share of the frame's work on the processor.
void BM_UpdateOnly(benchmark::State& state)
{
    EnterBenchFolder();
    SetView(1920, 1080, static_cast<float>(state.range(0)) / 2.0f);
    World world{BenchServices()};
    world.SetSimulationDistance(viewDistance);
    if (!world.Init(nullptr, nullptr, kWorldName, 0, 0, 0)) state.SkipWithError("load failed");
    PlaceAtSurface(world);
    const WorldView view = ViewOn(world, 32.0f, 1920, 1080);
    for (int i = 0; i < 3; ++i)
        world.Update(1.0f / 60.0f, view);
    for (auto _ : state)
        world.Update(1.0f / 60.0f, view);
}
} // namespace

BENCHMARK(BM_LoadWorldToInitDone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWorldToFirstFrame)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond); // distance x 2
BENCHMARK(BM_StreamRing)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateOnly)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);
