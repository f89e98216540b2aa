/*
 * Builds the set of blocks from one static table and finds them again by id, name or item.
 * RegisterAll turns each row into an object of the class its Kind asks for, lays the row's
 * settings over that object's defaults and hands it to Register. Register keeps ownership in
 * `blocks` and indexes the same object by id and by name, plus in a sorted id list if it has timed
 * updates. The lookups return plain pointers and references to these objects, so there is one
 * shared object per id, and a change made through a pointer shows in every cell of that block.
 */
#include "world/blocks/BlockRegistry.h"
#include "world/blocks/BlockId.h"

#include "world/blocks/BlockAidoneusDoor.h"
#include "world/blocks/BlockAltar.h"
#include "world/blocks/BlockBed.h"
#include "world/blocks/BlockChest.h"
#include "world/blocks/BlockConnected.h"
#include "world/blocks/BlockCorner.h"
#include "world/blocks/BlockCreatorPortal.h"
#include "world/blocks/BlockDoor.h"
#include "world/blocks/BlockFurnace.h"
#include "world/blocks/BlockItemDropper.h"
#include "world/blocks/BlockLiquid.h"
#include "world/blocks/BlockMagicAltar.h"
#include "world/blocks/BlockMoldMaker.h"
#include "world/blocks/BlockProps.h"
#include "world/blocks/BlockSapling.h"
#include "world/blocks/BlockSign.h"
#include "world/blocks/BlockSlab.h"
#include "world/blocks/BlockSpawner.h"
#include "world/blocks/BlockStair.h"
#include "world/blocks/BlockTerrain.h"
#include "world/blocks/BlockToProps.h"
#include "world/blocks/BlockTreeLeaves.h"
#include "world/blocks/BlockTreeTrunk.h"
#include "world/blocks/BlockWarp.h"
#include "world/blocks/BlockXpDropper.h"

#include <algorithm>
#include <iostream>
#include <optional>

