/*
 * Each call adds one mob to an entity list: the summoning functions turn whole cell coordinates
 * into floats and reach the list through the world, while chunk spawning is handed the list and
 * picks between two kinds.
 */
#include "entities/MobSpawning.h"

#include "entities/Crow.h"
#include "entities/EntityHost.h"
#include "entities/EntityList.h"
#include "entities/Fenrir.h"
#include "entities/Slime.h"

void SummonSlime(EntityHost& world, int x, int y)
{
    world.GetEntities().Add<Slime>(static_cast<float>(x), static_cast<float>(y));
}

void SummonCrow(EntityHost& world, int x, int y)
{
    world.GetEntities().Add<Crow>(static_cast<float>(x), static_cast<float>(y));
}

void SummonFenrir(EntityHost& world, int x, int y)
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

