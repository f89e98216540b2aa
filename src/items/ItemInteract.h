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
    virtual void Use(int x, int y, World& world);
};

// The uses below are not written yet: each does nothing until the world editing, the entity
// list and the bosses it needs exist.

// Turns slabs, stairs and corners.
class ItemHammer : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemHammer; }
    void Use(int x, int y, World& world) override;
};

// "Bucket_Empty", "Bucket_Of_Water" and "Bucket_Of_Lava" differ only by name.
class ItemBucket : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemBucket; }
    void Use(int x, int y, World& world) override;
};

class ItemSummonCrab : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCrab; }
    void Use(int x, int y, World& world) override;
};

class ItemSummonSlime : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonSlime; }
    void Use(int x, int y, World& world) override;
};

class ItemSummonFenrir : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonFenrir; }
    void Use(int x, int y, World& world) override;
};

class ItemSummonCrow : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCrow; }
    void Use(int x, int y, World& world) override;
};

class ItemSummonHades : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonHades; }
    void Use(int x, int y, World& world) override;
};

class ItemSummonCreator : public ItemInteract
{
public:
    using ItemInteract::ItemInteract;
    int32_t GetType() const override { return ItemTypeCode::ItemSummonCreator; }
    void Use(int x, int y, World& world) override;
};
