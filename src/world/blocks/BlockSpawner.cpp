#include "world/blocks/BlockSpawner.h"

#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "entities/MobSpawning.h"
#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "world/World.h"

#include <box2d/b2_math.h>

bool BlockSpawner::RoomForMore(const EntityList& entities, uint16_t x, uint16_t y)
{
    // Entities live in Box2D coordinates (y up): the cell's row is negated.
    int mobs = 0;
    for (const Entity* entity : entities.GetInRadius(b2Vec2(x, -static_cast<float>(y)), kCapRadius))
        if (entity->type == EntityType::Slime || entity->type == EntityType::Crow) ++mobs;
    return mobs < kCap;
}

bool BlockSpawner::SpawnMob(World& world, const std::string& mobName, float x, float y)
{
    // Any other name (an empty one included) spawns nothing.
    if (mobName != "Slime" && mobName != "Crow") return false;
    SpawnChunkMob(world.GetEntities(), mobName == "Crow", x, y);
    return true;
}

void BlockSpawner::Update(World& world, uint16_t x, uint16_t y, uint8_t, UpdatedCells&)
{
    const Spawner* spawner = world.GetInteractables().FindAs<Spawner>(x, y);
    if (!spawner || spawner->mobName.empty()) return;
    if (!RoomForMore(world.GetEntities(), x, y)) return;
    SpawnMob(world, spawner->mobName, static_cast<float>(x), static_cast<float>(y) - 1.0f);
}

float BlockSpawner::GetUpdateInterval() const
{
    return 10.0f;
}
