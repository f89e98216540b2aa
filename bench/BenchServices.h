#pragma once
// The services a benchmark hands the model: the game's resources, a silent sound player, a
// random source with a fixed seed, so every run draws the same numbers, the item catalogue (one
// registry of the benchmark's own, filled once) and the block registry (made with the whole id
// table when the benchmark made none).
#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "items/ItemRegistry.h"
#include "items/ModelServices.h"
#include "world/blocks/BlockRegistry.h"

inline ModelServices BenchServices()
{
    static Torvane::SoundPlayer sounds(Torvane::SoundPlayer::Mode::Silent);
    static Torvane::Random random(1);
    random.Seed(1);
    static const ItemRegistry& items = []() -> const ItemRegistry&
    {
        static ItemRegistry made;
        RegisterItems(made);
        return made;
    }();
    if (!BlockRegistry::Get()) BlockRegistry::Create().RegisterAll();
    return ModelServices{Torvane::ResourceManager::Instance(), sounds, random, items, BlockRegistry::Get()};
}
