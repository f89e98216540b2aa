// Changing cells: writing a block, writing a data byte, and breaking a block as the player does.
#include "level/World.h"

#include "engine/Random.h"
#include "engine/SoundPlayer.h"
#include "entities/BreakParticle.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "items/ItemRegistry.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockLiquid.h"
#include "world/blocks/BlockProps.h"
#include "world/blocks/BlockRegistry.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace
{
constexpr int kBreakParticles = 25;
} // namespace

bool World::SetBlock(uint16_t id, uint16_t x, uint16_t y, int layer, uint8_t data)
{
    switch (map.SetBlock(id, x, y, layer, data))
    {
    case WorldMap::Write::Refused:
        return false;
    case WorldMap::Write::Unchanged:
        return true;
    case WorldMap::Write::Written:
        break;
    }
    // The block and the wall behind it decide how light passes; the front layer does not. The
    // cell map marks the chunk when the change may move light.
    if (layer == 0 || layer == 1)
        if (const Chunk* chunk = GetChunk(x >> 5, y >> 5); chunk && chunk->lightDirty) lightMap.CellChanged(x, y);
    // A block put into a cell that holds a plant or another prop takes its place: the prop would
    // otherwise stay drawn over it. Liquids flow around props (kelp lives in water).
    if (layer == 0 && id != BlockId::Air && !BlockLiquid::IsLiquid(id))
        if (dynamic_cast<BlockProps*>(&GetBlock(x, y, 2))) BreakBlock(x, y, 2);
    services.blocks->GetBlock(id).OnPlace(*this, x, y, layer, data);
    return true;
}

bool World::SetBlockData(uint16_t x, uint16_t y, int layer, uint8_t data)
{
    return map.SetBlockData(x, y, layer, data) != WorldMap::Write::Refused;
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
    if (services.items.GetItem(itemName))
        entities->Add<CollectItem>(static_cast<float>(x), static_cast<float>(y), services.items, itemName, 1);

    const std::string sound = block.GetBreakSoundPath();
    auto found = breakSoundFound.find(sound);
    if (found == breakSoundFound.end())
    {
        std::error_code ec;
        found = breakSoundFound.emplace(sound, std::filesystem::exists("Assets/" + sound, ec)).first;
    }
    if (found->second)
        services.sounds.Play(sound, Torvane::SoundType::SFX,
                             0.8f + static_cast<float>(services.random.Below(4)) / 10.0f);

    Events().Emit(events::BlockBroken{block.id, x, y, static_cast<uint8_t>(layer)});

    particles->Emit<BreakParticle>(static_cast<float>(x), static_cast<float>(y), kBreakParticles,
                                   block.GetTexturePath());
    block.OnDestroy(*this, x, y, layer, GetBlockData(x, y, layer));
}
