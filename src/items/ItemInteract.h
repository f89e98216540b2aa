#pragma once
// Items used on a world cell: the block cursor calls Use with the cell under the mouse while the
// item is in the selected hotbar slot.
#include "Item.h"

class World;

class ItemInteract : public Item
{
public:
    using Item::Item;
    // Uses the item on cell (x, y). Nothing happens for a plain usable item.
    virtual void Use(int x, int y, World& world) const;
};

// Turns slabs, stairs and corners a quarter at a time. Not used up.
class ItemHammer : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemHammer; }
    // On the background layer while Left Control is held, else on the main layer.
    void Use(int x, int y, World& world) const override;
    void UseOnLayer(int x, int y, World& world, int layer) const;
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
    void Use(int x, int y, World& world) const override;
};

class ItemSummonCrab : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCrab; }
    void Use(int x, int y, World& world) const override;
};

class ItemSummonSlime : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonSlime; }
    void Use(int x, int y, World& world) const override;
};

class ItemSummonFenrir : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonFenrir; }
    void Use(int x, int y, World& world) const override;
};

class ItemSummonCrow : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCrow; }
    void Use(int x, int y, World& world) const override;
};

class ItemSummonHades : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonHades; }
    void Use(int x, int y, World& world) const override;
};

// Calls the Creator at the cell unless one is alive already. The item is not used up.
class ItemSummonCreator : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCreator; }
    void Use(int x, int y, World& world) const override;
};
