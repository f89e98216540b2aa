// The spells' per-frame work: one laser frame (a beam marched over open ground to its full 80
// cells, its sensor body made, the old beams advanced and pruned) and one fire-ball burst in
// stone (the disc of cells broken on both layers, with their drops). Runs without a display:
//   build/bench/bench_spells
#include "entities/EntityList.h"
#include "entities/FireSpell.h"
#include "entities/Laser.h"
#include "items/ItemRegistry.h"
#include "world/World.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <benchmark/benchmark.h>

#include <iostream>

namespace
{
struct SpellWorld
{
    explicit SpellWorld(uint16_t fill)
    {
        std::cout.setstate(std::ios::failbit); // the registries' count lines
        if (!BlockRegistry::Get()) BlockRegistry::Create().RegisterAll();
        RegisterItems();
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

    World world;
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
} // namespace
