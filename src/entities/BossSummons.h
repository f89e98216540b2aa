#pragma once
// Calling up the bosses: the crab and the Creator by their summoning items (and the Creator by
// arriving at its arena), the Hades boss at the castle altar. One boss of a kind at a time.
#include <cstdint>

class EntityHost;
class EntityList;

// Whether a live entity of the type is in the list (in a loaded chunk or not).
bool BossAlive(const EntityList& entities, uint32_t type);

// A crab at the cell, unless a crab lives. True when one was called.
bool SummonCrab(EntityHost& world, int x, int y);
// On an unlit castle altar (either of its two cells) while no Hades boss lives: lights the
// altar, calls the boss at the cell and shuts the castle door. True when the boss was called.
bool SummonHades(EntityHost& world, int x, int y);
// A Creator at the cell position, unless one lives. True when one was called.
bool SummonCreator(EntityHost& world, float x, float y);
