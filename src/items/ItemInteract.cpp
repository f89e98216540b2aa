#include "ItemInteract.h"

#include "Inventory.h"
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

// A cell of the main or a wall layer; anything not loaded is left alone by the caller.
CellRead ReadCell(World& world, int x, int y, int layer)
{
    return world.Map().Read(x, y, static_cast<uint8_t>(layer));
}

// Takes one of `used` (the stack in the selected hotbar slot) and gives one `gives` in its place.
// When no slot can take `gives`, nothing changes and the answer is false. `used` may be deleted.
bool TradeOne(Inventory& inventory, Item* used, const std::string& gives)
{
    const int selected = inventory.selectedHotbar;
    if (selected < 0 || selected >= static_cast<int>(inventory.hotbarSlots.size())) return false;
    Item*& slot = inventory.hotbarSlots[selected];
    if (slot != used) return false;

    if (used->quantity > 1)
    {
        if (!inventory.AddItem(gives, 1)) return false;
        --used->quantity;
        return true;
    }
    // The last one frees its own slot for what it turns into.
    slot = nullptr;
    if (!inventory.AddItem(gives, 1))
    {
        slot = used;
        return false;
    }
    delete used;
    return true;
}
} // namespace

void ItemInteract::Use(int, int, World&) {}

void ItemHammer::Use(int x, int y, World& world)
{
    UseOnLayer(x, y, world, sf::Keyboard::isKeyPressed(sf::Keyboard::LControl) ? 1 : 0);
}

void ItemHammer::UseOnLayer(int x, int y, World& world, int layer)
{
    const CellRead cell = ReadCell(world, x, y, layer);
    BlockRegistry* registry = BlockRegistry::Get();
    if (!cell.Loaded() || !registry) return;
    Block& block = registry->GetBlock(cell.id);
    if (!dynamic_cast<BlockSlab*>(&block) && !dynamic_cast<BlockStair*>(&block) &&
        !dynamic_cast<BlockCorner*>(&block))
        return;
    world.SetBlockData(static_cast<uint16_t>(x), static_cast<uint16_t>(y), layer,
                       static_cast<uint8_t>((cell.data + 1) & 3));
}

void ItemBucket::Use(int x, int y, World& world)
{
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
    // From here on this bucket may no longer exist.
    if (!TradeOne(*inventory, this, gives)) return;
    world.SetBlock(pouredId, static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0, pouredData);
}

// These summons call up mobs and bosses that are not in the game yet; until then they do nothing.
void ItemSummonCrab::Use(int, int, World&) {}
void ItemSummonSlime::Use(int, int, World&) {}
void ItemSummonFenrir::Use(int, int, World&) {}
void ItemSummonCrow::Use(int, int, World&) {}
void ItemSummonHades::Use(int, int, World&) {}

void ItemSummonCreator::Use(int x, int y, World& world)
{
    // Only one Creator lives at a time.
    if (worldlink::CreatorAlive(world)) return;
    worldlink::SpawnCreator(world, static_cast<float>(x), static_cast<float>(y));
}