namespace
{

// Which class a row of the id table is made of.
enum class Kind
{
    // The base class itself, for rows that need settings but no behaviour of their own, such as
    // Torch or OakLeaf.
    Plain,
    Terrain,
    // Water and Lava share one class, which tells them apart by the id Register writes into the
    // object.
    Liquid,
    TreeTrunk,
    TreeLeaves,
    // Slab rows also set fullBlock to false in the table; the class chosen here does not spare a
    // new slab row from doing so.
    Slab,
    Stair,
    Corner,
    Connected,
    // The open and the closed door are two ids of one class; the table makes the open one
    // non-solid.
    Door,
    Bed,
    // One class for all the Props_ rows: the id decides which frames hang and whether the prop is
    // kelp.
    Props,
    Sapling,
    // Used by the Kelp row. Broken kelp drops the item Block_Kelp, and GetBlockForItem leads from
    // that name to this row, not to Props_Ocean.
    ToProps,
    Sign,
    // Closet is a second row of this kind, so a change to the chest class reaches both.
    Chest,
    Furnace,
    MoldMaker,
    MagicAltar,
    // Serves both Warp and Warp_Off, unlike the droppers, whose Off rows are Plain.
    Warp,
    // Item_Dropper is of this kind but Item_Dropper_Off is Plain, so the Off block has none of
    // this class's behaviour. The Xp pair is split in the same way.
    ItemDropper,
    XpDropper,
    Spawner,
    Altar,
    AidoneusDoor,
    CreatorPortal,
};

// Sound families: many blocks share the same three sounds.
enum class Sounds
{
    // Means "leave the block's sounds alone", not a set of sounds: a row without a family keeps
    // what its class came with.
    Default,
    Stone,
    DeepStone,
    RareOre,
    DeepRareOre,
    WoodLog,
    Planks,
    Leaves,
    MarineBrick,
    Glass,
    Snow,
    Sand,
};

// Gives the three sounds in the order break, place, walk. An empty result tells RegisterAll to
// skip SetSounds, which is different from setting empty names.
std::optional<BlockSounds> FamilySounds(Sounds family)
{
    switch (family)
    {
    case Sounds::Default:
        return std::nullopt;
    case Sounds::Stone:
        return BlockSounds{"Break_Stone", "Place_Stone", "Walk_Stone"};
    case Sounds::DeepStone:
        // The stone families differ in their break sound alone; placing and walking stay those of
        // plain stone.
        return BlockSounds{"Break_Deep_Stone", "Place_Stone", "Walk_Stone"};
    case Sounds::RareOre:
        return BlockSounds{"Break_Ore_Rare", "Place_Stone", "Walk_Stone"};
    case Sounds::DeepRareOre:
        return BlockSounds{"Break_Deep_Ore_Rare", "Place_Stone", "Walk_Stone"};
    case Sounds::WoodLog:
        return BlockSounds{"Break_Wood_Log", "Place_Wood_Log", "Walk_Wood_Log"};
    case Sounds::Planks:
        // Planks have no break sound of their own: the place sound serves for both.
        return BlockSounds{"Place_Wood_Log", "Place_Wood_Log", "Walk_Wood_Log"};
    case Sounds::Leaves:
        return BlockSounds{"Break_Wood_Leaves", "Place_Wood_Leaves", "Walk_Wood_Leaves"};
    case Sounds::MarineBrick:
        return BlockSounds{"Break_Marine_Brick", "Place_Marine_Brick", "Walk_Marine_Brick"};
    case Sounds::Glass:
        // Glass is placed with the lantern's sound; the Lantern rows use this family as well.
        return BlockSounds{"Break_Glass", "Place_Lantern", "Walk_Glass"};
    case Sounds::Snow:
        // One walking sound does for all three actions on snow.
        return BlockSounds{"Walk_Snow", "Walk_Snow", "Walk_Snow"};
    case Sounds::Sand:
        return BlockSounds{"Break_Sand", "Break_Sand", "Walk_Sand"};
    }
    // Reached only by a value outside the enumerators above, which is then treated like Default.
    return std::nullopt;
}

// Makes a new object on each call, so two rows of the same kind never share settings. The object
// has no table id or name yet: Register fills those in, and classes that branch on their id depend
// on it.
std::unique_ptr<Block> MakeBlock(Kind kind)
{
    switch (kind)
    {
    case Kind::Plain:
        return std::make_unique<Block>();
    case Kind::Terrain:
        return std::make_unique<BlockTerrain>();
    case Kind::Liquid:
        return std::make_unique<BlockLiquid>();
    case Kind::TreeTrunk:
        return std::make_unique<BlockTreeTrunk>();
    case Kind::TreeLeaves:
        return std::make_unique<BlockTreeLeaves>();
    case Kind::Slab:
        return std::make_unique<BlockSlab>();
    case Kind::Stair:
        return std::make_unique<BlockStair>();
    case Kind::Corner:
        return std::make_unique<BlockCorner>();
    case Kind::Connected:
        return std::make_unique<BlockConnected>();
    case Kind::Door:
        return std::make_unique<BlockDoor>();
    case Kind::Bed:
        return std::make_unique<BlockBed>();
    case Kind::Props:
        return std::make_unique<BlockProps>();
    case Kind::Sapling:
        return std::make_unique<BlockSapling>();
    case Kind::ToProps:
        return std::make_unique<BlockToProps>();
    case Kind::Sign:
        return std::make_unique<BlockSign>();
    case Kind::Chest:
        return std::make_unique<BlockChest>();
    case Kind::Furnace:
        return std::make_unique<BlockFurnace>();
    case Kind::MoldMaker:
        return std::make_unique<BlockMoldMaker>();
    case Kind::MagicAltar:
        return std::make_unique<BlockMagicAltar>();
    case Kind::Warp:
        return std::make_unique<BlockWarp>();
    case Kind::ItemDropper:
        return std::make_unique<BlockItemDropper>();
    case Kind::XpDropper:
        return std::make_unique<BlockXpDropper>();
    case Kind::Spawner:
        return std::make_unique<BlockSpawner>();
    case Kind::Altar:
        return std::make_unique<BlockAltar>();
    case Kind::AidoneusDoor:
        return std::make_unique<BlockAidoneusDoor>();
    case Kind::CreatorPortal:
        return std::make_unique<BlockCreatorPortal>();
    }
    // A Kind without a case above ends up here as a plain Block: it registers normally but lacks
    // its behaviour. A new Kind therefore needs its case in the switch as well as its enumerator.
    return std::make_unique<Block>();
}

// One row of the id table; settings left out keep the block's own defaults.
struct Row
{
    // Written out in each row and not taken from the row's position: the table has gaps, for
    // example between 76 and 79 and between 93 and 97. Rows can be reordered without changing an
    // id.
    uint16_t id;
    // Must be unique. It is also the link to items: an item named "Block_" plus this name stands
    // for this block.
    const char* name;
    Kind kind;
    // Passed on for every row, so it replaces any hardness the class sets for itself.
    float hardness;
    Sounds sounds = Sounds::Default;
    // Three states: left out keeps what the class decided, while true or false overrides it. A
    // plain bool could not tell "not given" from "not solid".
    std::optional<bool> solid = std::nullopt;
    // Has no "not given" state, so RegisterAll applies it to every block, also over a class's own
    // choice. Air is the row that turns it off.
    bool visible = true;
    // 0 counts as "not given": a row can set a light but cannot put out one that the class sets
    // itself.
    uint8_t light = 0;
    // Null leaves the texture to the block. The trunk, head and leaf rows of the trees name
    // theirs, as their names carry no underscore between tree and part.
    const char* texture = nullptr;
    // Null leaves the block's own item name. It need not lead back to the same block: Door_Close
    // names Block_Door_Open, so its item stands for the open door. Several blocks may share an
    // item, as OakTrunk and OakHead do.
    const char* item = nullptr;
    // Works in one direction: false clears the flag on the block, true leaves the block as its
    // class made it. The slabs and Door_Close clear it.
    bool fullBlock = true;
};

// clang-format off
const Row kBlockTable[] = {
    {.id = 0, .name = "Air", .kind = Kind::Plain, .hardness = 0, .solid = false, .visible = false},
    {.id = 1, .name = "Dirt", .kind = Kind::Terrain, .hardness = 1},
    {.id = 2, .name = "Grass", .kind = Kind::Terrain, .hardness = 1},
    {.id = 3, .name = "Stone", .kind = Kind::Terrain, .hardness = 2},
    {.id = 4, .name = "Deep_Stone", .kind = Kind::Terrain, .hardness = 3, .sounds = Sounds::DeepStone},
    {.id = 5, .name = "Demon_Stone", .kind = Kind::Terrain, .hardness = 4, .sounds = Sounds::DeepStone},
    {.id = 6, .name = "Sand", .kind = Kind::Terrain, .hardness = 1, .sounds = Sounds::Sand},
    {.id = 7, .name = "Sand_Stone", .kind = Kind::Terrain, .hardness = 2},
    {.id = 8, .name = "Snow", .kind = Kind::Terrain, .hardness = 1, .sounds = Sounds::Snow},
    {.id = 9, .name = "Obsidian", .kind = Kind::Terrain, .hardness = 7},
    {.id = 10, .name = "Cloud", .kind = Kind::Terrain, .hardness = 1},
    {.id = 11, .name = "Water", .kind = Kind::Liquid, .hardness = 0, .solid = false},
    {.id = 12, .name = "Lava", .kind = Kind::Liquid, .hardness = 0, .solid = false, .light = 8},
    {.id = 13, .name = "Coal_Ore", .kind = Kind::Terrain, .hardness = 3, .sounds = Sounds::Stone, .item = "Raw_Coal"},
    {.id = 14, .name = "Iron_Ore", .kind = Kind::Terrain, .hardness = 4, .sounds = Sounds::Stone, .item = "Raw_Iron"},
    {.id = 15, .name = "Gold_Ore", .kind = Kind::Terrain, .hardness = 5, .sounds = Sounds::Stone, .item = "Raw_Gold"},
    {.id = 16, .name = "Diamond_Ore", .kind = Kind::Terrain, .hardness = 6, .sounds = Sounds::Stone, .item = "Raw_Diamond"},
    {.id = 17, .name = "Copper_Ore", .kind = Kind::Terrain, .hardness = 3, .sounds = Sounds::Stone, .item = "Raw_Copper"},
    {.id = 18, .name = "Sugilite_Ore", .kind = Kind::Terrain, .hardness = 10, .sounds = Sounds::RareOre, .item = "Raw_Sugilite"},
    {.id = 19, .name = "Jade_Ore", .kind = Kind::Terrain, .hardness = 5, .sounds = Sounds::Stone, .item = "Raw_Jade"},
    {.id = 20, .name = "Amber_Ore", .kind = Kind::Terrain, .hardness = 5, .sounds = Sounds::Stone, .item = "Raw_Amber"},
    {.id = 21, .name = "Vanadium_Ore", .kind = Kind::Terrain, .hardness = 7, .sounds = Sounds::RareOre, .item = "Raw_Vanadium"},
    {.id = 22, .name = "Tourmaline_Ore", .kind = Kind::Terrain, .hardness = 8, .sounds = Sounds::RareOre, .item = "Raw_Tourmaline"},
    {.id = 23, .name = "Uranium_Ore", .kind = Kind::Terrain, .hardness = 7, .sounds = Sounds::RareOre, .item = "Raw_Uranium"},
    {.id = 24, .name = "Deep_Coal_Ore", .kind = Kind::Terrain, .hardness = 3, .sounds = Sounds::DeepStone, .item = "Raw_Coal"},
    {.id = 25, .name = "Deep_Iron_Ore", .kind = Kind::Terrain, .hardness = 4, .sounds = Sounds::DeepStone, .item = "Raw_Iron"},
    {.id = 26, .name = "Deep_Gold_Ore", .kind = Kind::Terrain, .hardness = 5, .sounds = Sounds::DeepStone, .item = "Raw_Gold"},
    {.id = 27, .name = "Deep_Diamond_Ore", .kind = Kind::Terrain, .hardness = 6, .sounds = Sounds::DeepStone, .item = "Raw_Diamond"},
    {.id = 28, .name = "Deep_Copper_Ore", .kind = Kind::Terrain, .hardness = 3, .sounds = Sounds::DeepStone, .item = "Raw_Copper"},
    {.id = 29, .name = "Deep_Sugilite_Ore", .kind = Kind::Terrain, .hardness = 10, .sounds = Sounds::DeepRareOre, .item = "Raw_Sugilite"},
    {.id = 30, .name = "Deep_Jade_Ore", .kind = Kind::Terrain, .hardness = 5, .sounds = Sounds::DeepStone, .item = "Raw_Jade"},
    {.id = 31, .name = "Deep_Amber_Ore", .kind = Kind::Terrain, .hardness = 5, .sounds = Sounds::DeepStone, .item = "Raw_Amber"},
    {.id = 32, .name = "Deep_Vanadium_Ore", .kind = Kind::Terrain, .hardness = 7, .sounds = Sounds::DeepRareOre, .item = "Raw_Vanadium"},
    {.id = 33, .name = "Deep_Tourmaline_Ore", .kind = Kind::Terrain, .hardness = 8, .sounds = Sounds::DeepRareOre, .item = "Raw_Tourmaline"},
    {.id = 34, .name = "Deep_Uranium_Ore", .kind = Kind::Terrain, .hardness = 7, .sounds = Sounds::DeepRareOre, .item = "Raw_Uranium"},
    {.id = 35, .name = "Demon_Coal_Ore", .kind = Kind::Terrain, .hardness = 3, .sounds = Sounds::DeepStone, .item = "Raw_Coal"},
    {.id = 36, .name = "Demon_Sugilite_Ore", .kind = Kind::Terrain, .hardness = 10, .sounds = Sounds::DeepRareOre, .item = "Raw_Sugilite"},
    {.id = 37, .name = "Demon_Vanadium_Ore", .kind = Kind::Terrain, .hardness = 7, .sounds = Sounds::DeepRareOre, .item = "Raw_Vanadium"},
    {.id = 38, .name = "Demon_Tourmaline_Ore", .kind = Kind::Terrain, .hardness = 8, .sounds = Sounds::DeepRareOre, .item = "Raw_Tourmaline"},
    {.id = 39, .name = "Demon_Uranium_Ore", .kind = Kind::Terrain, .hardness = 7, .sounds = Sounds::DeepRareOre, .item = "Raw_Uranium"},
    {.id = 40, .name = "PalmTrunk", .kind = Kind::TreeTrunk, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false, .texture = "PalmTrunk.png", .item = "Block_Palm_Wood"},
    {.id = 41, .name = "PalmHead", .kind = Kind::TreeLeaves, .hardness = 1, .sounds = Sounds::Leaves, .solid = false, .texture = "PalmHead.png", .item = "Full_Coconut"},
    {.id = 42, .name = "PalmLeaf", .kind = Kind::Plain, .hardness = 1, .sounds = Sounds::Leaves, .solid = false, .texture = "PalmLeaf.png", .item = "Block_Palm_Wood"},
    {.id = 43, .name = "OakTrunk", .kind = Kind::TreeTrunk, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false, .texture = "OakTrunk.png", .item = "Block_Oak_Wood"},
    {.id = 44, .name = "OakHead", .kind = Kind::TreeLeaves, .hardness = 1, .sounds = Sounds::Leaves, .solid = false, .texture = "OakHead.png", .item = "Block_Oak_Wood"},
    {.id = 45, .name = "OakLeaf", .kind = Kind::Plain, .hardness = 1, .sounds = Sounds::Leaves, .solid = false, .texture = "OakLeaf.png", .item = "Acorn"},
    {.id = 46, .name = "SpruceTrunk", .kind = Kind::TreeTrunk, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false, .texture = "SpruceTrunk.png", .item = "Block_Spruce_Wood"},
    {.id = 47, .name = "SpruceHead", .kind = Kind::TreeLeaves, .hardness = 1, .sounds = Sounds::Leaves, .solid = false, .texture = "SpruceHead.png", .item = "Block_Spruce_Wood"},
    {.id = 48, .name = "SpruceLeaf", .kind = Kind::Plain, .hardness = 1, .sounds = Sounds::Leaves, .solid = false, .texture = "SpruceLeaf.png", .item = "Pinecone"},
    {.id = 49, .name = "Palm_Planks", .kind = Kind::Terrain, .hardness = 1, .sounds = Sounds::Planks},
    {.id = 50, .name = "Palm_Planks_Slab", .kind = Kind::Slab, .hardness = 1, .sounds = Sounds::Planks, .fullBlock = false},
    {.id = 51, .name = "Palm_Planks_Stair", .kind = Kind::Stair, .hardness = 1, .sounds = Sounds::Planks},
    {.id = 52, .name = "Oak_Planks", .kind = Kind::Terrain, .hardness = 1, .sounds = Sounds::Planks},
    {.id = 53, .name = "Oak_Planks_Slab", .kind = Kind::Slab, .hardness = 1, .sounds = Sounds::Planks, .fullBlock = false},
    {.id = 54, .name = "Oak_Planks_Stair", .kind = Kind::Stair, .hardness = 1, .sounds = Sounds::Planks},
    {.id = 55, .name = "Spruce_Planks", .kind = Kind::Terrain, .hardness = 1, .sounds = Sounds::Planks},
    {.id = 56, .name = "Spruce_Planks_Slab", .kind = Kind::Slab, .hardness = 1, .sounds = Sounds::Planks, .fullBlock = false},
    {.id = 57, .name = "Spruce_Planks_Stair", .kind = Kind::Stair, .hardness = 1, .sounds = Sounds::Planks},
    {.id = 58, .name = "Stone_Brick", .kind = Kind::Terrain, .hardness = 2, .sounds = Sounds::Stone},
    {.id = 59, .name = "Stone_Brick_Slab", .kind = Kind::Slab, .hardness = 2, .sounds = Sounds::Stone, .fullBlock = false},
    {.id = 60, .name = "Stone_Brick_Stair", .kind = Kind::Stair, .hardness = 2, .sounds = Sounds::Stone},
    {.id = 61, .name = "Deep_Stone_Brick", .kind = Kind::Terrain, .hardness = 3, .sounds = Sounds::DeepStone},
    {.id = 62, .name = "Deep_Stone_Brick_Slab", .kind = Kind::Slab, .hardness = 3, .sounds = Sounds::DeepStone, .fullBlock = false},
    {.id = 63, .name = "Deep_Stone_Brick_Stair", .kind = Kind::Stair, .hardness = 3, .sounds = Sounds::DeepStone},
    {.id = 64, .name = "Demon_Stone_Brick", .kind = Kind::Terrain, .hardness = 4, .sounds = Sounds::DeepStone},
    {.id = 65, .name = "Demon_Stone_Brick_Slab", .kind = Kind::Slab, .hardness = 4, .sounds = Sounds::DeepStone, .fullBlock = false},
    {.id = 66, .name = "Demon_Stone_Brick_Stair", .kind = Kind::Stair, .hardness = 4, .sounds = Sounds::DeepStone},
    {.id = 67, .name = "Marine_Brick", .kind = Kind::Terrain, .hardness = 3},
    {.id = 68, .name = "Marine_Brick_Slab", .kind = Kind::Slab, .hardness = 3, .sounds = Sounds::MarineBrick, .fullBlock = false},
    {.id = 69, .name = "Marine_Brick_Stair", .kind = Kind::Stair, .hardness = 3, .sounds = Sounds::MarineBrick},
    {.id = 70, .name = "Chest", .kind = Kind::Chest, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false},
    {.id = 71, .name = "Furnace", .kind = Kind::Furnace, .hardness = 2, .sounds = Sounds::Stone, .solid = false},
    {.id = 72, .name = "Mold", .kind = Kind::MoldMaker, .hardness = 2, .sounds = Sounds::Stone, .solid = false},
    {.id = 73, .name = "Bed", .kind = Kind::Bed, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false},
    {.id = 74, .name = "Props_Plain", .kind = Kind::Props, .hardness = 0},
    {.id = 75, .name = "Props_Plage", .kind = Kind::Props, .hardness = 0},
    {.id = 76, .name = "Props_Mountain", .kind = Kind::Props, .hardness = 0},
    {.id = 79, .name = "Props_Ocean", .kind = Kind::Props, .hardness = 0},
    {.id = 80, .name = "Props_CaveLake", .kind = Kind::Props, .hardness = 0},
    {.id = 81, .name = "Props_Cave", .kind = Kind::Props, .hardness = 0},
    {.id = 82, .name = "Props_Cave_Down", .kind = Kind::Props, .hardness = 0},
    {.id = 83, .name = "Props_DeepCave", .kind = Kind::Props, .hardness = 0},
    {.id = 84, .name = "Props_DeepCave_Down", .kind = Kind::Props, .hardness = 0},
    {.id = 85, .name = "Props_Hell", .kind = Kind::Props, .hardness = 0},
    {.id = 86, .name = "Props_Hell_Down", .kind = Kind::Props, .hardness = 0},
    {.id = 87, .name = "Torch", .kind = Kind::Plain, .hardness = 0, .sounds = Sounds::WoodLog, .solid = false, .light = 15},
    {.id = 88, .name = "Lantern", .kind = Kind::Plain, .hardness = 1, .sounds = Sounds::Glass, .solid = false, .light = 15},
    {.id = 89, .name = "Dungeon_Lantern", .kind = Kind::Plain, .hardness = 2, .sounds = Sounds::Glass, .light = 15},
    {.id = 90, .name = "Abyssal_Lantern", .kind = Kind::Plain, .hardness = 3, .sounds = Sounds::Glass, .light = 15},
    {.id = 91, .name = "Demon_Lantern", .kind = Kind::Plain, .hardness = 4, .sounds = Sounds::Glass, .light = 15},
    {.id = 92, .name = "Fire_Camp", .kind = Kind::Plain, .hardness = 0, .sounds = Sounds::WoodLog, .solid = false, .light = 15},
    {.id = 93, .name = "Glass", .kind = Kind::Connected, .hardness = 1},
    {.id = 97, .name = "Palm_Planks_Corner", .kind = Kind::Corner, .hardness = 1},
    {.id = 98, .name = "Oak_Planks_Corner", .kind = Kind::Corner, .hardness = 1},
    {.id = 99, .name = "Spruce_Planks_Corner", .kind = Kind::Corner, .hardness = 1},
    {.id = 100, .name = "Stone_Brick_Corner", .kind = Kind::Corner, .hardness = 2},
    {.id = 101, .name = "Deep_Stone_Brick_Corner", .kind = Kind::Corner, .hardness = 3},
    {.id = 102, .name = "Demon_Stone_Brick_Corner", .kind = Kind::Corner, .hardness = 4},
    {.id = 103, .name = "Marine_Brick_Corner", .kind = Kind::Corner, .hardness = 3},
    {.id = 104, .name = "Spawner", .kind = Kind::Spawner, .hardness = 10, .solid = false},
    {.id = 105, .name = "Warp", .kind = Kind::Warp, .hardness = 10},
    {.id = 106, .name = "Item_Dropper", .kind = Kind::ItemDropper, .hardness = 1, .solid = false, .item = "Block_Item_Dropper_Off"},
    {.id = 107, .name = "Xp_Dropper", .kind = Kind::XpDropper, .hardness = 1, .solid = false, .item = "Block_Xp_Dropper_Off"},
    {.id = 108, .name = "Moss_Stone_Brick", .kind = Kind::Terrain, .hardness = 2},
    {.id = 109, .name = "Moss_Stone_Brick_Slab", .kind = Kind::Slab, .hardness = 2, .fullBlock = false},
    {.id = 110, .name = "Moss_Stone_Brick_Stair", .kind = Kind::Stair, .hardness = 2},
    {.id = 111, .name = "Moss_Stone_Brick_Corner", .kind = Kind::Corner, .hardness = 2},
    {.id = 112, .name = "Infernal_Brick", .kind = Kind::Terrain, .hardness = 10, .sounds = Sounds::DeepStone},
    {.id = 113, .name = "Infernal_Brick_Slab", .kind = Kind::Slab, .hardness = 10, .sounds = Sounds::DeepStone, .fullBlock = false},
    {.id = 114, .name = "Infernal_Brick_Stair", .kind = Kind::Stair, .hardness = 10, .sounds = Sounds::DeepStone},
    {.id = 115, .name = "Infernal_Brick_Corner", .kind = Kind::Corner, .hardness = 10, .sounds = Sounds::DeepStone},
    {.id = 116, .name = "Aidoneus_Altar_Off", .kind = Kind::Altar, .hardness = 20, .solid = false},
    {.id = 117, .name = "Aidoneus_Altar_On", .kind = Kind::Altar, .hardness = 20, .solid = false},
    {.id = 118, .name = "SnowySpruceTrunk", .kind = Kind::TreeTrunk, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false, .texture = "SnowySpruceTrunk.png", .item = "Block_Spruce_Wood"},
    {.id = 119, .name = "SnowySpruceHead", .kind = Kind::TreeLeaves, .hardness = 1, .sounds = Sounds::Leaves, .solid = false, .texture = "SnowySpruceHead.png", .item = "Block_Spruce_Wood"},
    {.id = 120, .name = "SnowySpruceLeaf", .kind = Kind::Plain, .hardness = 1, .sounds = Sounds::Leaves, .solid = false, .texture = "SnowySpruceLeaf.png", .item = "Pinecone"},
    {.id = 121, .name = "Palm_Sapling", .kind = Kind::Sapling, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false},
    {.id = 122, .name = "Oak_Sapling", .kind = Kind::Sapling, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false},
    {.id = 123, .name = "Spruce_Sapling", .kind = Kind::Sapling, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false},
    {.id = 124, .name = "Warp_Off", .kind = Kind::Warp, .hardness = 10},
    {.id = 125, .name = "Item_Dropper_Off", .kind = Kind::Plain, .hardness = 1, .solid = false},
    {.id = 126, .name = "Xp_Dropper_Off", .kind = Kind::Plain, .hardness = 1, .solid = false},
    {.id = 127, .name = "Aidoneus_Door_Open", .kind = Kind::AidoneusDoor, .hardness = 20, .solid = false},
    {.id = 128, .name = "Aidoneus_Door_Close", .kind = Kind::AidoneusDoor, .hardness = 20},
    {.id = 129, .name = "Door_Open", .kind = Kind::Door, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false},
    {.id = 130, .name = "Door_Close", .kind = Kind::Door, .hardness = 1, .sounds = Sounds::WoodLog, .item = "Block_Door_Open", .fullBlock = false},
    {.id = 131, .name = "Creator_Portal", .kind = Kind::CreatorPortal, .hardness = 20},
    {.id = 132, .name = "Sign", .kind = Kind::Sign, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false},
    {.id = 133, .name = "Closet", .kind = Kind::Chest, .hardness = 1, .sounds = Sounds::WoodLog, .solid = false},
    {.id = 134, .name = "Magic_Altar", .kind = Kind::MagicAltar, .hardness = 6, .solid = false},
    {.id = 135, .name = "Kelp", .kind = Kind::ToProps, .hardness = 0, .solid = false},
};
// clang-format on
} // namespace

