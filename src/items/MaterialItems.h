/*
 * Gives each kind of gathered or crafted item its own class over Item, so code can tell kinds
 * apart by the number from GetType or by a downcast. The two disagree for the classes derived from
 * Moldable, which return codes of their own yet still pass a cast to Moldable. Blocks, smeltable
 * raws and food also carry a furnace time, and food adds the values that eating it gives.
 */
#pragma once
// Items that are gathered, smelted, moulded and crafted: ores, block items, moulding stock,
// crafting materials, smeltable raws and food.
#include "Item.h"

class Ore : public Item
{
public:
    using Item::Item;
    int32_t GetType() const override { return ItemTypeCode::Ore; }
};

class BlockItem : public Item
{
public:
    BlockItem(std::string name, std::string texturePath, int32_t maxStack, int32_t id, float smeltTime)
        : Item(std::move(name), std::move(texturePath), maxStack, id), smeltTime(smeltTime)
    {
    }
    int32_t GetType() const override { return ItemTypeCode::BlockItem; }

    float smeltTime = 0.0f; // seconds in the furnace
    float smeltProgress = 0.0f;
};

class Moldable : public Item
{
public:
    using Item::Item;
    int32_t GetType() const override { return ItemTypeCode::Moldable; }
};

// Adds no data. It returns code 6, so a test for code 5 misses it while As<Moldable>() finds it.
class MEquipment : public Moldable
{
public:
    using Moldable::Moldable;
    int32_t GetType() const override { return ItemTypeCode::MEquipment; }
};

class MMagie : public Moldable
{
public:
    using Moldable::Moldable;
    int32_t GetType() const override { return ItemTypeCode::MMagie; }
};

class MArmor : public Moldable
{
public:
    using Moldable::Moldable;
    int32_t GetType() const override { return ItemTypeCode::MArmor; }
};

class Material : public Item
{
public:
    using Item::Item;
    int32_t GetType() const override { return ItemTypeCode::Material; }
};

class Smeltable : public Item
{
public:
    Smeltable(std::string name, std::string texturePath, int32_t maxStack, int32_t id, float smeltTime)
        : Item(std::move(name), std::move(texturePath), maxStack, id), smeltTime(smeltTime)
    {
    }
    int32_t GetType() const override { return ItemTypeCode::Smeltable; }

    float smeltTime = 0.0f;
    float smeltProgress = 0.0f;
};

class Ingredients : public Item
{
public:
    // life, mana and exp are neighbours of the same type, so arguments in the wrong order still
    // compile.
    Ingredients(std::string name, std::string texturePath, int32_t maxStack, int32_t id, int32_t life,
                int32_t mana, int32_t exp, float smeltTime)
        : Item(std::move(name), std::move(texturePath), maxStack, id), life(life), mana(mana), exp(exp),
          smeltTime(smeltTime)
    {
    }
    int32_t GetType() const override { return ItemTypeCode::Ingredients; }

    // What eating one gives back.
    int32_t life = 0;
    int32_t mana = 0;
    int32_t exp = 0;
    float smeltTime = 0.0f; // cooking time in the furnace
};
