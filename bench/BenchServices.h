#pragma once
// The services a benchmark hands the model: the game's resources, a silent sound player, a
// random source with a fixed seed, so every run draws the same numbers, the item catalogue (one
// registry of the benchmark's own, filled once) and the block registry (BenchBlocks: the whole id
// table, made once).
#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "items/ItemRegistry.h"
#include "items/ModelServices.h"
#include "world/blocks/BlockRegistry.h"

inline BlockRegistry& BenchBlocks()
{
    static BlockRegistry::Holder holder;
    return holder.blocks;
}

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
    return ModelServices{Torvane::ResourceManager::Instance(), sounds, random, items, &BenchBlocks()};
}
