#pragma once
// A small world for tests: the block registry of the open world, a world a few regions wide with
// a world map, and helpers to load chunks and write cells without region files.
#include "level/World.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockRegistry.h"

#include <cstdint>
#include <memory>

namespace worldtest
{
// A fresh registry with the whole id table, handed to the worlds built through the test services
// for the life of the object: a test may change it without touching the program's shared one.
class RegistryScope
{
public:
    RegistryScope() : holder(Made()), before(testsupport::UseBlocks(&holder->blocks)) {}
    ~RegistryScope() { testsupport::UseBlocks(before); }
    RegistryScope(const RegistryScope&) = delete;
    RegistryScope& operator=(const RegistryScope&) = delete;

    BlockRegistry& Registry() { return holder->blocks; }

private:
    static std::unique_ptr<BlockRegistry::Holder> Made()
    {
        testsupport::CaptureOutput quiet;
        return std::make_unique<BlockRegistry::Holder>();
    }

    std::unique_ptr<BlockRegistry::Holder> holder;
    BlockRegistry* before;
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
        ++chunk->cellChanges;
        return *chunk;
    }

    // Writes a cell of a loaded chunk.
    void Set(uint16_t x, uint16_t y, int layer, uint16_t id, uint8_t data = 0)
    {
        Chunk* chunk = world.GetChunk(x >> 5, y >> 5);
        const int index = Chunk::Index(x & 31, y & 31);
        chunk->layers[layer].ids[index] = id;
        chunk->layers[layer].data[index] = data;
        ++chunk->cellChanges;
    }

    World world;
};
} // namespace worldtest
