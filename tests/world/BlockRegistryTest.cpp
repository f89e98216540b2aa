// The block registry and its fixed id table.
#include "WorldTestKit.h"
#include "world/blocks/BlockAidoneusDoor.h"
#include "world/blocks/BlockAltar.h"
#include "world/blocks/BlockBed.h"
#include "world/blocks/BlockChest.h"
#include "world/blocks/BlockConnected.h"
#include "world/blocks/BlockCorner.h"
#include "world/blocks/BlockCreatorPortal.h"
#include "world/blocks/BlockDoor.h"
#include "world/blocks/BlockFurnace.h"
#include "world/blocks/BlockId.h"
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

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <typeindex>

using testsupport::CaptureOutput;
using worldtest::RegistryScope;

namespace
{
// Steps on by one character after a hit, not by the length of what was found, so overlapping hits
// count: "aa" is found twice in "aaa". No hit gives 0.
size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

TEST(BlockRegistry, RegistersTheWholeIdTable)
{
    // Set up before the registry works, so that the message printed by RegisterAll is caught and
    // can be checked below.
    CaptureOutput capture;
    BlockRegistry registry;
    registry.RegisterAll();
    // Ids 0 to 135 make 136, and the five gaps below leave 131. Adding a block means changing this
    // number, the message and perhaps the gaps together.
    EXPECT_EQ(registry.Count(), 131u);
    EXPECT_NE(capture.Out().find("BlockRegistry: Registered 131 blocks\n"), std::string::npos);
    // Gaps in the numbering. The loop checks both ways: these must stay free, and the other ids up
    // to 135 must be taken.
    const std::set<uint16_t> unused = {77, 78, 94, 95, 96};
    for (uint16_t id = 0; id <= 135; ++id)
        EXPECT_EQ(registry.IsRegistered(id), unused.count(id) == 0) << id;
    // The first id past the table. Asking whether an id is registered is how to probe one without
    // getting the Air fallback.
    EXPECT_FALSE(registry.IsRegistered(136));
    // Addresses are compared, so the name and the id must lead to the same object and not just to
    // equal blocks.
    EXPECT_EQ(registry.GetBlockByName("Kelp"), &registry.GetBlock(BlockId::Kelp));
    // An unknown name gives null, whereas an unknown id gives Air. Callers that look up by name
    // have to test the result.
    EXPECT_EQ(registry.GetBlockByName("Nothing"), nullptr);
}

TEST(BlockRegistry, AHolderMakesARegistryOfItsOwnWithTheWholeTable)
{
    CaptureOutput quiet;
    // The holder fills its registry as it is constructed: the count is right with no call to
    // RegisterAll here.
    BlockRegistry::Holder holder;
    EXPECT_EQ(holder.blocks.Count(), 131u);
    // Blocks of its own, not another registry's: a world reads its cells only by what it is handed.
    EXPECT_NE(&holder.blocks.GetBlock(BlockId::Stone), &testsupport::Blocks().GetBlock(BlockId::Stone));
}

TEST(BlockRegistry, AnUnregisteredIdYieldsAirWithAMessage)
{
    RegistryScope scope;
    // 77 and 94 are gaps inside the table and 200 lies beyond its end; both kinds of miss must end
    // the same way.
    for (uint16_t id : {77, 94, 200})
    {
        // A new capture for each id, so the output can be compared whole and a message printed
        // twice would fail.
        CaptureOutput capture;
        Block& block = scope.Registry().GetBlock(id);
        // The fallback is the real Air block, neither solid nor visible, so a caller can go on
        // using the reference after a bad id.
        EXPECT_EQ(block.id, 0);
        EXPECT_EQ(block.name, "Air");
        EXPECT_FALSE(block.solid);
        EXPECT_FALSE(block.visible);
        EXPECT_EQ(capture.Out(),
                  "Failed to get unregistered Block with ID: " + std::to_string(id) + ". FIX THIS!\n");
    }
}

TEST(BlockRegistry, DuplicatesAreRefusedAndTheFirstBlockKept)
{
    RegistryScope scope;
    BlockRegistry& registry = scope.Registry();
    // Remembered by address, to show later that the refused calls left this very object in place
    // and did not swap in an equal one.
    Block* stone = &registry.GetBlock(BlockId::Stone);
    {
        CaptureOutput capture;
        // Id 140 is free, so the name alone is what clashes.
        EXPECT_FALSE(registry.Register(140, "Stone", std::make_unique<Block>()));
        EXPECT_EQ(capture.Out(), "Failed to register Block Name: Stone already exists!\n");
    }
    {
        CaptureOutput capture;
        // The other way round: the name is new and id 3 is taken. The message differs, so the two
        // refusals can be told apart.
        EXPECT_FALSE(registry.Register(3, "New_Block", std::make_unique<Block>()));
        EXPECT_EQ(capture.Out(), "Failed to register Block New_Block: ID 3 already exists!\n");
    }
    // A refused block leaves no trace under the half that was free: neither the new id nor the new
    // name finds anything.
    EXPECT_FALSE(registry.IsRegistered(140));
    EXPECT_EQ(registry.GetBlockByName("New_Block"), nullptr);
    EXPECT_EQ(&registry.GetBlock(BlockId::Stone), stone);

    // Opening a second world registers the table again: every row is refused, nothing changes.
    CaptureOutput capture;
    registry.RegisterAll();
    EXPECT_EQ(registry.Count(), 131u);
    // Each row now clashes on both its name and its id, yet it is the name message that appears
    // 131 times, so the name is checked first.
    EXPECT_EQ(CountOf(capture.Out(), "Failed to register Block Name: "), 131u);
    EXPECT_EQ(&registry.GetBlock(BlockId::Stone), stone);
}

TEST(BlockRegistry, WhatBrokenBlocksDrop)
{
    RegistryScope scope;
    // Dirt and Torch follow the default, "Block_" and the block's name. The others have an item of
    // their own, such as a closed door, which gives the open door's item, or a dropper, which
    // gives its switched-off form.
    const std::pair<const char*, const char*> drops[] = {
        {"Coal_Ore", "Raw_Coal"},
        {"Demon_Uranium_Ore", "Raw_Uranium"},
        {"Dirt", "Block_Dirt"},
        {"PalmLeaf", "Block_Palm_Wood"},
        {"OakLeaf", "Acorn"},
        {"SpruceLeaf", "Pinecone"},
        {"PalmHead", "Full_Coconut"},
        {"OakHead", "Block_Oak_Wood"}, // the row's item beats the head's own default
        {"PalmTrunk", "Block_Palm_Wood"},
        {"Door_Close", "Block_Door_Open"},
        {"Item_Dropper", "Block_Item_Dropper_Off"},
        {"Xp_Dropper", "Block_Xp_Dropper_Off"},
        {"Torch", "Block_Torch"},
    };
    for (const auto& [name, item] : drops)
    {
        Block* block = scope.Registry().GetBlockByName(name);
        // Stops the test here, because a mistyped name gives null and the next line would read
        // through it.
        ASSERT_NE(block, nullptr) << name;
        EXPECT_EQ(block->GetItemName(), item) << name;
    }
}

TEST(BlockRegistry, EachRowIsMadeOfItsClass)
{
    RegistryScope scope;
    // Each id is listed under its exact class. The lists hold 110 of the 131 registered ids; the
    // 21 left out all lie between 14 and 38.
    const std::pair<std::type_index, std::list<uint16_t>> classes[] = {
        {typeid(Block), {0, 42, 45, 48, 87, 88, 89, 90, 91, 92, 120, 125, 126}},
        {typeid(BlockTerrain),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 23, 24, 34, 35, 39, 49, 52, 55, 58, 61, 64, 67, 108, 112}},
        {typeid(BlockLiquid), {11, 12}},
        {typeid(BlockTreeTrunk), {40, 43, 46, 118}},
        {typeid(BlockTreeLeaves), {41, 44, 47, 119}},
        {typeid(BlockSlab), {50, 53, 56, 59, 62, 65, 68, 109, 113}},
        {typeid(BlockStair), {51, 54, 57, 60, 63, 66, 69, 110, 114}},
        {typeid(BlockCorner), {97, 98, 99, 100, 101, 102, 103, 111, 115}},
        {typeid(BlockConnected), {93}},
        {typeid(BlockDoor), {129, 130}},
        {typeid(BlockBed), {73}},
        {typeid(BlockProps), {74, 75, 76, 79, 80, 81, 82, 83, 84, 85, 86}},
        {typeid(BlockSapling), {121, 122, 123}},
        {typeid(BlockToProps), {135}},
        {typeid(BlockSign), {132}},
        {typeid(BlockChest), {70, 133}},
        {typeid(BlockFurnace), {71}},
        {typeid(BlockMoldMaker), {72}},
        {typeid(BlockMagicAltar), {134}},
        {typeid(BlockWarp), {105, 124}},
        {typeid(BlockItemDropper), {106}},
        {typeid(BlockXpDropper), {107}},
        {typeid(BlockSpawner), {104}},
        {typeid(BlockAltar), {116, 117}},
        {typeid(BlockAidoneusDoor), {127, 128}},
        {typeid(BlockCreatorPortal), {131}},
    };
    size_t listed = 0;
    for (const auto& [type, ids] : classes)
        for (uint16_t id : ids)
        {
            // Counted before the check, so a row of the wrong class still counts as listed.
            ++listed;
            Block& block = scope.Registry().GetBlock(id);
            // typeid on a reference to a polymorphic object gives its actual class, and the
            // comparison is exact: a slab listed under Block would fail although it derives from
            // it.
            EXPECT_EQ(std::type_index(typeid(block)), type) << id << " " << block.name;
        }
    // Spot checks above; the station kinds share one base.
    EXPECT_NE(dynamic_cast<BlockInteractable*>(&scope.Registry().GetBlock(BlockId::Warp)), nullptr);
    // A dynamic_cast of a pointer gives null when the object is not of that type, so a sign must
    // not be built on the station base, while a warp must.
    EXPECT_EQ(dynamic_cast<BlockInteractable*>(&scope.Registry().GetBlock(BlockId::Sign)), nullptr);
    // Guards against the lists being emptied, which would let the loop pass without checking
    // anything. There are 110 now.
    EXPECT_GT(listed, 100u);
}

