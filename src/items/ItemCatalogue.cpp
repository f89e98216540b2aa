// The catalogue: every item of the game, in id order. The row's position is the item's id (1 for
// the first row). The values after the stack limit are the class's own, in constructor order:
//   Smeltable, BlockItem   smelt time (s)
//   Equipment              damage, secondary stat, mining power
//   Magie                  damage, (unused), cost capacity
//   Helmet, Chestplate     defense
//   Necklace               defense, bonus 1, bonus 2, bonus 3
//   Ingredients            life, mana, exp, cooking time (s)
// Save files, recipes, loot and structures name items by these keys, so a key never changes.
#include "Armor.h"
#include "ItemInteract.h"
#include "ItemRegistry.h"
#include "MaterialItems.h"
#include "Weapon.h"

#include <array>
#include <memory>
#include <vector>

namespace
{
namespace T = ItemTypeCode;

// One row of the table, plain data that MakePrototype turns into an object. The row carries no id
// of its own: MakeCatalogue counts rows, so inserting, removing or moving one renumbers the rows
// after it. Raw_Gold gets 1 and Raw_Diamond 2; a row put between them would push Raw_Diamond to 3.
// A row added at the end leaves the existing ids alone, but the static_assert after the table must
// then be raised with it.
struct CatalogueRow
{
    // Selects the case in MakePrototype, and with it the meaning of the values. A code that has no
    // case there still compiles and gives a null prototype.
    int32_t type;
    // Points at a string literal, which lives as long as the program. The registry keeps one
    // prototype per name, so each row needs a name of its own.
    const char* name;
    // Carried along as text, so a misspelt path does not stop the catalogue from being made. It
    // need not resemble the name: Block_Mold uses MolMaker.png, and Block_Kelp takes its icon from
    // the Ingredients folder.
    const char* texturePath;
    // The limit belongs to the row, not to the class: the swords and pickaxes stack to 1, while
    // Block_Torch, which is Equipment too, stacks to 999. The three tourmaline ore blocks stop at
    // 99, unlike the other ore blocks at 999.
    int32_t maxStack;
    // Four is the longest list a class here needs, for Necklace and Ingredients. Places left out
    // are set to zero, so {2.5} is held as 2.5, 0, 0, 0 and {} as four zeros; a forgotten value is
    // therefore read as 0 without a warning, while a fifth one does not compile. A double holds
    // every int32_t exactly as well as the fractional times, so one array type serves both kinds
    // of number.
    std::array<double, 4> values;
};

// clang-format off
const CatalogueRow kCatalogue[] = {
    // Raw ores, smelted in the furnace
    {T::Smeltable, "Raw_Gold", "Item/Materials/Raw/Gold.png", 999, {2.5}},
    {T::Smeltable, "Raw_Diamond", "Item/Materials/Raw/Diamond.png", 999, {5}},
    {T::Smeltable, "Raw_Amber", "Item/Materials/Raw/Amber.png", 999, {7.5}},
    {T::Smeltable, "Raw_Coal", "Item/Materials/Raw/Coal.png", 999, {0}},
    {T::Smeltable, "Raw_Copper", "Item/Materials/Raw/Copper.png", 999, {1.5}},
    {T::Smeltable, "Raw_Iron", "Item/Materials/Raw/Iron.png", 999, {2}},
    {T::Smeltable, "Raw_Jade", "Item/Materials/Raw/Jade.png", 999, {8}},
    {T::Smeltable, "Raw_Sugilite", "Item/Materials/Raw/Sugilite.png", 999, {25}},
    {T::Smeltable, "Raw_Vanadium", "Item/Materials/Raw/Vanadium.png", 999, {15}},
    {T::Smeltable, "Raw_Tourmaline", "Item/Materials/Raw/Tourmaline.png", 999, {20}},
    {T::Smeltable, "Raw_Uranium", "Item/Materials/Raw/Uranium.png", 999, {10}},
    // Ingots, poured in the mould maker
    {T::Moldable, "Ingot_Gold", "Item/Materials/Ingot/Gold.png", 999, {}},
    {T::Moldable, "Ingot_Diamond", "Item/Materials/Ingot/Diamond.png", 999, {}},
    {T::Moldable, "Ingot_Amber", "Item/Materials/Ingot/Amber.png", 999, {}},
    {T::Moldable, "Ingot_Copper", "Item/Materials/Ingot/Copper.png", 999, {}},
    {T::Moldable, "Ingot_Iron", "Item/Materials/Ingot/Iron.png", 999, {}},
    {T::Moldable, "Ingot_Jade", "Item/Materials/Ingot/Jade.png", 999, {}},
    {T::Moldable, "Ingot_Sugilite", "Item/Materials/Ingot/Sugilite.png", 999, {}},
    {T::Moldable, "Ingot_Vanadium", "Item/Materials/Ingot/Vanadium.png", 999, {}},
    {T::Moldable, "Ingot_Tourmaline", "Item/Materials/Ingot/Tourmaline.png", 999, {}},
    {T::Moldable, "Ingot_Uranium", "Item/Materials/Ingot/Uranium.png", 999, {}},
    // Blocks
    {T::BlockItem, "Block_Dirt", "Item/Block/Floor/Dirt.png", 999, {0}},
    {T::BlockItem, "Block_Grass", "Item/Block/Floor/Grass.png", 999, {0}},
    {T::BlockItem, "Block_Stone", "Item/Block/Floor/Stone.png", 999, {2}},
    {T::BlockItem, "Block_Deep_Stone", "Item/Block/Floor/Deep_Stone.png", 999, {3}},
    {T::BlockItem, "Block_Demon_Stone", "Item/Block/Floor/Demon_Stone.png", 999, {4}},
    {T::BlockItem, "Block_Sand", "Item/Block/Floor/Sand.png", 999, {2}},
    {T::BlockItem, "Block_Snow", "Item/Block/Floor/Snow.png", 999, {0}},
    {T::BlockItem, "Block_Obsidian", "Item/Block/Floor/Obsidian.png", 999, {0}},
    {T::BlockItem, "Block_Cloud", "Item/Block/Floor/Cloud .png", 999, {0}},
    {T::BlockItem, "Block_Palm_Wood", "Item/Block/Floor/Palm_Wood.png", 999, {0}},
    {T::BlockItem, "Block_Palm_Planks", "Item/Block/Floor/Palm_Planks.png", 999, {0}},
    {T::BlockItem, "Block_Palm_Planks_Slab", "Item/Block/Floor/Palm_Planks_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Palm_Planks_Stair", "Item/Block/Floor/Palm_Planks_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Palm_Planks_Corner", "Item/Block/Floor/Palm_Planks_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Oak_Wood", "Item/Block/Floor/Oak_Wood.png", 999, {0}},
    {T::BlockItem, "Block_Oak_Planks", "Item/Block/Floor/Oak_Planks.png", 999, {0}},
    {T::BlockItem, "Block_Oak_Planks_Slab", "Item/Block/Floor/Oak_Planks_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Oak_Planks_Stair", "Item/Block/Floor/Oak_Planks_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Oak_Planks_Corner", "Item/Block/Floor/Oak_Planks_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Spruce_Wood", "Item/Block/Floor/Spruce_Wood.png", 999, {0}},
    {T::BlockItem, "Block_Spruce_Planks", "Item/Block/Floor/Spruce_Planks.png", 999, {0}},
    {T::BlockItem, "Block_Spruce_Planks_Slab", "Item/Block/Floor/Spruce_Planks_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Spruce_Planks_Stair", "Item/Block/Floor/Spruce_Planks_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Spruce_Planks_Corner", "Item/Block/Floor/Spruce_Planks_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Stone_Brick", "Item/Block/Floor/Stone_Brick.png", 999, {0}},
    {T::BlockItem, "Block_Stone_Brick_Slab", "Item/Block/Floor/Stone_Brick_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Stone_Brick_Stair", "Item/Block/Floor/Stone_Brick_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Stone_Brick_Corner", "Item/Block/Floor/Stone_Brick_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Deep_Stone_Brick", "Item/Block/Floor/Deep_Stone_Brick.png", 999, {0}},
    {T::BlockItem, "Block_Deep_Stone_Brick_Slab", "Item/Block/Floor/Deep_Stone_Brick_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Deep_Stone_Brick_Stair", "Item/Block/Floor/Deep_Stone_Brick_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Deep_Stone_Brick_Corner", "Item/Block/Floor/Deep_Stone_Brick_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Demon_Stone_Brick", "Item/Block/Floor/Demon_Stone_Brick.png", 999, {0}},
    {T::BlockItem, "Block_Demon_Stone_Brick_Slab", "Item/Block/Floor/Demon_Stone_Brick_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Demon_Stone_Brick_Stair", "Item/Block/Floor/Demon_Stone_Brick_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Demon_Stone_Brick_Corner", "Item/Block/Floor/Demon_Stone_Brick_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Marine_Brick", "Item/Block/Floor/Marine_Brick.png", 999, {0}},
    {T::BlockItem, "Block_Marine_Brick_Slab", "Item/Block/Floor/Marine_Brick_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Marine_Brick_Stair", "Item/Block/Floor/Marine_Brick_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Marine_Brick_Corner", "Item/Block/Floor/Marine_Brick_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Glass", "Item/Block/Floor/Glass.png", 999, {0}},
    {T::BlockItem, "Block_Glass_Slab", "Item/Block/Floor/Glass_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Glass_Stair", "Item/Block/Floor/Glass_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Glass_Corner", "Item/Block/Floor/Glass_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Moss_Stone_Brick", "Item/Block/Floor/Moss_Stone_Brick.png", 999, {0}},
    {T::BlockItem, "Block_Moss_Stone_Brick_Slab", "Item/Block/Floor/Moss_Stone_Brick_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Moss_Stone_Brick_Stair", "Item/Block/Floor/Moss_Stone_Brick_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Moss_Stone_Brick_Corner", "Item/Block/Floor/Moss_Stone_Brick_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Infernal_Brick", "Item/Block/Floor/Infernal_Brick.png", 999, {0}},
    {T::BlockItem, "Block_Infernal_Brick_Slab", "Item/Block/Floor/Infernal_Brick_Slab.png", 999, {0}},
    {T::BlockItem, "Block_Infernal_Brick_Stair", "Item/Block/Floor/Infernal_Brick_Stair.png", 999, {0}},
    {T::BlockItem, "Block_Infernal_Brick_Corner", "Item/Block/Floor/Infernal_Brick_Corner.png", 999, {0}},
    {T::BlockItem, "Block_Bed", "Item/Block/Floor/Bed.png", 999, {0}},
    {T::BlockItem, "Block_Chest", "Item/Block/Floor/Chest.png", 999, {0}},
    {T::BlockItem, "Block_Mold", "Item/Block/Floor/MolMaker.png", 999, {0}},
    {T::BlockItem, "Block_Furnace", "Item/Block/Floor/Furnace.png", 999, {0}},
    {T::BlockItem, "Block_Spawner", "Item/Block/Floor/Spawner.png", 999, {0}},
    {T::BlockItem, "Block_Warp", "Item/Block/Floor/Warp.png", 999, {0}},
    {T::BlockItem, "Block_Item_Dropper_Off", "Item/Block/Floor/Item_Dropper.png", 999, {0}},
    {T::BlockItem, "Block_Xp_Dropper_Off", "Item/Block/Floor/Xp_Dropper.png", 999, {0}},
    {T::BlockItem, "Block_Magic_Altar", "Item/Block/Floor/Magic_Altar.png", 999, {0}},
    {T::BlockItem, "Block_Dungeon_Lantern", "Item/Block/Floor/Dungeon_Lantern.png", 999, {0}},
    {T::BlockItem, "Block_Abyssal_Lantern", "Item/Block/Floor/Abyssal_Lantern.png", 999, {0}},
    {T::BlockItem, "Block_Demon_Lantern", "Item/Block/Floor/Demon_Lantern.png", 999, {0}},
    {T::BlockItem, "Block_Door_Open", "Item/Block/Floor/Door.png", 999, {0}},
    {T::BlockItem, "Block_Sign", "Item/Block/Floor/Sign.png", 999, {0}},
    {T::BlockItem, "Block_Fire_Camp", "Item/Block/Floor/Fire_Camp.png", 999, {0}},
    {T::BlockItem, "Block_Closet", "Item/Block/Floor/Closet.png", 999, {0}},
    {T::BlockItem, "Block_Kelp", "Item/Ingredients/Kelp.png", 999, {0}},
    // Ores as mined blocks
    {T::Ore, "Block_Iron_Ore", "Item/Block/Ore/Iron.png", 999, {}},
    {T::Ore, "Block_Amber_Ore", "Item/Block/Ore/Amber.png", 999, {}},
    {T::Ore, "Block_Coal_Ore", "Item/Block/Ore/Coal.png", 999, {}},
    {T::Ore, "Block_Copper_Ore", "Item/Block/Ore/Copper.png", 999, {}},
    {T::Ore, "Block_Diamond_Ore", "Item/Block/Ore/Diamond.png", 999, {}},
    {T::Ore, "Block_Gold_Ore", "Item/Block/Ore/Gold.png", 999, {}},
    {T::Ore, "Block_Vanadium_Ore", "Item/Block/Ore/Vanadium.png", 999, {}},
    {T::Ore, "Block_Jade_Ore", "Item/Block/Ore/Jade.png", 999, {}},
    {T::Ore, "Block_Sugilite_Ore", "Item/Block/Ore/Sugilite.png", 999, {}},
    {T::Ore, "Block_Tourmaline_Ore", "Item/Block/Ore/Tourmaline.png", 99, {}},
    {T::Ore, "Block_Uranium_Ore", "Item/Block/Ore/Uranium.png", 999, {}},
    {T::Ore, "Block_Deep_Iron_Ore", "Item/Block/Ore/Deep_Iron.png", 999, {}},
    {T::Ore, "Block_Deep_Amber_Ore", "Item/Block/Ore/Deep_Amber.png", 999, {}},
    {T::Ore, "Block_Deep_Coal_Ore", "Item/Block/Ore/Deep_Coal.png", 999, {}},
    {T::Ore, "Block_Deep_Copper_Ore", "Item/Block/Ore/Deep_Copper.png", 999, {}},
    {T::Ore, "Block_Deep_Diamond_Ore", "Item/Block/Ore/Deep_Diamond.png", 999, {}},
    {T::Ore, "Block_Deep_Gold_Ore", "Item/Block/Ore/Deep_Gold.png", 999, {}},
    {T::Ore, "Block_Deep_Vanadium_Ore", "Item/Block/Ore/Deep_Vanadium.png", 999, {}},
    {T::Ore, "Block_Deep_Jade_Ore", "Item/Block/Ore/Deep_Jade.png", 999, {}},
    {T::Ore, "Block_Deep_Sugilite_Ore", "Item/Block/Ore/Deep_Sugilite.png", 999, {}},
    {T::Ore, "Block_Deep_Tourmaline_Ore", "Item/Block/Ore/Deep_Tourmaline.png", 99, {}},
    {T::Ore, "Block_Deep_Uranium_Ore", "Item/Block/Ore/Deep_Uranium.png", 999, {}},
    {T::Ore, "Block_Demon_Coal_Ore", "Item/Block/Ore/Demon_Coal.png", 999, {}},
    {T::Ore, "Block_Demon_Sugilite_Ore", "Item/Block/Ore/Demon_Sugilite.png", 999, {}},
    {T::Ore, "Block_Demon_Tourmaline_Ore", "Item/Block/Ore/Demon_Tourmaline.png", 99, {}},
    {T::Ore, "Block_Demon_Uranium_Ore", "Item/Block/Ore/Demon_Uranium.png", 999, {}},
    {T::Ore, "Block_Demon_Vanadium_Ore", "Item/Block/Ore/Demon_Vanadium.png", 999, {}},
    // Tools and weapons
    {T::Equipment, "Wood_Pickaxe", "Item/Weapons/Wood_Pickaxe.png", 1, {2, 4, 2.0}},
    {T::Equipment, "Stone_Pickaxe", "Item/Weapons/Stone_Pickaxe.png", 1, {5, 4, 3.0}},
    {T::Equipment, "Copper_Pickaxe", "Item/Weapons/Copper_Pickaxe.png", 1, {6, 4, 4.0}},
    {T::Equipment, "Iron_Pickaxe", "Item/Weapons/Iron_Pickaxe.png", 1, {10, 4, 5.0}},
    {T::Equipment, "Gold_Pickaxe", "Item/Weapons/Gold_Pickaxe.png", 1, {12, 4, 6.0}},
    {T::Equipment, "Diamond_Pickaxe", "Item/Weapons/Diamond_Pickaxe.png", 1, {15, 4, 7.0}},
    {T::Equipment, "Vanadium_Pickaxe", "Item/Weapons/Vanadium_Pickaxe.png", 1, {25, 4, 8.0}},
    {T::Equipment, "Tourmaline_Pickaxe", "Item/Weapons/Tourmaline_Pickaxe.png", 1, {20, 4, 9.0}},
    {T::Equipment, "Sugilite_Pickaxe", "Item/Weapons/Sugilite_Pickaxe.png", 1, {35, 4, 10.0}},
    {T::Equipment, "Wood_Sword", "Item/Weapons/Wood_Sword.png", 1, {5, 10, 0}},
    {T::Equipment, "Stone_Sword", "Item/Weapons/Stone_Sword.png", 1, {20, 10, 0}},
    {T::Equipment, "Copper_Sword", "Item/Weapons/Copper_Sword.png", 1, {30, 10, 0}},
    {T::Equipment, "Iron_Sword", "Item/Weapons/Iron_Sword.png", 1, {40, 10, 0}},
    {T::Equipment, "Gold_Sword", "Item/Weapons/Gold_Sword.png", 1, {80, 10, 0}},
    {T::Equipment, "Diamond_Sword", "Item/Weapons/Diamond_Sword.png", 1, {160, 10, 0}},
    {T::Equipment, "Vanadium_Sword", "Item/Weapons/Vanadium_Sword.png", 1, {320, 10, 0}},
    {T::Equipment, "Tourmaline_Sword", "Item/Weapons/Tourmaline_Sword.png", 1, {75, 10, 0}},
    {T::Equipment, "Sugilite_Sword", "Item/Weapons/Sugilite_Sword.png", 1, {320, 10, 0}},
    {T::Equipment, "DEBUG_Sword", "Item/Weapons/DEBUG_Sword.png", 1, {1000000000, 10, 1000000000.0}},
    {T::Equipment, "Wood_Axe", "Item/Weapons/Wood_Axe.png", 1, {4, 5, 1.0}},
    {T::Equipment, "Stone_Axe", "Item/Weapons/Stone_Axe.png", 1, {8, 5, 1.0}},
    {T::Equipment, "Copper_Axe", "Item/Weapons/Copper_Axe.png", 1, {7, 5, 1.0}},
    {T::Equipment, "Iron_Axe", "Item/Weapons/Iron_Axe.png", 1, {16, 5, 1.0}},
    {T::Equipment, "Gold_Axe", "Item/Weapons/Gold_Axe.png", 1, {32, 5, 1.0}},
    {T::Equipment, "Diamond_Axe", "Item/Weapons/Diamond_Axe.png", 1, {64, 5, 1.0}},
    {T::Equipment, "Vanadium_Axe", "Item/Weapons/Vanadium_Axe.png", 1, {128, 5, 1.0}},
    {T::Equipment, "Tourmaline_Axe", "Item/Weapons/Tourmaline_Axe.png", 1, {200, 5, 1.0}},
    {T::Equipment, "Sugilite_Axe", "Item/Weapons/Sugilite_Axe.png", 1, {400, 5, 1.0}},
    {T::Equipment, "Wood_Dagger", "Item/Weapons/Wood_Dagger.png", 1, {3, 3, 0}},
    {T::Equipment, "Stone_Dagger", "Item/Weapons/Stone_Dagger.png", 1, {6, 3, 0}},
    {T::Equipment, "Copper_Dagger", "Item/Weapons/Copper_Dagger.png", 1, {12, 3, 0}},
    {T::Equipment, "Iron_Dagger", "Item/Weapons/Iron_Dagger.png", 1, {24, 3, 0}},
    {T::Equipment, "Gold_Dagger", "Item/Weapons/Gold_Dagger.png", 1, {48, 3, 0}},
    {T::Equipment, "Diamond_Dagger", "Item/Weapons/Diamond_Dagger.png", 1, {96, 3, 0}},
    {T::Equipment, "Vanadium_Dagger", "Item/Weapons/Vanadium_Dagger.png", 1, {192, 3, 0}},
    {T::Equipment, "Tourmaline_Dagger", "Item/Weapons/Tourmaline_Dagger.png", 1, {284, 3, 0}},
    {T::Equipment, "Sugilite_Dagger", "Item/Weapons/Sugilite_Dagger.png", 1, {468, 3, 0}},
    // Moulded heads and balls
    {T::MEquipment, "Wood_Pickaxe_Head", "Item/Materials/Utils/Wood_Pickaxe.png", 1, {}},
    {T::MEquipment, "Stone_Pickaxe_Head", "Item/Materials/Utils/Stone_Pickaxe.png", 1, {}},
    {T::MEquipment, "Copper_Pickaxe_Head", "Item/Materials/Utils/Copper_Pickaxe.png", 1, {}},
    {T::MEquipment, "Iron_Pickaxe_Head", "Item/Materials/Utils/Iron_Pickaxe.png", 1, {}},
    {T::MEquipment, "Gold_Pickaxe_Head", "Item/Materials/Utils/Gold_Pickaxe.png", 1, {}},
    {T::MEquipment, "Diamond_Pickaxe_Head", "Item/Materials/Utils/Diamond_Pickaxe.png", 1, {}},
    {T::MEquipment, "Vanadium_Pickaxe_Head", "Item/Materials/Utils/Vanadium_Pickaxe.png", 1, {}},
    {T::MEquipment, "Tourmaline_Pickaxe_Head", "Item/Materials/Utils/Tourmaline_Pickaxe.png", 1, {}},
    {T::MEquipment, "Sugilite_Pickaxe_Head", "Item/Materials/Utils/Sugilite_Pickaxe.png", 1, {}},
    {T::MEquipment, "Wood_Axe_Head", "Item/Materials/Utils/Wood_Axe.png", 1, {}},
    {T::MEquipment, "Stone_Axe_Head", "Item/Materials/Utils/Stone_Axe.png", 1, {}},
    {T::MEquipment, "Copper_Axe_Head", "Item/Materials/Utils/Copper_Axe.png", 1, {}},
    {T::MEquipment, "Iron_Axe_Head", "Item/Materials/Utils/Iron_Axe.png", 1, {}},
    {T::MEquipment, "Gold_Axe_Head", "Item/Materials/Utils/Gold_Axe.png", 1, {}},
    {T::MEquipment, "Diamond_Axe_Head", "Item/Materials/Utils/Diamond_Axe.png", 1, {}},
    {T::MEquipment, "Vanadium_Axe_Head", "Item/Materials/Utils/Vanadium_Axe.png", 1, {}},
    {T::MEquipment, "Tourmaline_Axe_Head", "Item/Materials/Utils/Tourmaline_Axe.png", 1, {}},
    {T::MEquipment, "Sugilite_Axe_Head", "Item/Materials/Utils/Sugilite_Axe.png", 1, {}},
    {T::MEquipment, "Wooden_Sword_Head", "Item/Materials/Utils/Wooden_Sword.png", 1, {}},
    {T::MEquipment, "Stone_Sword_Head", "Item/Materials/Utils/Stone_Sword.png", 1, {}},
    {T::MEquipment, "Copper_Sword_Head", "Item/Materials/Utils/Copper_Sword.png", 1, {}},
    {T::MEquipment, "Iron_Sword_Head", "Item/Materials/Utils/Iron_Sword.png", 1, {}},
    {T::MEquipment, "Gold_Sword_Head", "Item/Materials/Utils/Gold_Sword.png", 1, {}},
    {T::MEquipment, "Diamond_Sword_Head", "Item/Materials/Utils/Diamond_Sword.png", 1, {}},
    {T::MEquipment, "Vanadium_Sword_Head", "Item/Materials/Utils/Vanadium_Sword.png", 1, {}},
    {T::MEquipment, "Tourmaline_Sword_Head", "Item/Materials/Utils/Tourmaline_Sword.png", 1, {}},
    {T::MEquipment, "Sugilite_Sword_Head", "Item/Materials/Utils/Sugilite_Sword.png", 1, {}},
    {T::MEquipment, "Wooden_Dagger_Head", "Item/Materials/Utils/Wooden_Dagger.png", 1, {}},
    {T::MEquipment, "Stone_Dagger_Head", "Item/Materials/Utils/Stone_Dagger.png", 1, {}},
    {T::MEquipment, "Copper_Dagger_Head", "Item/Materials/Utils/Copper_Dagger.png", 1, {}},
    {T::MEquipment, "Iron_Dagger_Head", "Item/Materials/Utils/Iron_Dagger.png", 1, {}},
    {T::MEquipment, "Gold_Dagger_Head", "Item/Materials/Utils/Gold_Dagger.png", 1, {}},
    {T::MEquipment, "Diamond_Dagger_Head", "Item/Materials/Utils/Diamond_Dagger.png", 1, {}},
    {T::MEquipment, "Vanadium_Dagger_Head", "Item/Materials/Utils/Vanadium_Dagger.png", 1, {}},
    {T::MEquipment, "Tourmaline_Dagger_Head", "Item/Materials/Utils/Tourmaline_Dagger.png", 1, {}},
    {T::MEquipment, "Sugilite_Dagger_Head", "Item/Materials/Utils/Sugilite_Dagger.png", 1, {}},
    {T::MEquipment, "Sugilite_Ball", "Item/Materials/Utils/Sugilite_Ball.png", 1, {}},
    {T::MEquipment, "Vanadium_Ball", "Item/Materials/Utils/Vanadium_Ball.png", 1, {}},
    // Armour
    {T::Chestplate, "Gold_Chestplate", "Item/Armor/Gold_Chestplate.png", 1, {35}},
    {T::Chestplate, "Iron_Chestplate", "Item/Armor/Iron_Chestplate.png", 1, {30}},
    {T::Chestplate, "Copper_Chestplate", "Item/Armor/Copper_Chestplate.png", 1, {20}},
    {T::Chestplate, "Diamond_Chestplate", "Item/Armor/Diamond_Chestplate.png", 1, {40}},
    {T::Chestplate, "Tourmaline_Chestplate", "Item/Armor/Tourmaline_Chestplate.png", 1, {50}},
    {T::Chestplate, "Vanadium_Chestplate", "Item/Armor/Vanadium_Chestplate.png", 1, {60}},
    {T::Chestplate, "Sugilite_Chestplate", "Item/Armor/Sugilite_Chestplate.png", 1, {90}},
    {T::Helmet, "Gold_Helmet", "Item/Armor/Gold_Helmet.png", 1, {20}},
    {T::Helmet, "Iron_Helmet", "Item/Armor/Iron_Helmet.png", 1, {15}},
    {T::Helmet, "Copper_Helmet", "Item/Armor/Copper_Helmet.png", 1, {5}},
    {T::Helmet, "Diamond_Helmet", "Item/Armor/Diamond_Helmet.png", 1, {25}},
    {T::Helmet, "Tourmaline_Helmet", "Item/Armor/Tourmaline_Helmet.png", 1, {35}},
    {T::Helmet, "Vanadium_Helmet", "Item/Armor/Vanadium_Helmet.png", 1, {45}},
    {T::Helmet, "Sugilite_Helmet", "Item/Armor/Sugilite_Helmet.png", 1, {75}},
    // The torch is held like a tool: the cursor and the lighting look for an Equipment of this name
    {T::Equipment, "Block_Torch", "Item/Interactables/Torch.png", 999, {1, 1, 1.0}},
    // Magic staffs
    {T::Magie, "Magical_Stick_Vanadium", "Item/Weapons/Magical_Stick_Vanadium.png", 1, {10, -1, 50}},
    {T::Magie, "Magical_Stick_Sugilite", "Item/Weapons/Magical_Stick_Sugilite.png", 1, {20, -1, 100}},
    // Crafting materials
    {T::Material, "Stick", "Item/Materials/Utils/Stick.png", 999, {}},
    {T::Material, "Feather", "Item/Ingredients/Feather.png", 999, {}},
    {T::Material, "Gel", "Item/Ingredients/Gel.png", 999, {}},
    {T::Material, "Shell", "Item/Ingredients/Shell.png", 999, {}},
    {T::Material, "Skull", "Item/Ingredients/Skull.png", 999, {}},
    // Food
    {T::Ingredients, "Potion", "Item/Ingredients/Potion.png", 999, {10, 0, 1, 0}},
    {T::Ingredients, "Empty_Coconut", "Item/Ingredients/Empty_Coconut.png", 999, {0, 5, 1, 0}},
    {T::Ingredients, "Full_Coconut", "Item/Ingredients/Full_Coconut.png", 999, {5, 5, 1, 1.5}},
    {T::Ingredients, "Acorn", "Item/Ingredients/Acorn.png", 999, {1, 5, 1, 0}},
    {T::Ingredients, "Pinecone", "Item/Ingredients/Pinecone.png", 999, {1, 5, 1, 0}},
    // Saplings
    {T::BlockItem, "Block_Palm_Sapling", "Item/Block/Floor/Palm_Sapling.png", 999, {0}},
    {T::BlockItem, "Block_Oak_Sapling", "Item/Block/Floor/Oak_Sapling.png", 999, {0}},
    {T::BlockItem, "Block_Spruce_Sapling", "Item/Block/Floor/Spruce_Sapling.png", 999, {0}},
    // Usable items
    {T::ItemHammer, "Hammer", "Item/Interactables/Hammer.png", 1, {}},
    {T::ItemBucket, "Bucket_Empty", "Item/Interactables/Bucket_Empty.png", 999, {}},
    {T::ItemBucket, "Bucket_Of_Water", "Item/Interactables/Bucket_Of_Water.png", 999, {}},
    {T::ItemBucket, "Bucket_Of_Lava", "Item/Interactables/Bucket_Of_Lava.png", 999, {}},
    {T::ItemSummonCrab, "Summon_Crab", "Item/Interactables/Summon_Crab.png", 999, {}},
    {T::ItemSummonHades, "Forgotten_Coin", "Item/Interactables/Forgotten_Coin.png", 999, {}},
    {T::ItemSummonCreator, "Summon_Creator", "Item/Interactables/Summon_Creator.png", 999, {}},
    {T::ItemSummonSlime, "Summon_Slime", "Item/Interactables/Summon_Slime.png", 999, {}},
    {T::ItemSummonFenrir, "Summon_Fenrir", "Item/Interactables/Summon_Fox.png", 999, {}},
    {T::ItemSummonCrow, "Summon_Crow", "Item/Interactables/Summon_Bird.png", 999, {}},
    // Necklaces
    {T::Necklace, "Jade_Gold_Necklace", "Item/Armor/Jade_Gold_Necklace.png", 1, {20, 50, 10, 100}},
    {T::Necklace, "Vanadium_Gold_Necklace", "Item/Armor/Vanadium_Gold_Necklace.png", 1, {20, 100, 50, 10}},
    {T::Necklace, "Tourmaline_Gold_Necklace", "Item/Armor/Tourmaline_Gold_Necklace.png", 1, {20, 25, 150, 25}},
    {T::Necklace, "Sugilite_Gold_Necklace", "Item/Armor/Sugilite_Gold_Necklace.png", 1, {20, 150, 150, 150}},
    {T::Necklace, "Jade_Silver_Necklace", "Item/Armor/Jade_Silver_Necklace.png", 1, {5, 25, 5, 50}},
    {T::Necklace, "Vanadium_Silver_Necklace", "Item/Armor/Vanadium_Silver_Necklace.png", 1, {5, 50, 25, 5}},
    {T::Necklace, "Tourmaline_Silver_Necklace", "Item/Armor/Tourmaline_Silver_Necklace.png", 1, {5, 13, 75, 13}},
    {T::Necklace, "Sugilite_Silver_Necklace", "Item/Armor/Sugilite_Silver_Necklace.png", 1, {5, 75, 75, 75}},
};
// clang-format on

static_assert(std::size(kCatalogue) == 240);

// Converts a table value for a whole-number argument. The cast cuts the fraction toward zero, so
// 7.9 would become 7 and -1 stays -1. The columns read through it hold whole numbers, and they
// must stay within the range of int32_t, since converting a larger double is undefined. The
// largest one, the DEBUG_Sword's damage of 1000000000, is below the limit of 2147483647.
int32_t Int(double v)
{
    return static_cast<int32_t>(v);
}

// Converts a value for an argument that may have a fraction: smelt time, mining power and cooking
// time. The fractions in those columns are halves, such as 1.5 and 7.5, which a float holds
// exactly; a value like 0.1 would be rounded to the nearest float.
float Float(double v)
{
    return static_cast<float>(v);
}

// Builds the prototype of one row and hands its ownership to the caller. The class is known only
// from data, so a switch picks the constructor. Every case passes name, path, stack limit and id
// first, then the values its class needs, in table order. A new item class needs its own case here
// as well as its rows; a new item of an existing class needs only a row.
std::unique_ptr<Item> MakePrototype(const CatalogueRow& row, int32_t id)
{
    // Building a std::string from a null pointer is undefined, so a row must always give a name
    // and a path, even when there is no icon to show yet.
    const std::string name = row.name;
    const std::string path = row.texturePath;
    // Handed on as written, with no check for zero or less; the table's rows use 1, 99 and 999.
    const int32_t stack = row.maxStack;
    // The array has four elements even for a {} row, so v[0] to v[3] are always in range. Reading
    // a place the row left out gives 0.
    const auto& v = row.values;
    // The type is a plain integer, not an enum, so the compiler cannot warn when a code has no
    // case. Such a row ends in the default branch at run time.
    switch (row.type)
    {
    // T::Smeltable is the code and plain Smeltable the class. The two share a name in every case
    // of this switch, and only the T:: prefix tells them apart.
    case T::Smeltable:
        // v[0] is the smelt time, so Raw_Gold's {2.5} gives 2.5 seconds. The class matters beyond
        // the time: Inventory::QuickMove sends only a Smeltable to the furnace, and that test
        // covers the fuel slot too. Raw_Coal, with a time of 0, has to be a Smeltable for Left
        // Shift to move it there as fuel.
        return std::make_unique<Smeltable>(name, path, stack, id, Float(v[0]));
    // The Block_ prefix does not decide the class. The ore blocks go through T::Ore and
    // Block_Torch through T::Equipment, so code that wants a BlockItem cannot go by the name.
    case T::BlockItem:
        // Reads the same single value as Smeltable: Block_Stone takes 2 seconds, Block_Deep_Stone
        // 3 and Block_Demon_Stone 4. Many blocks give 0, and the saplings near the end of the
        // table are built here as well.
        return std::make_unique<BlockItem>(name, path, stack, id, Float(v[0]));
    case T::Ore:
        // Reads nothing from v, so a number written in an ore row would be ignored. The smelt time
        // sits with the raw item instead: Block_Iron_Ore has none, while Raw_Iron has 2 seconds.
        return std::make_unique<Ore>(name, path, stack, id);
    case T::Moldable:
        // Takes only the four common arguments. There are ten ingots for eleven raw ores, because
        // coal has no Ingot_ row; a key made by replacing Raw_ with Ingot_ must allow for that.
        return std::make_unique<Moldable>(name, path, stack, id);
    case T::MEquipment:
        // The keys do not follow one pattern: the wooden pickaxe and axe heads begin with Wood_,
        // the sword and dagger heads with Wooden_, although the finished weapons are Wood_Sword
        // and Wood_Dagger. A key put together from a material and a tool name has to respect this.
        return std::make_unique<MEquipment>(name, path, stack, id);
    case T::Material:
        // Feather, Gel, Shell and Skull have icons in the Ingredients folder but are built here,
        // so they get no life, mana or exp. The type code decides the class, never the folder.
        return std::make_unique<Material>(name, path, stack, id);
    case T::Equipment:
        // Wood_Pickaxe's {2, 4, 2.0} becomes damage 2, secondary stat 4 and mining power 2. The
        // swords and daggers give 0 for mining power, except the DEBUG_Sword. All three arguments
        // are numbers that convert to one another, so a changed order would still compile and only
        // show up in play.
        return std::make_unique<Equipment>(name, path, stack, id, Int(v[0]), Int(v[1]), Float(v[2]));
    case T::Magie:
        // The third value is read as a whole number here, unlike Equipment's.
        // Magical_Stick_Vanadium's {10, -1, 50} gives damage 10 and cost capacity 50; the -1 has
        // to stay in the row to keep the capacity in third place.
        return std::make_unique<Magie>(name, path, stack, id, Int(v[0]), Int(v[1]), Int(v[2]));
    case T::Chestplate:
        // The class counts as much as the defense value: Inventory::QuickMove sends a Chestplate
        // to armour slot 1 and a Helmet to slot 2, so a row with the wrong code would go to the
        // wrong place.
        return std::make_unique<Chestplate>(name, path, stack, id, Int(v[0]));
    case T::Helmet:
        // Defense again comes from v[0]. For each metal the table keeps the helmet 15 below the
        // chestplate, as with Gold_Helmet at 20 and Gold_Chestplate at 35; nothing in the code
        // enforces it, so both rows have to be changed together to keep it.
        return std::make_unique<Helmet>(name, path, stack, id, Int(v[0]));
    case T::Necklace:
        // Uses all four places: Jade_Gold_Necklace's {20, 50, 10, 100} is defense 20 and bonuses
        // 50, 10 and 100. The silver necklaces have defense 5 and half the gold bonuses. Half of
        // the tourmaline's 25 is written as 13, since 12.5 would be cut to 12 by Int.
        return std::make_unique<Necklace>(name, path, stack, id, Int(v[0]), Int(v[1]), Int(v[2]), Int(v[3]));
    case T::Ingredients:
        // Only the cooking time keeps its fraction. Full_Coconut's {5, 5, 1, 1.5} gives life 5,
        // mana 5, exp 1 and 1.5 seconds; read through Int, the time would drop to 1.
        return std::make_unique<Ingredients>(name, path, stack, id, Int(v[0]), Int(v[1]), Int(v[2]),
                                             Float(v[3]));
    case T::ItemHammer:
        // From here on the classes take no values of their own, so what sets these items apart is
        // their class and not a number in the table.
        return std::make_unique<ItemHammer>(name, path, stack, id);
    case T::ItemBucket:
        // Three rows share this class: the empty bucket, the one of water and the one of lava. The
        // constructor is told only name, path, stack limit and id, so any difference between them
        // has to come from those.
        return std::make_unique<ItemBucket>(name, path, stack, id);
    case T::ItemSummonCrab:
        // Each summoning item has a type code and a class to itself, with a single row in the
        // table.
        return std::make_unique<ItemSummonCrab>(name, path, stack, id);
    case T::ItemSummonHades:
        // The key of this one is Forgotten_Coin, so a search for names beginning with Summon_ does
        // not find every summoning item.
        return std::make_unique<ItemSummonHades>(name, path, stack, id);
    case T::ItemSummonCreator:
        return std::make_unique<ItemSummonCreator>(name, path, stack, id);
    case T::ItemSummonSlime:
        return std::make_unique<ItemSummonSlime>(name, path, stack, id);
    case T::ItemSummonFenrir:
        // The icon is named Summon_Fox.png, so the texture path cannot be worked out from the key.
        return std::make_unique<ItemSummonFenrir>(name, path, stack, id);
    case T::ItemSummonCrow:
        // Here too the icon differs from the key: Summon_Crow is drawn with Summon_Bird.png.
        return std::make_unique<ItemSummonCrow>(name, path, stack, id);
    // No row in the table gets here now, as each type code it uses has a case above.
    default:
        // MakeCatalogue stores this null like any other result, so the row keeps its place in the
        // list and its id is used up; the ids after it do not shift.
        return nullptr;
    }
}
} // namespace

