#pragma once
// A small world for tests: the block registry of the open world, a world a few regions wide with
// a world map, and helpers to load chunks and write cells without region files.
#include "support/TestSupport.h"
#include "support/TestServices.h"
#include "world/World.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockRegistry.h"

#include <cstdint>

namespace worldtest
{
// Makes the registry with the whole id table for the life of the object.
class RegistryScope
{
public:
    RegistryScope()
    {
        BlockRegistry::Destroy();
        testsupport::CaptureOutput quiet;
        BlockRegistry::Create().RegisterAll();
    }
    ~RegistryScope() { BlockRegistry::Destroy(); }
    RegistryScope(const RegistryScope&) = delete;
    RegistryScope& operator=(const RegistryScope&) = delete;

    BlockRegistry& Registry() { return *BlockRegistry::Get(); }
};

// A world `width` cells wide (a multiple of 256) with its regions and a map filled with `mapFill`.
class SmallWorld
{
public:
    // The world is built with `services` (the test program's shared bundle by default).
    explicit SmallWorld(uint32_t width = 512, sf::Color mapFill = sf::Color(178, 255, 251),
                        const ModelServices& services = testsupport::Services())
        : world(services)
    {
        world.SetSize(width);
        world.MakeRegions();
        world.Map().Picture().create(width, World::kHeight, mapFill);
    }

    // Loads a chunk with every cell Air (as if it had been read from its region file).
    Chunk& Load(uint16_t cx, uint16_t cy)
    {
        Chunk* chunk = world.GetChunk(cx, cy);
        for (Chunk::Layer& layer : chunk->layers)
        {
            layer.ids.assign(Chunk::kCells, 0);
            layer.data.assign(Chunk::kCells, 0);
            layer.dirty = true;
        }
        chunk->loaded = true;
        chunk->generated = true;
        return *chunk;
    }

    // Writes a cell of a loaded chunk.
    void Set(uint16_t x, uint16_t y, int layer, uint16_t id, uint8_t data = 0)
    {
        Chunk* chunk = world.GetChunk(x >> 5, y >> 5);
        const int index = Chunk::Index(x & 31, y & 31);
        chunk->layers[layer].ids[index] = id;
        chunk->layers[layer].data[index] = data;
    }

    World world;
};
} // namespace worldtest
