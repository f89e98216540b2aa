#pragma once
// Items used on a world cell. These are the kinds; what using one does to the world belongs to
// the player who uses it (player/ItemUse.h), so the items know nothing of the world.
#include "Item.h"

class ItemInteract : public Item
{
public:
    using Item::Item;
};

// Turns slabs, stairs and corners a quarter at a time. Not used up.
class ItemHammer : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemHammer; }
};

// "Bucket_Empty", "Bucket_Of_Water" and "Bucket_Of_Lava" differ only by name. An empty bucket
// takes a full cell of water or lava from the main layer; a full one pours into an empty cell.
// One bucket of the selected hotbar stack is traded for the other kind; when the inventory has
// no room for it, nothing happens at all.
class ItemBucket : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemBucket; }
};

class ItemSummonCrab : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCrab; }
};

class ItemSummonSlime : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonSlime; }
};

class ItemSummonFenrir : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonFenrir; }
};

class ItemSummonCrow : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCrow; }
};

class ItemSummonHades : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonHades; }
};

// Calls the Creator at the cell unless one is alive already. The item is not used up.
class ItemSummonCreator : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCreator; }
};
