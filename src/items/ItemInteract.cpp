#include "ItemInteract.h"

void ItemInteract::Use(int, int, World&) {}

// Not written yet; each needs a neighbour that does not exist yet:
// the hammer and the buckets edit world cells (and the buckets refill through the inventory),
// the summons add mobs and bosses to the world's entity list.
void ItemHammer::Use(int, int, World&) {}
void ItemBucket::Use(int, int, World&) {}
void ItemSummonCrab::Use(int, int, World&) {}
void ItemSummonSlime::Use(int, int, World&) {}
void ItemSummonFenrir::Use(int, int, World&) {}
void ItemSummonCrow::Use(int, int, World&) {}
void ItemSummonHades::Use(int, int, World&) {}
void ItemSummonCreator::Use(int, int, World&) {}
