#pragma once
// The services a test hands the model: a silent sound player, a seeded random source, the
// game's resource cache, the item catalogue (Items()) and the block registry (Blocks(): the one a
// test put in place with worldtest::RegistryScope, else the program's shared one; build the
// registry a test changes before its world).
#include "engine/Random.h"
#include "engine/SoundPlayer.h"
#include "items/ItemRegistry.h"
#include "items/ModelServices.h"

#include <cstdint>

class BlockRegistry;

namespace testsupport
{
// The block registry the bundles below hand the model: the one given to UseBlocks, else one with
// the whole id table made once for the test program.
BlockRegistry& Blocks();
// Puts a registry the test owns in place of the shared one until UseBlocks(nullptr); returns the
// one it replaces (null for the shared one).
BlockRegistry* UseBlocks(BlockRegistry* registry);
// The one put in place by UseBlocks, or null.
BlockRegistry* BlocksInPlace();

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
