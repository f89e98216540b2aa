// One frame of each boss at its busiest, updated and drawn into a 1280 x 720 off-screen target at
// 32 pixels a cell (finished before the clock stops): the crab blowing bubbles, the Hades boss
// with a rain of fireballs and two fans in flight, the Creator with a sun, a black hole, a ring of
// burst rays and a spray of star shots (each also with its update alone and its draw alone, the
// draw then repeating the same frame). Run by hand under a display:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_bosses
#include "BenchServices.h"
#include "engine/ResourceManager.h"
#include "entities/CrabBoss.h"
#include "entities/Creator.h"
#include "entities/EntityList.h"
#include "entities/HadesBoss.h"
#include "entities/WorldPlayer.h"
#include "level/World.h"
#include "world/WorldView.h"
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
// A player that stands still and shrugs every hit off.
class Dummy : public WorldPlayer
{
public:
    explicit Dummy(World& world)
    {
        b2BodyDef def;
        def.position.Set(20.0f, -12.0f);
        body = world.GetB2World().CreateBody(&def);
    }
    b2Body* GetBody() const override { return body; }
    void Update(float, const WorldView&, const PlayerInput&) override {}
    void Render(sf::RenderTarget&, const WorldView&) override {}
    void RequestTeleport(float, float) override {}
    void AddMeleeContact(EntityId) override {}
    void RemoveMeleeContacts(EntityId) override {}

private:
    b2Body* body = nullptr;
};

struct Arena
{
    Arena()
    {
        std::error_code ec;
        const auto folder = std::filesystem::temp_directory_path() / "cindrake-bench-bosses";
        std::filesystem::create_directories(folder, ec);
        std::filesystem::current_path(folder, ec);
        if (!std::filesystem::exists("Assets", ec))
            std::filesystem::create_directory_symlink(CINDRAKE_ASSETS_DIR, "Assets", ec);
        BenchBlocks();
        Torvane::ResourceManager::Instance();
        world.SetSize(512);
        world.MakeRegions();
        world.Map().Picture().create(512, World::kHeight);
        world.SetPlayer(&player);
        view.zoom = 32.0f;
        view.viewport = sf::Vector2u(1280, 720);
        target.create(1280, 720);
    }

    // Mode 0: update and draw; 1: the update alone; 2: the draw alone (of a frame that a second of
    // updates has filled first).
    void Frame(Entity& boss, int64_t mode)
    {
        const float dt = 1.0f / 60.0f;
        if (mode != 2 || warming > 0) boss.Update(dt, view, nullptr);
        if (warming > 0 && --warming > 0) return;
        if (mode == 1) return;
        target.clear();
        boss.Draw(target, view, nullptr);
        target.display();
        glFinish(); // the frame counts until the renderer has drawn it
    }

    int warming = 0; // updates still to run before a draw-alone measure
    World world{BenchServices()};
    Dummy player{world};
    WorldView view;
    sf::RenderTexture target;
};

Arena& TheArena()
{
    static Arena arena;
    return arena;
}

void BM_CrabBubbles(benchmark::State& state)
{
    Arena& arena = TheArena();
    std::srand(1);
    CrabBoss* crab = arena.world.GetEntities().Add<CrabBoss>(20.0f, 16.0f);
    crab->health = 1.0e9f;
    arena.warming = state.range(0) == 2 ? 60 : 0;
    for (auto _ : state)
    {
        crab->bubbling = true; // a bubble a frame, each living two seconds
        crab->SetAnimationState(CrabBoss::Bubbles);
        arena.Frame(*crab, state.range(0));
    }
    state.counters["bubbles"] = static_cast<double>(crab->bubbles.size());
    crab->alive = false;
    arena.world.GetEntities().Update(0.0f, arena.view);
}
BENCHMARK(BM_CrabBubbles)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_HadesRainAndFans(benchmark::State& state)
{
    Arena& arena = TheArena();
    std::srand(1);
    HadesBoss* hades = arena.world.GetEntities().Add<HadesBoss>(10.0f, 6.0f);
    hades->health = hades->maxHealth = 1.0e9f;
    arena.warming = state.range(0) == 2 ? 60 : 0;
    for (auto _ : state)
    {
        if (hades->fireballs.size() < 54)
        {
            hades->SpawnFireballRain(hades->body);
            hades->SpawnFireballFan(hades->headBody1, 7);
            hades->SpawnFireballFan(hades->headBody2, 7);
        }
        arena.Frame(*hades, state.range(0));
    }
    state.counters["fireballs"] = static_cast<double>(hades->fireballs.size());
    hades->alive = false;
    arena.world.GetEntities().Update(0.0f, arena.view);
}
BENCHMARK(BM_HadesRainAndFans)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CreatorSkyFull(benchmark::State& state)
{
    Arena& arena = TheArena();
    std::srand(1);
    Creator* creator = arena.world.GetEntities().Add<Creator>(20.0f, 4.0f);
    creator->health = creator->maxHealth = 1.0e9f;
    const b2Vec2 p = arena.player.GetBody()->GetPosition();
    arena.warming = state.range(0) == 2 ? 60 : 0;
    for (auto _ : state)
    {
        creator->readyForAttack = false; // no roll: the projectiles below are the load
        if (creator->suns.empty()) creator->suns.push_back(Sun{p + b2Vec2(-8.0f, 6.0f)});
        if (creator->blackHoles.empty()) creator->blackHoles.push_back(BlackHole{p + b2Vec2(8.0f, 6.0f)});
        while (creator->starShots.size() < 60)
            creator->ShootStar(creator->handBodies[0], p);
        if (creator->burstRays.empty())
        {
            creator->attackTarget = p;
            creator->burstActive = true;
            creator->attackTimer = 0.9f;
            creator->handBodies[1]->SetTransform(p, 0.0f);
            creator->UpdateBurst(0.0f, p);
            creator->burstActive = false;
        }
        arena.Frame(*creator, state.range(0));
    }
    state.counters["rays"] = static_cast<double>(creator->burstRays.size() + creator->sunRays.size());
    state.counters["shots"] = static_cast<double>(creator->starShots.size());
    creator->alive = false;
    arena.world.GetEntities().Update(0.0f, arena.view);
}
BENCHMARK(BM_CreatorSkyFull)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
} // namespace
