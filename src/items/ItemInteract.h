#pragma once
// Items used on a world cell. These are the kinds; what using one does to the world belongs to
// the player who uses it (player/ItemUse.h), so the items know nothing of the world.
#include "Item.h"

class ItemInteract : public Item
{
public:
    using Item::Item;
    // Whether the held button uses the item again and again (a bucket scoops or pours cell after
    // cell, the hammer turns shape after shape) or only its press does (see ItemSummon).
    virtual bool RepeatsWhileHeld() const { return true; }
};

// An item that calls up a creature where it is used. One press calls one creature: held, the
// button would call one more every tenth of a second, and an ordinary press would bring a pack.
class ItemSummon : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    bool RepeatsWhileHeld() const final { return false; }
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

class ItemSummonCrab : public ItemSummon
{
public:
    using ItemSummon::ItemSummon;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCrab; }
};

class ItemSummonSlime : public ItemSummon
{
public:
    using ItemSummon::ItemSummon;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonSlime; }
};

class ItemSummonFenrir : public ItemSummon
{
public:
    using ItemSummon::ItemSummon;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonFenrir; }
};

class ItemSummonCrow : public ItemSummon
{
public:
    using ItemSummon::ItemSummon;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCrow; }
};

class ItemSummonHades : public ItemSummon
{
public:
    using ItemSummon::ItemSummon;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonHades; }
};

// Calls the Creator at the cell unless one is alive already. The item is not used up.
class ItemSummonCreator : public ItemSummon
{
public:
    using ItemSummon::ItemSummon;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCreator; }
};
