#include "world/blocks/BlockAltar.h"

#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "world/World.h"
#include "world/blocks/BlockId.h"

bool BlockAltar::HadesLives(World& world)
{
    const EntityList& entities = world.GetEntities();
    for (const auto& entity : entities.Entities())
        if (entity->IsAliveAs(EntityType::HadesBoss)) return true;
    return false;
}

void BlockAltar::OpenCastle(World& world)
{
    const sf::Vector2i door = world.Settings().castleCell;
    // A world without a castle has no door cell to stamp at.
    if (door.x < 0 || door.y < 1) return;
    const auto x = static_cast<uint32_t>(door.x);
    const auto y = static_cast<uint32_t>(door.y - 1);
    world.PlaceStructure(x, y, "AidoneusCastle/AidoneusDoorOpen");
    if (world.HadesDefeated()) world.PlaceStructure(x, y, "Creator/CreatorPortal");
}

void BlockAltar::CloseCastle(World& world)
{
    const sf::Vector2i door = world.Settings().castleCell;
    if (door.x < 0 || door.y < 1) return;
    world.PlaceStructure(static_cast<uint32_t>(door.x), static_cast<uint32_t>(door.y - 1),
                         "AidoneusCastle/AidoneusDoorClose");
}

void BlockAltar::Update(World& world, uint16_t x, uint16_t y, uint8_t data, UpdatedCells&)
{
    if (id != BlockId::Aidoneus_Altar_On || HadesLives(world)) return;
    world.SetBlock(BlockId::Aidoneus_Altar_Off, x, y, 0, data);
    OpenCastle(world);
}

std::optional<sf::Vector2i> BlockAltar::AltarCell(const World& world)
{
    // The castle is anchored on the floor cell under its altar.
    const sf::Vector2i castle = world.Settings().castleCell;
    if (castle.x < 0 || castle.y < 2 || castle.x >= static_cast<int>(world.GetWidth()) ||
        castle.y > static_cast<int>(world.GetHeight()))
        return std::nullopt;
    return sf::Vector2i(castle.x, castle.y - 1);
}
