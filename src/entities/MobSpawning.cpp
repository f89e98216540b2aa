#include "entities/MobSpawning.h"

#include "entities/Crow.h"
#include "entities/EntityList.h"
#include "entities/Fenrir.h"
#include "entities/Slime.h"
#include "world/World.h"

void SummonSlime(World& world, int x, int y)
{
    world.GetEntities().Add<Slime>(static_cast<float>(x), static_cast<float>(y));
}

void SummonCrow(World& world, int x, int y)
{
    world.GetEntities().Add<Crow>(static_cast<float>(x), static_cast<float>(y));
}

void SummonFenrir(World& world, int x, int y)
{
    world.GetEntities().Add<Fenrir>(static_cast<float>(x), static_cast<float>(y));
}

void SpawnChunkMob(EntityList& entities, bool crow, float x, float y)
{
    if (crow)
        entities.Add<Crow>(x, y);
    else
        entities.Add<Slime>(x, y);
}

void SpawnerTick(World& world, int x, int y, const std::string& mobName)
{
    if (mobName != "Slime" && mobName != "Crow") return;
    EntityList& entities = world.GetEntities();
    // Bodies live in Box2D space, where the row is negated: the cap counts the mobs around the
    // spawner itself.
    int mobs = 0;
    for (const Entity* entity :
         entities.GetInRadius(b2Vec2(static_cast<float>(x), -static_cast<float>(y)), 10.0f))
        if (entity->type == EntityType::Slime || entity->type == EntityType::Crow) ++mobs;
    if (mobs >= 10) return;
    SpawnChunkMob(entities, mobName == "Crow", static_cast<float>(x), static_cast<float>(y) - 1.0f);
}
