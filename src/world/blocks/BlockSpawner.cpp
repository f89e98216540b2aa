/*
 * On a timed update, looks up the spawner record of the cell and, if it names a mob and the area
 * is under the cap, spawns one a cell higher.
 */
#include "world/blocks/BlockSpawner.h"

#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "world/blocks/BlockHost.h"

bool BlockSpawner::RoomForMore(const BlockHost& host, uint16_t x, uint16_t y)
{
    // Strictly below the cap: nine mobs let a tenth in, ten block it.
    return host.CountMobsNear({static_cast<float>(x), static_cast<float>(y)}, kCapRadius) < kCap;
}

bool BlockSpawner::SpawnMob(BlockHost& host, const std::string& mobName, float x, float y)
{
    // Any other name (an empty one included) spawns nothing.
    if (mobName != "Slime" && mobName != "Crow") return false;
    host.SpawnMob(mobName == "Crow" ? BlockHost::Mob::Crow : BlockHost::Mob::Slime, {x, y});
    return true;
}

void BlockSpawner::Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t, UpdatedCells&)
{
    const Spawner* spawner = host.GetInteractables().FindAs<Spawner>(x, y);
    if (!spawner || spawner->mobName.empty()) return;
    if (!RoomForMore(host, x, y)) return;
    // y grows downwards, so minus one is the cell above.
    SpawnMob(host, spawner->mobName, static_cast<float>(x), static_cast<float>(y) - 1.0f);
}

float BlockSpawner::GetUpdateInterval() const
{
    return 10.0f;
}