// Takes over the block, which must not be null. Both duplicate checks come before the first
// change, so a refused block leaves every index as it was and is destroyed when the call ends. The
// first block to claim a name or an id keeps it.
bool BlockRegistry::Register(uint16_t id, const std::string& name, std::unique_ptr<Block> block)
{
    if (idsByName.count(name))
    {
        std::cout << "Failed to register Block Name: " << name << " already exists!" << std::endl;
        return false;
    }
    if (blocks.count(id))
    {
        std::cout << "Failed to register Block " << name << ": ID " << id << " already exists!" << std::endl;
        return false;
    }
    // The object learns its id and name here, and its methods rely on them: BlockLiquid, for one,
    // does nothing in Update until its id is Water or Lava.
    block->id = id;
    block->name = name;
    idsByName[name] = id;
    // byId is indexed directly by id, so it must reach id + 1 entries. Ids nobody registered stay
    // null: after 76, registering 79 grows it to 80 entries with 77 and 78 empty, so a reader has
    // to test for null. The size test keeps a low id registered late from cutting the vector
    // short.
    if (byId.size() <= id) byId.resize(static_cast<size_t>(id) + 1, nullptr);
    // Has to be taken before the move at the end, which leaves `block` null. The pointer stays
    // good afterwards, because moving a unique_ptr does not move the object it owns.
    byId[id] = block.get();
    // Inserting at the upper bound keeps the list sorted by id, whatever order the blocks are
    // registered in: 74 added to 11, 12, 79 lands before 79. It also reads `block`, so it too must
    // precede the move.
    if (block->HasTimedUpdate()) timedIds.insert(std::upper_bound(timedIds.begin(), timedIds.end(), id), id);
    blocks[id] = std::move(block);
    return true;
}

