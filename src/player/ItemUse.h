#pragma once
// What using an item does to the world. The block cursor calls UseItem with the cell under the
// mouse while a usable item is in the selected hotbar slot. The stack may be used up by it.
class ItemBucket;
class ItemInteract;
class World;

// `layer` is the one a hammer turns: 1 (the background) while Left Control is held, else 0.
void UseItem(const ItemInteract& item, int x, int y, World& world, int layer = 0);

// Turns a slab, stair or corner a quarter at a time on one layer. Not used up.
void UseHammer(int x, int y, World& world, int layer);
// "Bucket_Empty" takes a full cell of water or lava from the main layer; a full bucket pours into
// an empty cell. One bucket of the selected hotbar stack is traded for the other kind; when the
// inventory has no room for it, nothing happens at all.
void UseBucket(const ItemBucket& bucket, int x, int y, World& world);
// Calls the Creator at the cell unless one is alive already.
void SummonCreator(int x, int y, World& world);
