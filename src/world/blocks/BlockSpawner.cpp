#include "world/blocks/BlockSpawner.h"

#include "entities/MobSpawning.h"
#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "world/World.h"

void BlockSpawner::Update(World& world, uint16_t x, uint16_t y, uint8_t, UpdatedCells&)
{
    // A spawner without its record (or with another station's) does nothing.
    if (const Spawner* spawner = world.GetInteractables().FindAs<Spawner>(x, y))
        SpawnerTick(world, x, y, spawner->mobName);
}

float BlockSpawner::GetUpdateInterval() const
{
    return 10.0f;
}
