#pragma once
// The services a test hands the model: a silent sound player, a seeded random source, the
// game's resource cache, the item catalogue (Items()) and the block registry the test made (with
// none made yet, one with the whole id table is made for it: build the registry a test changes
// before its world).
#include "engine/Random.h"
#include "engine/SoundPlayer.h"
#include "items/ItemRegistry.h"
#include "items/ModelServices.h"

#include <cstdint>

namespace testsupport
{
// The whole item catalogue, filled by RegisterItems once per test program and never changed: what
// the bundles below hand the model. A test that needs other items builds a registry of its own.
const ItemRegistry& Items();

// One silent player and one random source for the whole test program; the source is seeded again
// with `seed` at each call, so a test that builds its world through this starts from known numbers.
ModelServices Services(uint64_t seed = 1);

// A bundle of its own: for a test that runs two worlds side by side and compares them.
struct OwnServices
{
    explicit OwnServices(uint64_t seed = 1) : random(seed) {}
    ModelServices Bundle();

    Torvane::SoundPlayer sounds{Torvane::SoundPlayer::Mode::Silent};
    Torvane::Random random;
    // The items the bundle hands on: the catalogue, unless the test points it at its own registry.
    const ItemRegistry* items = &Items();
};
} // namespace testsupport
