#pragma once
// Items that deal damage: tools and weapons (Equipment) and magic staffs (Magie).
#include "Item.h"

class Weapon : public Item
{
public:
    Weapon(std::string name, std::string texturePath, int32_t maxStack, int32_t id, int32_t damage)
        : Item(std::move(name), std::move(texturePath), maxStack, id), damage(damage)
    {
    }
    int32_t GetType() const override { return ItemTypeCode::Weapon; }
    virtual int32_t GetDamage() const = 0;

    int32_t damage = 0;
};

class Magie : public Weapon
{
public:
    // The catalogue passes a second int32 (-1 everywhere) that is not kept: a new staff has no
    // spell selected whatever it says.
    Magie(std::string name, std::string texturePath, int32_t maxStack, int32_t id, int32_t damage,
          int32_t /*unused*/, int32_t costCapacity)
        : Weapon(std::move(name), std::move(texturePath), maxStack, id, damage), costCapacity(costCapacity)
    {
    }
    int32_t GetType() const override { return ItemTypeCode::Magie; }
    int32_t GetDamage() const override { return damage; }

    // The spells given to one staff and the one in use belong to its stack (ItemStack::spells).
    int32_t costCapacity = 0;
};

class Equipment : public Weapon
{
public:
    Equipment(std::string name, std::string texturePath, int32_t maxStack, int32_t id, int32_t damage,
              int32_t secondaryStat, float miningPower)
        : Weapon(std::move(name), std::move(texturePath), maxStack, id, damage), secondaryStat(secondaryStat),
          miningPower(miningPower)
    {
    }
    int32_t GetType() const override { return ItemTypeCode::Equipment; }
    int32_t GetDamage() const override { return damage; }

    int32_t secondaryStat = 0; // carried with the item, read by nothing yet
    float miningPower = 0.0f;  // mines a block only when at least its hardness
};
