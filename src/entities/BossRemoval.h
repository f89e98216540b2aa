#pragma once
// Bosses do not wait for a player who died: respawning clears them from the world, and the next
// fight starts afresh when the player calls them again.
class EntityList;

// Marks every living boss (Hades, then the Creator) of the list dead; other entities stay. A boss
// already beaten (its health gone, its loot not dropped yet) drops its loot and goes as it would
// have. Returns how many were marked without.
int RemoveLivingBosses(EntityList& entities);
