// One frame of a crowded fight: 200 mobs (slimes and crows) and about 5,000 particles in view of
// a 1280 x 720 window at 32 pixels a cell, updated and drawn (entities, colliders, physics step,
// particles, then the draw into an off-screen target, finished before the clock stops). Run by
// hand under a display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_mobs
#include "BenchServices.h"
#include "engine/ResourceManager.h"
#include "entities/AuraParticles.h"
#include "entities/Crow.h"
#include "entities/DustParticles.h"
#include "entities/EffectParticles.h"
#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "entities/Slime.h"
#include "level/World.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace
{
constexpr int kMobs = 200;
constexpr size_t kParticles = 5000;

// A world two chunks wide in view, with a stone floor at row 24.
struct Arena
{
    Arena()
    {
        std::error_code ec;
        const auto folder = std::filesystem::temp_directory_path() / "cindrake-bench-mobs";
        std::filesystem::create_directories(folder, ec);
        std::filesystem::current_path(folder, ec);
        if (!std::filesystem::exists("Assets", ec))
            std::filesystem::create_directory_symlink(CINDRAKE_ASSETS_DIR, "Assets", ec);
        BenchBlocks();
        Torvane::ResourceManager::Instance();

        world.SetSize(512);
        world.MakeRegions();
        world.Map().Picture().create(512, World::kHeight);
        for (uint16_t cx = 0; cx < 2; ++cx)
        {
            Chunk* chunk = world.GetChunk(cx, 0);
            for (Chunk::Layer& layer : chunk->layers)
            {
                layer.ids.assign(Chunk::kCells, 0);
                layer.data.assign(Chunk::kCells, 0);
            }
            for (int x = 0; x < Chunk::kSize; ++x)
                chunk->layers[0].ids[Chunk::Index(static_cast<uint8_t>(x), 24)] = BlockId::Stone;
            chunk->loaded = true;
            chunk->generated = true;
        }
        for (int i = 0; i < kMobs; ++i)
        {
            const float x = 1.0f + static_cast<float>(i % 38);
            const float y = 4.0f + static_cast<float>(i / 38) * 3.0f;
            Entity* mob = i % 2 ? static_cast<Entity*>(world.GetEntities().Add<Crow>(x, y))
                                : static_cast<Entity*>(world.GetEntities().Add<Slime>(x, y));
            mob->health = 1.0e9f; // they stay for the whole run
        }
        view.corner = sf::Vector2f(0.0f, 0.0f);
        view.zoom = 32.0f;
        view.viewport = sf::Vector2u(1280, 720);
        target.create(1280, 720);

        // The world's emitter starts only so many particles between two updates, as in the game:
        // the crowd is gathered with that budget lifted, and each measured frame tops it up within
        // the budget.
        ParticleEmitter& particles = world.GetParticles();
        const size_t budget = particles.FrameBudget();
        particles.SetFrameBudget(0);
        TopUpParticles();
        particles.SetFrameBudget(budget);
    }

    // Tops the world's emitter up to kParticles long-lived particles of the common classes, or
    // until the emitter takes no more this frame (its budget spent).
    void TopUpParticles()
    {
        ParticleEmitter& particles = world.GetParticles();
        while (particles.Size() < kParticles)
        {
            const size_t before = particles.Size();
            const float x = static_cast<float>(std::rand() % 40);
            const float y = static_cast<float>(std::rand() % 22);
            particles.Emit<BurnParticle>(x, y, 5);
            particles.Emit<PoisonParticle>(x, y, PoisonParticle::kCount);
            particles.Emit<DeathParticle>(x, y, 10, 1.0f);
            particles.Emit<RunParticle>(x, y, 5, std::string("TileSet/Dirt.png"), 1);
            particles.Emit<GravityParticle>(x, y, 10);
            if (particles.Size() == before) break;
        }
    }

    World world{BenchServices()};
    WorldView view;
    sf::RenderTexture target;
};

// Range 0: the whole frame; 1: the update alone; 2: the draw alone; 3: only the particles' draw;
// 4: only the mobs' draw.
void BM_MobsAndParticlesFrame(benchmark::State& state)
{
    static Arena arena;
    std::srand(1);
    const float dt = 1.0f / 60.0f;
    const int64_t mode = state.range(0);
    const bool update = mode == 0 || mode == 1;
    const bool draw = mode != 1;
    for (auto _ : state)
    {
        arena.TopUpParticles();
        if (update)
        {
            arena.world.GetEntities().Update(dt, arena.view);
            arena.world.GetParticles().Update(dt, arena.view);
            arena.world.GetB2World().Step(dt, 8, 3);
        }
        if (draw)
        {
            arena.target.clear();
            if (mode != 4) arena.world.GetParticles().Draw(arena.target, arena.view);
            if (mode != 3) arena.world.GetEntities().Draw(arena.target, arena.view);
            arena.target.display();
            glFinish(); // the frame counts until the renderer has drawn it
        }
    }
    state.counters["mobs"] = static_cast<double>(arena.world.GetEntities().Size());
    state.counters["particles"] = static_cast<double>(arena.world.GetParticles().Size());
}
BENCHMARK(BM_MobsAndParticlesFrame)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
} // namespace
