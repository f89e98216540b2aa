#pragma once
// How mobs come into the world besides their own kind: the summoning items, the chunks that
// stream in, and the spawner blocks.
#include <string>

class World;
class EntityList;

// The summoning items: one more mob at the cell (x, y), every use, with no limit.
void SummonSlime(World& world, int x, int y);
void SummonCrow(World& world, int x, int y);
void SummonFenrir(World& world, int x, int y);

// A mob of chunk spawning at a cell: a crow when `crow`, else a slime.
void SpawnChunkMob(EntityList& entities, bool crow, float x, float y);

// A spawner block's tick at its cell: its mob ("Slime" or "Crow"; anything else spawns nothing)
// appears in the cell above while fewer than 10 slimes and crows are within 10 cells.
void SpawnerTick(World& world, int x, int y, const std::string& mobName);
