/*
 * Gives worn items a shared defense value and a type code for each kind. Helmet and Chestplate
 * differ from Armor only in that code, while Necklace adds three bonuses.
 */
#pragma once
// Worn pieces. The player sums the defense of the necklace, chestplate and helmet slots.
#include "Item.h"

class Armor : public Item
{
public:
    Armor(std::string name, std::string texturePath, int32_t maxStack, int32_t id, int32_t defense)
        : Item(std::move(name), std::move(texturePath), maxStack, id), defense(defense)
    {
    }
    int32_t GetType() const override { return ItemTypeCode::Armor; }

    int32_t defense = 0;
};

// The inherited constructor takes Armor's five values, defense last, so a new field here would
// need a default or a constructor of its own.
class Helmet : public Armor
{
public:
    using Armor::Armor;
    int32_t GetType() const override { return ItemTypeCode::Helmet; }
};

class Chestplate : public Armor
{
public:
    using Armor::Armor;
    int32_t GetType() const override { return ItemTypeCode::Chestplate; }
};

class Necklace : public Armor
{
public:
    Necklace(std::string name, std::string texturePath, int32_t maxStack, int32_t id, int32_t defense,
             int32_t bonus1, int32_t bonus2, int32_t bonus3)
        : Armor(std::move(name), std::move(texturePath), maxStack, id, defense), bonus1(bonus1),
          bonus2(bonus2), bonus3(bonus3)
    {
    }
    int32_t GetType() const override { return ItemTypeCode::Necklace; }

    // Carried with the item, read by nothing yet.
    int32_t bonus1 = 0;
    int32_t bonus2 = 0;
    int32_t bonus3 = 0;
};