void BlockRegistry::RegisterAll()
{
    // Settings follow construction, so the row has the last word over what a constructor chose,
    // and they precede Register, so no lookup can return a block that is half set up.
    for (const Row& row : kBlockTable)
    {
        std::unique_ptr<Block> block = MakeBlock(row.kind);
        block->SetHardness(row.hardness);
        // Tests whether the row gives a value at all; the value itself is read inside. Testing the
        // bool instead would skip the rows that ask for non-solid.
        if (row.solid) block->SetSolid(*row.solid);
        block->SetVisible(row.visible);
        if (row.light) block->SetLight(row.light);
        if (row.texture) block->SetTexture(row.texture);
        if (row.item) block->SetItemName(row.item);
        // Rows of the Default family give an empty optional and so leave the sounds untouched.
        if (auto sounds = FamilySounds(row.sounds)) block->SetSounds(*sounds);
        if (!row.fullBlock) block->ClearFullBlock();
        // The result is not needed: a row whose id or name is taken is reported by Register and
        // dropped, and the remaining rows still go in.
        Register(row.id, row.name, std::move(block));
    }
    // Counts the blocks that were kept, so a number below the table's row count points to
    // duplicates.
    std::cout << "BlockRegistry: Registered " << blocks.size() << " blocks" << std::endl;
}