TEST(BlockRegistry, FlagsThatDifferFromTheDefaults)
{
    RegistryScope scope;
    // The rows are filled by position, so the order of these fields is the order of the columns:
    // solid, visible, fullBlock, light, hardness.
    struct Flags
    {
        uint16_t id;
        bool solid, visible, fullBlock;
        uint8_t light;
        float hardness;
    };
    // The flags are independent. A slab and a stair are both solid, but only the stair counts as a
    // full block; an open door is not solid and yet is full, and a closed one is the reverse.
    const Flags cases[] = {
        {BlockId::Air, false, false, true, 0, 0},
        {BlockId::Stone, true, true, true, 0, 2},
        {BlockId::Water, false, true, true, 0, 0},
        {BlockId::Lava, false, true, true, 8, 0},
        {BlockId::OakTrunk, false, true, true, 0, 1},
        {BlockId::OakHead, false, true, true, 0, 1},
        {BlockId::Stone_Brick_Slab, true, true, false, 0, 2},
        {BlockId::Oak_Planks_Stair, true, true, true, 0, 1},
        {BlockId::Torch, false, true, true, 15, 0},
        {BlockId::Dungeon_Lantern, true, true, true, 15, 2},
        {BlockId::Door_Open, false, true, true, 0, 1},
        {BlockId::Door_Close, true, true, false, 0, 1},
        {BlockId::Obsidian, true, true, true, 0, 7},
        {BlockId::Aidoneus_Door_Close, true, true, true, 0, 20},
        {BlockId::Kelp, false, true, true, 0, 0},
    };
    for (const Flags& f : cases)
    {
        const Block& block = scope.Registry().GetBlock(f.id);
        EXPECT_EQ(block.solid, f.solid) << block.name;
        EXPECT_EQ(block.visible, f.visible) << block.name;
        EXPECT_EQ(block.fullBlock, f.fullBlock) << block.name;
        EXPECT_EQ(block.light, f.light) << block.name;
        EXPECT_FLOAT_EQ(block.hardness, f.hardness) << block.name;
    }
}

