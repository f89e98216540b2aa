#include "player/ItemUse.h"

#include "entities/BossSummons.h"
#include "entities/MobSpawning.h"
#include "items/Inventory.h"
#include "items/ItemInteract.h"
#include "level/World.h"
#include "player/WorldLink.h"
#include "world/blocks/BlockCorner.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"
#include "world/blocks/BlockSlab.h"
#include "world/blocks/BlockStair.h"

#include <cstdint>

namespace
{
// A liquid cell holds a full bucket only at its top level; pouring writes that level.
constexpr uint8_t kFullLiquid = 15;

// A cell of the main or a wall layer; anything not loaded is left alone by the caller.
CellRead ReadCell(World& world, int x, int y, int layer)
{
    return world.Map().Read(x, y, static_cast<uint8_t>(layer));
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

void UseHammer(int x, int y, World& world, int layer)
{
    const CellRead cell = ReadCell(world, x, y, layer);
    BlockRegistry* registry = world.Services().blocks;
    if (!cell.Loaded() || !registry) return;
    Block& block = registry->GetBlock(cell.id);
    if (!dynamic_cast<BlockSlab*>(&block) && !dynamic_cast<BlockStair*>(&block) &&
        !dynamic_cast<BlockCorner*>(&block))
        return;
    world.SetBlockData(static_cast<uint16_t>(x), static_cast<uint16_t>(y), layer,
                       static_cast<uint8_t>((cell.data + 1) & 3));
}

void UseBucket(const ItemBucket& bucket, int x, int y, World& world)
{
    const std::string& name = bucket.name;
    const CellRead cell = ReadCell(world, x, y, 0);
    if (!cell.Loaded()) return;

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
    if (!TradeOne(*inventory, &bucket, gives)) return;
    world.SetBlock(pouredId, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, pouredData);
}

void SummonCreator(int x, int y, World& world)
{
    // Only one Creator lives at a time.
    if (worldlink::CreatorAlive(world)) return;
    worldlink::SpawnCreator(world, static_cast<float>(x), static_cast<float>(y));
}

void UseItem(const ItemInteract& item, int x, int y, World& world, int layer)
{
    switch (item.GetType())
    {
    case ItemTypeCode::ItemHammer:
        UseHammer(x, y, world, layer);
        break;
    case ItemTypeCode::ItemBucket:
        UseBucket(static_cast<const ItemBucket&>(item), x, y, world);
        break;
    case ItemTypeCode::ItemSummonSlime:
        SummonSlime(world, x, y);
        break;
    case ItemTypeCode::ItemSummonFenrir:
        SummonFenrir(world, x, y);
        break;
    case ItemTypeCode::ItemSummonCrow:
        SummonCrow(world, x, y);
        break;
    case ItemTypeCode::ItemSummonCreator:
        SummonCreator(x, y, world);
        break;
    case ItemTypeCode::ItemSummonCrab:
        SummonCrab(world, x, y);
        break;
    case ItemTypeCode::ItemSummonHades:
        SummonHades(world, x, y);
        break;
    default:
        // A plain usable item does nothing.
        break;
    }
}