// Makes a new set of prototypes on each call, owned by the caller. Element i has id i + 1, so
// index 0 is Raw_Gold with id 1 and index 239 is Sugilite_Silver_Necklace with id 240. Stacks are
// matched by the prototype they point at, so those of one game must all come from the same set;
// two calls give two different Raw_Gold objects.
std::vector<std::unique_ptr<Item>> MakeCatalogue()
{
    std::vector<std::unique_ptr<Item>> items;
    // Makes room for all 240 pointers at once, so the loop below does not move them to a larger
    // block as the list grows.
    items.reserve(std::size(kCatalogue));
    // Starts at 1, which leaves 0, the default in Item, unused by the catalogue.
    int32_t id = 1;
    // id++ passes the current number and then advances, once for each row, so ids have no gaps and
    // follow the table's order exactly.
    for (const CatalogueRow& row : kCatalogue)
        items.push_back(MakePrototype(row, id++));
    return items;
}

// Puts the whole catalogue into the registry, one prototype at a time. The inventory looks up the
// names in its save files there, so this has to be done before Inventory::Init reads a world;
// otherwise those names would have no prototype to point at.
void RegisterItems(ItemRegistry& registry)
{
    // The range-for keeps the returned vector alive until the loop ends, so the references stay
    // valid. They are not const because a unique_ptr cannot be copied, and std::move needs an
    // element it may empty.
    for (std::unique_ptr<Item>& prototype : MakeCatalogue())
        registry.Register(std::move(prototype));
}
