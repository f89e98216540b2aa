// The cells of the world: the one read every caller goes through, with the fallback each caller
// chooses for cells that are not there, and the modified mark that decides what a save writes.
#include "world/WorldMap.h"
#include "WorldTestKit.h"
#include "engine/ResourceManager.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

#include <memory>

using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
// A world 512 cells wide with chunk (0, 0) loaded, Stone (data 5) at (3, 4) on the main layer and
// a wall at (3, 4); chunk (1, 0) exists but is not loaded.
struct CellFixture
{
    CellFixture()
    {
        small.Load(0, 0);
        small.Set(3, 4, 0, BlockId::Stone, 5);
        small.Set(3, 4, 1, BlockId::Dirt, 2);
    }

    RegistryScope registry;
    SmallWorld small{512};
    World& world = small.world;
};
} // namespace

TEST(WorldMap, ReadTellsLoadedCellsFromCellsNotInMemoryAndCellsOutsideTheWorld)
{
    CellFixture f;
    struct Case
    {
        int32_t x, y;
        uint8_t layer;
        CellState state;
        uint16_t id;
        uint8_t data;
    };
    const Case cases[] = {
        {3, 4, 0, CellState::Loaded, BlockId::Stone, 5},
        {3, 4, 1, CellState::Loaded, BlockId::Dirt, 2},
        {4, 4, 0, CellState::Loaded, BlockId::Air, 0},
        {31, 31, 2, CellState::Loaded, BlockId::Air, 0},
        {32, 4, 0, CellState::NotLoaded, 0, 0},     // chunk (1, 0)
        {511, 2047, 0, CellState::NotLoaded, 0, 0}, // the last cell of the world
        {-1, 4, 0, CellState::Outside, 0, 0},
        {3, -1, 0, CellState::Outside, 0, 0},
        {512, 4, 0, CellState::Outside, 0, 0},  // one past the right edge
        {3, 2048, 0, CellState::Outside, 0, 0}, // one below the bottom
        {70000, 4, 0, CellState::Outside, 0, 0},
        {3, 4, 3, CellState::Outside, 0, 0}, // no such layer
    };
    for (const Case& c : cases)
    {
        const CellRead cell = f.world.Map().Read(c.x, c.y, c.layer);
        EXPECT_EQ(cell.state, c.state) << c.x << "," << c.y << " layer " << int(c.layer);
        EXPECT_EQ(cell.id, c.id) << c.x << "," << c.y;
        EXPECT_EQ(cell.data, c.data) << c.x << "," << c.y;
        EXPECT_EQ(cell.block != nullptr, c.state == CellState::Loaded) << c.x << "," << c.y;
        if (cell.block)
        {
            EXPECT_EQ(cell.block->id, c.id);
        }
    }
}

TEST(WorldMap, TheWorldsBlockReadFallsBackToGrassOutsideAndAirWhereNothingIsLoaded)
{
    CellFixture f;
    struct Case
    {
        uint16_t x, y;
        int layer;
        uint16_t id;
        uint8_t data;
    };
    const Case cases[] = {
        {3, 4, 0, BlockId::Stone, 5},   {40, 4, 0, BlockId::Air, 0},     // not loaded
        {600, 4, 0, BlockId::Grass, 0}, {3, 2048, 1, BlockId::Grass, 0}, // outside
        {3, 4, 7, BlockId::Air, 0},     {600, 4, 7, BlockId::Grass, 0},  // a layer that does not exist
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(f.world.GetBlock(c.x, c.y, c.layer).id, c.id) << c.x << "," << c.y << " layer " << c.layer;
        EXPECT_EQ(f.world.GetBlockData(c.x, c.y, c.layer), c.data) << c.x << "," << c.y;
    }
}

TEST(WorldMap, EveryEditMarksItsChunkModifiedAndARefusedOrIdleOneDoesNot)
{
    CellFixture f;
    Chunk& chunk = *f.world.GetChunk(0, 0);
    Chunk& beside = f.small.Load(1, 0);
    chunk.modified = beside.modified = false;

    EXPECT_TRUE(f.world.SetBlock(BlockId::Stone, 3, 4, 0, 5)); // what it already holds
    EXPECT_FALSE(chunk.modified);
    EXPECT_FALSE(f.world.SetBlock(60000, 3, 4, 0, 0)); // not a block
    EXPECT_FALSE(chunk.modified);

    EXPECT_TRUE(f.world.SetBlock(BlockId::Air, 3, 4, 0, 0));
    EXPECT_TRUE(chunk.modified);
    EXPECT_FALSE(beside.modified); // a border redraw is not a change of its cells
    chunk.modified = false;
    EXPECT_TRUE(f.world.SetBlockData(3, 4, 1, 9));
    EXPECT_TRUE(chunk.modified);

    // Dropping the cells drops the mark with them.
    chunk.Unload(f.world.Map().Picture());
    EXPECT_FALSE(chunk.modified);
    EXPECT_FALSE(f.world.SetBlock(BlockId::Stone, 3, 4, 0, 0));
    EXPECT_FALSE(chunk.modified);
}

TEST(WorldMap, TheWorldReadsItsCellsByTheRegistryItIsHanded)
{
    // Only the registry the test built and handed in.
    BlockRegistry own;
    {
        testsupport::CaptureOutput quiet;
        own.RegisterAll();
    }
    constexpr uint16_t kProbeId = 140;
    ASSERT_TRUE(own.Register(kProbeId, "Probe", std::make_unique<Block>()));
    Block* probe = &own.GetBlock(kProbeId);
    testsupport::OwnServices services;
    World world{ModelServices{Torvane::ResourceManager::Instance(), services.sounds, services.random,
                              *services.items, &own}};
    world.SetSize(512);
    world.MakeRegions();
    Chunk* chunk = world.GetChunk(0, 0);
    for (Chunk::Layer& layer : chunk->layers)
    {
        layer.ids.assign(Chunk::kCells, 0);
        layer.data.assign(Chunk::kCells, 0);
    }
    chunk->loaded = true;

    ASSERT_TRUE(world.SetBlock(kProbeId, 3, 4, 0, 0)); // refused for an id the registry lacks
    EXPECT_EQ(&world.GetBlock(3, 4, 0), probe);
    EXPECT_EQ(world.Map().Read(3, 4, 0).block, probe);
    EXPECT_EQ(&chunk->GetBlock(3, 4, 0), probe);
    EXPECT_EQ(&world.GetBlock(3, 5000, 0), &own.GetBlock(WorldMap::kMissingCell));
    EXPECT_NE(&world.GetBlock(3, 5000, 0), &testsupport::Blocks().GetBlock(WorldMap::kMissingCell));
}
