#pragma once
// Bosses do not wait for a player who died: respawning clears them from the world, and the next
// fight starts afresh when the player calls them again.
class EntityList;

// Marks every living boss (Hades, then the Creator) of the list dead; other entities stay.
// Returns how many were marked.
int RemoveLivingBosses(EntityList& entities);
