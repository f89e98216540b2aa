#include "ItemInteract.h"

#include "Inventory.h"
#include "entities/MobSpawning.h"
#include "player/WorldLink.h"
#include "world/World.h"
#include "world/blocks/BlockCorner.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"
#include "world/blocks/BlockSlab.h"
#include "world/blocks/BlockStair.h"

#include <SFML/Window/Keyboard.hpp>

#include <cstdint>

namespace
{
// A liquid cell holds a full bucket only at its top level; pouring writes that level.
constexpr uint8_t kFullLiquid = 15;

struct CellRead
{
    bool loaded = false;
    uint16_t id = 0;
    uint8_t data = 0;
};

CellRead ReadCell(World& world, int x, int y, int layer)
{
    CellRead cell;
    if (x < 0 || y < 0 || x > UINT16_MAX || y > UINT16_MAX) return cell;
    Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
    if (!chunk || !chunk->loaded) return cell;
    const Chunk::Layer& l = chunk->layers[layer];
    const int index = Chunk::Index(x & 31, y & 31);
    if (index >= static_cast<int>(l.ids.size())) return cell;
    cell.loaded = true;
    cell.id = l.ids[index];
    cell.data = l.data[index];
    return cell;
}

// Takes one of `used` (the kind of the stack in the selected hotbar slot) and gives one `gives`
// in its place. When no slot can take `gives`, nothing changes and the answer is false.
bool TradeOne(Inventory& inventory, const Item* used, const std::string& gives)
{
    const int selected = inventory.selectedHotbar;
    if (selected < 0 || selected >= static_cast<int>(inventory.hotbarSlots.size())) return false;
    ItemStack& slot = inventory.hotbarSlots[selected];
    if (slot.Empty() || slot.kind != used) return false;

    if (slot.count > 1)
    {
        if (!inventory.AddItem(gives, 1)) return false;
        slot.Take(1);
        return true;
    }
    // The last one frees its own slot for what it turns into.
    const ItemStack kept = slot;
    slot.Clear();
    if (!inventory.AddItem(gives, 1))
    {
        slot = kept;
        return false;
    }
    return true;
}
} // namespace

void ItemInteract::Use(int, int, World&) const {}

void ItemHammer::Use(int x, int y, World& world) const
{
    UseOnLayer(x, y, world, sf::Keyboard::isKeyPressed(sf::Keyboard::LControl) ? 1 : 0);
}

void ItemHammer::UseOnLayer(int x, int y, World& world, int layer) const
{
    const CellRead cell = ReadCell(world, x, y, layer);
    BlockRegistry* registry = BlockRegistry::Get();
    if (!cell.loaded || !registry) return;
    Block& block = registry->GetBlock(cell.id);
    if (!dynamic_cast<BlockSlab*>(&block) && !dynamic_cast<BlockStair*>(&block) &&
        !dynamic_cast<BlockCorner*>(&block))
        return;
    world.SetBlockData(static_cast<uint16_t>(x), static_cast<uint16_t>(y), layer,
                       static_cast<uint8_t>((cell.data + 1) & 3));
}

void ItemBucket::Use(int x, int y, World& world) const
{
    const CellRead cell = ReadCell(world, x, y, 0);
    if (!cell.loaded) return;

    std::string gives;
    uint16_t pouredId = BlockId::Air;
    uint8_t pouredData = 0;
    if (name == "Bucket_Empty")
    {
        if (cell.data != kFullLiquid) return;
        if (cell.id == BlockId::Water)
            gives = "Bucket_Of_Water";
        else if (cell.id == BlockId::Lava)
            gives = "Bucket_Of_Lava";
        else
            return;
    }
    else if (name == "Bucket_Of_Water" || name == "Bucket_Of_Lava")
    {
        if (cell.id != BlockId::Air) return;
        gives = "Bucket_Empty";
        pouredId = name == "Bucket_Of_Water" ? BlockId::Water : BlockId::Lava;
        pouredData = kFullLiquid;
    }
    else
        return;

    Inventory* inventory = worldlink::PlayerInventory(world);
    if (!inventory) return;
    // The stack may be used up here; the prototype this runs on stays.
    if (!TradeOne(*inventory, this, gives)) return;
    world.SetBlock(pouredId, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, pouredData);
}

// These summons call up mobs and bosses that are not in the game yet; until then they do nothing.
void ItemSummonCrab::Use(int, int, World&) const {}
void ItemSummonSlime::Use(int x, int y, World& world) const
{
    SummonSlime(world, x, y);
}
void ItemSummonFenrir::Use(int x, int y, World& world) const
{
    SummonFenrir(world, x, y);
}
void ItemSummonCrow::Use(int x, int y, World& world) const
{
    SummonCrow(world, x, y);
}
void ItemSummonHades::Use(int, int, World&) const {}

void ItemSummonCreator::Use(int x, int y, World& world) const
{
    // Only one Creator lives at a time.
    if (worldlink::CreatorAlive(world)) return;
    worldlink::SpawnCreator(world, static_cast<float>(x), static_cast<float>(y));
}