TEST(BlockRegistry, SoundFamilies)
{
    RegistryScope scope;
    struct Sounds
    {
        const char* block;
        const char* breakName;
        const char* placeName;
        const char* walkName;
    };
    // A sound need not carry the name of its action: planks break with a Place sound, sand is
    // placed with a Break sound, and snow uses its Walk sound throughout. For deep stone and the
    // deep ore listed, only the break sound has a deep form.
    const Sounds cases[] = {
        {"Stone", "Break_Stone", "Place_Stone", "Walk_Stone"}, // no family: the name
        {"Deep_Stone", "Break_Deep_Stone", "Place_Stone", "Walk_Stone"},
        {"Coal_Ore", "Break_Stone", "Place_Stone", "Walk_Stone"},
        {"Sugilite_Ore", "Break_Ore_Rare", "Place_Stone", "Walk_Stone"},
        {"Deep_Sugilite_Ore", "Break_Deep_Ore_Rare", "Place_Stone", "Walk_Stone"},
        {"OakTrunk", "Break_Wood_Log", "Place_Wood_Log", "Walk_Wood_Log"},
        {"Oak_Planks", "Place_Wood_Log", "Place_Wood_Log", "Walk_Wood_Log"},
        {"OakLeaf", "Break_Wood_Leaves", "Place_Wood_Leaves", "Walk_Wood_Leaves"},
        {"Marine_Brick", "Break_Marine_Brick", "Place_Marine_Brick", "Walk_Marine_Brick"},
        {"Marine_Brick_Corner", "Break_Marine_Brick_Corner", "Place_Marine_Brick_Corner",
         "Walk_Marine_Brick_Corner"},
        {"Lantern", "Break_Glass", "Place_Lantern", "Walk_Glass"},
        {"Glass", "Break_Glass", "Place_Glass", "Walk_Glass"},
        {"Snow", "Walk_Snow", "Walk_Snow", "Walk_Snow"},
        {"Sand", "Break_Sand", "Break_Sand", "Walk_Sand"},
        {"Water", "Break_Water", "Place_Water", "Walk_Water"},
    };
    for (const Sounds& s : cases)
    {
        const Block* block = scope.Registry().GetBlockByName(s.block);
        ASSERT_NE(block, nullptr) << s.block;
        EXPECT_EQ(block->GetBreakSoundName(), s.breakName) << s.block;
        EXPECT_EQ(block->GetPlaceSoundName(), s.placeName) << s.block;
        EXPECT_EQ(block->GetWalkSoundName(), s.walkName) << s.block;
    }
}

