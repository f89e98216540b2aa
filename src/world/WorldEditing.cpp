// Changing cells: writing a block, writing a data byte, and breaking a block as the player does.
#include "world/World.h"

#include "engine/SoundPlayer.h"
#include "entities/BreakParticle.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "items/ItemRegistry.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace
{
constexpr int kBreakParticles = 25;

// Marks the same layer of the chunks that share a border with a cell on its chunk's edge, so that
// their pictures, which look across the border, are redrawn.
void RefreshBorders(World& world, const Chunk& chunk, int lx, int ly, int layer)
{
    auto mark = [&](uint32_t cx, uint32_t cy)
    {
        if (Chunk* neighbour = world.GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy)))
            neighbour->layers[layer].dirty = true;
    };
    if (lx == 0)
        mark(chunk.cx - 1, chunk.cy);
    else if (lx == Chunk::kSize - 1)
        mark(chunk.cx + 1, chunk.cy);
    if (ly == 0)
        mark(chunk.cx, chunk.cy - 1);
    else if (ly == Chunk::kSize - 1)
        mark(chunk.cx, chunk.cy + 1);
}

// The loaded chunk holding a cell and the cell's index in its layer, or null.
Chunk* LoadedChunk(World& world, uint16_t x, uint16_t y, int layer, size_t& index)
{
    Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
    if (!chunk || !chunk->loaded || layer < 0 || layer >= Chunk::kLayers) return nullptr;
    index = static_cast<size_t>(Chunk::Index(x & 31, y & 31));
    const Chunk::Layer& l = chunk->layers[layer];
    if (index >= l.ids.size() || index >= l.data.size()) return nullptr;
    return chunk;
}
} // namespace

bool World::SetBlock(uint16_t id, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    size_t index = 0;
    Chunk* chunk = LoadedChunk(*this, x, y, layer, index);
    if (!chunk) return false;
    Chunk::Layer& l = chunk->layers[layer];
    if (l.ids[index] == id && l.data[index] == data) return true;
    BlockRegistry& registry = *BlockRegistry::Get();
    if (!registry.IsRegistered(id))
    {
        // A cell holding an unknown id would complain at every read for as long as it exists.
        std::cout << "Refused to set unregistered Block ID " << id << " at " << x << " / " << y << std::endl;
        return false;
    }

    Block& block = registry.GetBlock(id);
    // A light-giving block only changes the light when it gives another level than the block it
    // replaces; any other block may uncover or cover light, so the light is always recomputed.
    if (block.light == 0 || block.light != registry.GetBlock(l.ids[index]).light) chunk->lightDirty = true;
    l.ids[index] = id;
    l.data[index] = data;
    l.dirty = true;
    block.OnPlace(*this, x, y, layer, data);
    RefreshBorders(*this, *chunk, x & 31, y & 31, layer);
    return true;
}

bool World::SetBlockData(uint16_t x, uint16_t y, int layer, uint8_t data)
{
    size_t index = 0;
    Chunk* chunk = LoadedChunk(*this, x, y, layer, index);
    if (!chunk) return false;
    Chunk::Layer& l = chunk->layers[layer];
    if (l.data[index] == data) return true;
    l.data[index] = data;
    l.dirty = true;
    RefreshBorders(*this, *chunk, x & 31, y & 31, layer);
    return true;
}

void World::BreakBlock(uint16_t x, uint16_t y, int layer)
{
    Block& block = GetBlock(x, y, layer);
    if (block.id == BlockId::Air) return;
    // Plants and props that drop nothing of their own are not broken by hand.
    if (!block.solid && block.GetItemName() == block.name) return;

    block.OnBreak(*this, x, y, layer, GetBlockData(x, y, layer));
    if (!SetBlock(BlockId::Air, x, y, layer, 0)) return;

    const std::string itemName = block.GetItemName();
    if (ItemRegistry::GetItem(itemName))
        entities->Add<CollectItem>(static_cast<float>(x), static_cast<float>(y), itemName, 1);

    const std::string sound = block.GetBreakSoundPath();
    std::error_code ec;
    if (std::filesystem::exists("Assets/" + sound, ec))
        Torvane::SoundPlayer::Instance().Play(sound, Torvane::SoundType::SFX,
                                              0.8f + static_cast<float>(std::rand() % 4) / 10.0f);

    Events().Emit(events::BlockBroken{block.id, x, y, static_cast<uint8_t>(layer)});

    particles->Emit<BreakParticle>(static_cast<float>(x), static_cast<float>(y), kBreakParticles,
                                   block.GetTexturePath());
    block.OnDestroy(*this, x, y, layer, GetBlockData(x, y, layer));
}
