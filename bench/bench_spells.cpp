// The spells' per-frame work: one laser frame (a beam marched over open ground to its full 80
// cells, its sensor body made, the old beams advanced and pruned) and one fire-ball burst in
// stone (the disc of cells broken on both layers, with their drops). Runs without a display:
//   build/bench/bench_spells
#include "BenchServices.h"
#include "engine/Settings.h"
#include "engine/SoundPlayer.h"
#include "entities/EntityList.h"
#include "entities/FireSpell.h"
#include "entities/Laser.h"
#include "level/World.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace
{
struct SpellWorld
{
    explicit SpellWorld(uint16_t fill)
    {
        std::cout.setstate(std::ios::failbit); // the registries' count lines
        BenchBlocks();
        std::cout.clear();
        world.SetSize(512);
        world.MakeRegions();
        world.Map().Picture().create(512, World::kHeight);
        for (uint16_t cy = 0; cy < 4; ++cy)
            for (uint16_t cx = 0; cx < 8; ++cx)
                Load(cx, cy, fill);
    }

    void Load(uint16_t cx, uint16_t cy, uint16_t fill)
    {
        Chunk* chunk = world.GetChunk(cx, cy);
        for (Chunk::Layer& layer : chunk->layers)
        {
            layer.ids.assign(Chunk::kCells, 0);
            layer.data.assign(Chunk::kCells, 0);
        }
        chunk->layers[0].ids.assign(Chunk::kCells, fill);
        chunk->layers[1].ids.assign(Chunk::kCells, fill);
        chunk->loaded = chunk->generated = true;
    }

    World world{BenchServices()};
};

void BM_LaserFrame(benchmark::State& state)
{
    SpellWorld open(BlockId::Air);
    Laser laser;
    laser.firing = true;
    float mana = 1e9f;
    for (auto _ : state)
        laser.Update(1.0f / 60.0f, open.world, b2Vec2(40.5f, -60.5f), b2Vec2(200.0f, -60.5f), mana);
    state.counters["beams_alive"] = static_cast<double>(laser.beams.size());
}
BENCHMARK(BM_LaserFrame)->Unit(benchmark::kMicrosecond);

void BM_FireBallBurstInStone(benchmark::State& state)
{
    SpellWorld stone(BlockId::Stone);
    for (auto _ : state)
    {
        state.PauseTiming();
        stone.Load(1, 1, BlockId::Stone);
        state.ResumeTiming();
        FireSpell::Blast(stone.world, b2Vec2(48.5f, -48.5f));
        state.PauseTiming();
        stone.world.GetEntities().Update(0.0f, WorldView());
        for (const auto& e : stone.world.GetEntities().Entities())
            e->alive = false;
        stone.world.GetEntities().Update(0.0f, WorldView());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FireBallBurstInStone)->Unit(benchmark::kMicrosecond);

// A whole world frame in solid stone (update and draw of a 1280 x 720 view, the sounds' frame
// end), with and without a fire-ball blast in it: the blast breaks its disc of cells on both
// layers, each with its drop, its sound and its particles. The two are meant to be read side by
// side from one run. The chunks within the simulation distance of the blast are stone; between
// two timed frames the stone is put back, the drops and particles cleared and the pictures
// rebuilt, untimed. Needs a display (the frame draws) and an audio device (ALSOFT_DRIVERS=null):
//   ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_spells --benchmark_filter=StoneFrame
class StoneFrame
{
public:
    static constexpr uint16_t kCx = 3;
    static constexpr uint16_t kCy = 3;

    StoneFrame() : stone(BlockId::Air)
    {
        // The pictures and sounds are read below "Assets/" in the working folder.
        std::filesystem::current_path(std::filesystem::path(CINDRAKE_ASSETS_DIR).parent_path());
        World& world = stone.world;
        world.SetSimulationDistance(2.0f);
        centre = b2Vec2(kCx * Chunk::kSize + 16.5f, -(kCy * Chunk::kSize + 16.5f));
        world.SetPlayerPosition({centre.x, centre.y});
        ready = target.create(1280, 720);
        view = WorldView{{centre.x - 20.0f, -centre.y - 11.25f}, 32.0f, {1280, 720}};
        Refill();
    }

    // Stone again everywhere near the blast, nothing loose left, and two frames to settle.
    void Refill()
    {
        World& world = stone.world;
        for (uint16_t cy = 0; cy < 8; ++cy)
            for (uint16_t cx = 0; cx < 8; ++cx)
            {
                Chunk* chunk = world.GetChunk(cx, cy);
                const bool near = World::IsWithinDistance(cx - kCx, cy - kCy, 2.0f);
                if (near)
                {
                    stone.Load(cx, cy, BlockId::Stone);
                    for (Chunk::Layer& layer : chunk->layers)
                        layer.dirty = true;
                }
                else if (chunk && chunk->loaded)
                {
                    chunk->Unload(world.Map().Picture());
                    chunk->generated = false;
                }
            }
        for (const auto& e : world.GetEntities().Entities())
            e->alive = false;
        world.Update(5.0f, view); // the particles age out, the drops go
        Frame(false);
        Frame(false);
    }

    void Frame(bool blast)
    {
        if (blast) FireSpell::Blast(stone.world, centre);
        stone.world.Update(1.0f / 60.0f, view);
        target.clear();
        stone.world.Render(view, target);
        target.display();
        Torvane::SoundPlayer::Instance().Update(1.0f / 60.0f);
    }

    SpellWorld stone;
    sf::RenderTexture target;
    WorldView view;
    b2Vec2 centre;
    bool ready = false;
};

void StoneFrameRun(benchmark::State& state, bool blast)
{
    StoneFrame frame;
    if (!frame.ready)
    {
        state.SkipWithError("no render texture (run under a display)");
        return;
    }
    size_t particles = 0;
    double sounds = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const size_t soundsBefore = Torvane::SoundPlayer::Instance().PlayingCount();
        state.ResumeTiming();
        frame.Frame(blast);
        state.PauseTiming();
        particles = frame.stone.world.GetParticles().Size();
        // (the sweep of finished sounds may fall in the frame: then this reads low)
        sounds = std::max(static_cast<double>(Torvane::SoundPlayer::Instance().PlayingCount()) -
                              static_cast<double>(soundsBefore),
                          0.0);
        frame.Refill();
        state.ResumeTiming();
    }
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["sounds_started"] = sounds;
    Torvane::SoundPlayer::Destroy();
}

void BM_StoneFrame(benchmark::State& state)
{
    StoneFrameRun(state, false);
}
BENCHMARK(BM_StoneFrame)->Unit(benchmark::kMicrosecond);

void BM_StoneFrameWithFireBallBlast(benchmark::State& state)
{
    StoneFrameRun(state, true);
}
BENCHMARK(BM_StoneFrameWithFireBallBlast)->Unit(benchmark::kMicrosecond);
} // namespace
