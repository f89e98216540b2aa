#pragma once
// The services the model works with, built by the sandbox and handed to the world when it is
// made; the world hands them on to its entities, block hooks and stations. Model code reaches
// resources, sounds, the block and item registries and randomness only through this bundle, never
// through a singleton, so a test builds the model with a silent sound player, registries it made
// and a seeded random source (see tests/support/TestServices.h).
//
// The references stay valid for the whole life of what holds the bundle: the sandbox destroys its
// world before the services.
namespace Torvane
{
class ResourceManager;
class SoundPlayer;
class Random;
} // namespace Torvane
class BlockRegistry;
class ItemRegistry;

struct ModelServices
{
    Torvane::ResourceManager& resources;
    Torvane::SoundPlayer& sounds;
    Torvane::Random& random;
    // The item catalogue stacks are made from by name; it outlives every stack of the world.
    const ItemRegistry& items;
    // The blocks, for the world and what lives in it (null below the world, which never reads it).
    BlockRegistry* blocks = nullptr;
};
