#pragma once
// The services a benchmark hands the model: the game's resources, a silent sound player and a
// random source with a fixed seed, so every run draws the same numbers.
#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "items/ModelServices.h"
#include "world/blocks/BlockRegistry.h"

inline ModelServices BenchServices()
{
    static Torvane::SoundPlayer sounds(Torvane::SoundPlayer::Mode::Silent);
    static Torvane::Random random(1);
    random.Seed(1);
    return ModelServices{Torvane::ResourceManager::Instance(), sounds, random, BlockRegistry::Get()};
}
