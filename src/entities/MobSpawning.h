#pragma once
// How mobs come into the world besides their own kind: the summoning items, the chunks that
// stream in, and the spawner blocks.
#include <string>

class EntityHost;
class EntityList;

// The summoning items: one more mob at the cell (x, y), every use, with no limit.
void SummonSlime(EntityHost& world, int x, int y);
void SummonCrow(EntityHost& world, int x, int y);
void SummonFenrir(EntityHost& world, int x, int y);

// A mob of chunk spawning at a cell: a crow when `crow`, else a slime.
void SpawnChunkMob(EntityList& entities, bool crow, float x, float y);

