#pragma once
// The number that names each concrete item class. Saved nowhere: it only lets code tell item
// kinds apart without a downcast.
// Codes 2, 3 and 4 are not assigned.
#include <cstdint>

namespace ItemTypeCode
{
enum : int32_t
{
    Ore = 0,
    BlockItem = 1,
    Moldable = 5,
    MEquipment = 6,
    MMagie = 7,
    MArmor = 8,
    Material = 9,
    Smeltable = 10,
    Weapon = 11, // abstract; shares its code with Magie
    Magie = 11,
    Armor = 12,
    Equipment = 13,
    Necklace = 14,
    Ingredients = 15,
    ItemSummonCrab = 16,
    ItemSummonSlime = 17,
    ItemSummonFenrir = 18,
    ItemSummonCrow = 19,
    ItemHammer = 20,
    ItemBucket = 21,
    Helmet = 22,
    Chestplate = 23,
    ItemSummonHades = 24,
    ItemSummonCreator = 25,
};

// Whether the code names a class: 0, 1 and 5 to 25.
constexpr bool NamesClass(int32_t code)
{
    return code == Ore || code == BlockItem || (code >= Moldable && code <= ItemSummonCreator);
}
} // namespace ItemTypeCode