TEST(BlockRegistry, IdListsAndUpdateIntervals)
{
    RegistryScope scope;
    // Built as a run of 27 ids, 13 to 39, with no gaps. Lists compare in order, so the real one
    // must also be ascending.
    std::list<uint16_t> ores;
    for (uint16_t id = 13; id <= 39; ++id)
        ores.push_back(id);
    EXPECT_EQ(OreBlocks, ores);
    EXPECT_EQ(LiquidBlocks, (std::list<uint16_t>{11, 12}));
    // The three tree lists run side by side: a trunk's id, the next for its head and the next for
    // its leaves, as in 40, 41, 42 or 118, 119, 120. The same position means the same tree in
    // each.
    EXPECT_EQ(TreeTrunkBlocks, (std::list<uint16_t>{40, 43, 46, 118}));
    EXPECT_EQ(TreeHeadBlocks, (std::list<uint16_t>{41, 44, 47, 119}));
    EXPECT_EQ(TreeLeafBlocks, (std::list<uint16_t>{42, 45, 48, 120}));
    // Ties the ids to the table itself: if rows were renumbered and the list was not, an id here
    // would name something other than a trunk.
    for (uint16_t id : TreeTrunkBlocks)
        EXPECT_EQ(scope.Registry().GetBlock(id).name.find("Trunk") != std::string::npos, true) << id;

    // Stone, water and the sapling keep the base interval of 0.05; the others have a longer one,
    // up to 10 for the spawner.
    const std::pair<uint16_t, float> intervals[] = {
        {BlockId::Stone, 0.05f},       {BlockId::Water, 0.05f},      {BlockId::Lava, 0.1f},
        {BlockId::PalmTrunk, 0.2f},    {BlockId::Props_Ocean, 0.2f}, {BlockId::Spawner, 10.0f},
        {BlockId::Oak_Sapling, 0.05f},
    };
    for (const auto& [id, seconds] : intervals)
        EXPECT_FLOAT_EQ(scope.Registry().GetBlock(id).GetUpdateInterval(), seconds) << id;
}
