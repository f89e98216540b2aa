/*
 * Each summon refuses while a boss of its kind is alive in the world's entity list, and otherwise
 * adds a new one to that list. Hades also needs an unlit altar at the given cell; the call lights
 * both altar cells, adds the boss and then closes the castle.
 */
#include "entities/BossSummons.h"

#include "entities/CrabBoss.h"
#include "entities/Creator.h"
#include "entities/EntityHost.h"
#include "entities/EntityList.h"
#include "entities/HadesBoss.h"
#include "world/WorldMap.h"
#include "world/blocks/BlockId.h"

bool BossAlive(const EntityList& entities, uint32_t type)
{
    for (const auto& entity : entities.Entities())
        if (entity->IsAliveAs(type)) return true;
    return false;
}

bool SummonCrab(EntityHost& world, int x, int y)
{
    if (BossAlive(world.GetEntities(), EntityType::CrabBoss)) return false;
    return world.GetEntities().Add<CrabBoss>(static_cast<float>(x), static_cast<float>(y)) != nullptr;
}

bool SummonHades(EntityHost& world, int x, int y)
{
    const CellRead cell = world.Map().Read(x, y, 0);
    if (BossAlive(world.GetEntities(), EntityType::HadesBoss)) return false;
    // Every refusal comes before the first SetBlock, so a failed call changes nothing in the
    // world.
    if (!cell.Loaded() || cell.id != BlockId::Aidoneus_Altar_Off) return false;

    // The altar is two cells high: light both, keeping which is the upper one.
    const auto ux = static_cast<uint16_t>(x);
    const auto uy = static_cast<uint16_t>(y);
    // Data 1 marks the upper cell and 0 the lower, with y growing downward. Called on the upper
    // cell at y 40, this lights 40 and 41; called on the lower cell at 41, it lights 41 and 40.
    if (cell.data == 1)
    {
        world.SetBlock(BlockId::Aidoneus_Altar_On, ux, uy, 0, 1);
        world.SetBlock(BlockId::Aidoneus_Altar_On, ux, static_cast<uint16_t>(uy + 1), 0, 0);
    }
    else
    {
        world.SetBlock(BlockId::Aidoneus_Altar_On, ux, uy, 0, 0);
        world.SetBlock(BlockId::Aidoneus_Altar_On, ux, static_cast<uint16_t>(uy - 1), 0, 1);
    }
    world.GetEntities().Add<HadesBoss>(static_cast<float>(x), static_cast<float>(y));
    world.CloseCastle();
    return true;
}

bool SummonCreator(EntityHost& world, float x, float y)
{
    if (BossAlive(world.GetEntities(), EntityType::Creator)) return false;
    return world.GetEntities().Add<Creator>(x, y) != nullptr;
}