// The fallback for an id without a block. It returns a reference, so it must always have an object
// to give: the registered block 0, which the table makes Air, or a stand-alone one.
Block& BlockRegistry::Unregistered(uint16_t id)
{
    std::cout << "Failed to get unregistered Block with ID: " << id << ". FIX THIS!" << std::endl;
    // The empty test guards the index, and the null test covers a vector that has grown for higher
    // ids while 0 is not registered yet.
    if (!byId.empty() && byId[0]) return *byId[0];
    // Only reachable before the table is registered: callers still get a usable Air.
    static Block* const air = []
    {
        // Static, so the object outlives the call and the returned reference stays valid. The
        // lambda sets it up once, on first use; later calls return the same object. It is not
        // entered in any index.
        static Block block;
        block.name = "Air";
        block.solid = false;
        block.visible = false;
        return &block;
    }();
    return *air;
}

// An unknown name gives null and no message, so callers can use it as a test. It searches with
// find, since operator[] would add the unknown name to the map with id 0, and the next lookup
// would then return Air.
Block* BlockRegistry::GetBlockByName(const std::string& name)
{
    auto it = idsByName.find(name);
    // Register fills both indexes together, so an id found here is within byId and its entry is
    // not null.
    return it == idsByName.end() ? nullptr : byId[it->second];
}

