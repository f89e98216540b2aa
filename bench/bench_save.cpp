// Saving a world in play: the saved world of size class 1 is opened, the chunks around the player
// are streamed in (simulation distance 5) and each save follows one edited cell. Run by hand:
//   build/bench/bench_save
#include "BenchServices.h"
#include "engine/Settings.h"
#include "level/World.h"
#include "player/Camera.h"
#include "world/blocks/BlockId.h"

#include "BenchWorld.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr const char* kWorldName = "Bench";

void BM_SaveAfterOneEdit(benchmark::State& state)
{
    bench::EnterWorldFolder("cindrake-bench-world", kWorldName);
    auto& settings = Torvane::Settings::Instance();
    settings.Fullscreen = false;
    settings.WindowWidth = 0;
    settings.WindowHeight = 0;

    World world{BenchServices()};
    world.SetSimulationDistance(5.0f);
    if (!world.Init(nullptr, nullptr, kWorldName, 0, 0, 0))
    {
        state.SkipWithError("load failed");
        return;
    }
    const int x = static_cast<int>(world.GetWidth() / 2);
    const int surface = world.Settings().GetSurfaceHeight(x);
    world.SetPlayerPosition({x + 0.5f, -static_cast<float>(surface - 1)});
    Camera camera;
    world.StreamChunks(camera.View());
    // What streaming itself changed is on disk before the first timed save.
    if (!world.Save())
    {
        state.SkipWithError("save failed");
        return;
    }

    // A cell above the ground, toggled between two blocks so that every save has an edit to write.
    const auto cx = static_cast<uint16_t>(x);
    const auto cy = static_cast<uint16_t>(surface - 3);
    bool stone = false;
    for (auto _ : state)
    {
        stone = !stone;
        world.SetBlock(stone ? BlockId::Stone : BlockId::Air, cx, cy, 1, 0);
        if (!world.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_SaveAfterOneEdit)->Unit(benchmark::kMillisecond);
} // namespace