// Tries three readings in turn: the name after the prefix, then a block that carries this item
// name, then the name without its shape. Block_Stone is settled by the first. Block_Oak_Wood has
// no block called Oak_Wood, so the second finds OakTrunk, id 43, ahead of OakHead, id 44. Air is
// ruled out at each step, so a null result is the one way of saying "no block".
Block* BlockRegistry::GetBlockForItem(const std::string& itemName)
{
    // Only "Block_" items stand for blocks: a raw ore dropped by its block is no block itself.
    if (itemName.rfind("Block_", 0) != 0) return nullptr;
    // 6 is the length of "Block_", which the test above has found at the very start.
    const std::string name = itemName.substr(6);
    // The exact name goes first, so a shape with its own row, such as Oak_Planks_Slab, gives that
    // slab and is not reduced to Oak_Planks further down.
    if (Block* named = GetBlockByName(name); named && named->id != BlockId::Air) return named;

    // The woods are named after what drops them: the trunk (lowest id) is the block they mean.
    for (Block* block : byId)
        if (block && block->id != BlockId::Air && block->GetItemName() == itemName) return block;

    // Last resort for a shaped item without a row of its own: Block_Glass_Stair would become
    // Glass_Stair, lose its ending and give Glass. The order of the endings does not matter, as a
    // name can end in only one of them.
    for (const char* shape : {"_Slab", "_Stair", "_Corner"})
    {
        const std::string suffix = shape;
        // The length test comes first: it keeps the subtraction from going below zero in an
        // unsigned type, and being strict it leaves at least one character for the base name.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        {
            Block* base = GetBlockByName(name.substr(0, name.size() - suffix.size()));
            // A base that does not exist is no error: the loop runs on and the function ends with
            // null.
            if (base && base->id != BlockId::Air) return base;
        }
    }
    return nullptr;
}
