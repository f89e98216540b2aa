// Chunk addressing, the cell reads, unloading and the timed block updates.
#include "support/TestServices.h"
#include "WorldTestKit.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockProps.h"

#include <gtest/gtest.h>

using worldtest::RegistryScope;
using worldtest::SmallWorld;

TEST(Chunk, RegionsHoldTheirChunksInSlotOrder)
{
    const Region region(1, 2);
    ASSERT_EQ(region.chunks.size(), 64u);
    for (int slot = 0; slot < 64; ++slot)
    {
        const Chunk& chunk = region.chunks[slot];
        EXPECT_EQ(chunk.cx, 8u + slot % 8);
        EXPECT_EQ(chunk.cy, 16u + slot / 8);
        EXPECT_EQ(chunk.Slot(), slot);
        EXPECT_EQ(chunk.biome, 6);
        EXPECT_EQ(chunk.depthBand, 1);
        EXPECT_FALSE(chunk.loaded || chunk.generated || chunk.lightDirty);
        for (const Chunk::Layer& layer : chunk.layers)
            EXPECT_TRUE(layer.ids.empty() && layer.data.empty() && !layer.picture && !layer.dirty);
    }
    EXPECT_EQ(Region::FileName(1, 2), "1_2.bin");
}

TEST(Chunk, GetChunkStaysInsideTheWorld)
{
    SmallWorld small(512); // 2 regions a row, 64 chunks wide, 64 chunks tall
    World& world = small.world;
    ASSERT_EQ(world.Map().Regions().size(), 16u);
    struct Case
    {
        uint16_t cx, cy;
        bool exists;
    };
    const Case cases[] = {
        {0, 0, true},      {15, 63, true},
        {13, 9, true},     {16, 0, false}, // past the last region column: not a chunk of the next row
        {16, 8, false},    {0, 64, false},
        {0, 65535, false}, {65535, 0, false},
    };
    for (const Case& c : cases)
    {
        Chunk* chunk = world.GetChunk(c.cx, c.cy);
        EXPECT_EQ(chunk != nullptr, c.exists) << c.cx << ", " << c.cy;
        if (chunk)
        {
            EXPECT_EQ(chunk->cx, c.cx);
            EXPECT_EQ(chunk->cy, c.cy);
        }
    }
    World empty{testsupport::Services()};
    EXPECT_EQ(empty.GetChunk(0, 0), nullptr);
}

TEST(Chunk, CellReadsFallBackOutsideTheWorldAndInChunksNotLoaded)
{
    RegistryScope registry;
    SmallWorld small(512);
    World& world = small.world;
    small.Load(1, 2);
    small.Set(33, 70, 0, BlockId::Stone, 9);
    small.Set(33, 70, 1, BlockId::Dirt, 4);

    EXPECT_EQ(world.GetBlock(33, 70, 0).id, BlockId::Stone);
    EXPECT_EQ(world.GetBlockData(33, 70, 0), 9);
    EXPECT_EQ(world.GetBlock(33, 70, 1).id, BlockId::Dirt);
    EXPECT_EQ(world.GetBlockData(33, 70, 1), 4);
    EXPECT_EQ(world.GetBlock(34, 70, 2).id, BlockId::Air);
    // A chunk that exists but is not loaded reads as Air with data 0.
    EXPECT_EQ(world.GetBlock(0, 0, 0).id, BlockId::Air);
    EXPECT_EQ(world.GetBlockData(0, 0, 0), 0);
    // Outside the world: solid Grass with data 0, also left of column 0 (16-bit wrap).
    for (auto [x, y] : {std::pair<uint16_t, uint16_t>{512, 0}, {0, 2048}, {65535, 5}, {5, 65535}})
    {
        EXPECT_EQ(world.GetBlock(x, y, 0).id, BlockId::Grass) << x << ", " << y;
        EXPECT_TRUE(world.GetBlock(x, y, 0).solid);
        EXPECT_EQ(world.GetBlockData(x, y, 0), 0);
    }
    // A layer that does not exist reads as Air.
    Chunk* chunk = world.GetChunk(1, 2);
    EXPECT_EQ(chunk->GetBlock(1, 6, 3).id, BlockId::Air);
    EXPECT_EQ(chunk->GetBlockData(1, 6, -1), 0);
}

TEST(Chunk, UnloadingPaintsTheMapAndKeepsWhatTheFileKnows)
{
    RegistryScope registry;
    SmallWorld small(512, sf::Color(255, 0, 255));
    Chunk& chunk = small.Load(2, 3);
    chunk.biome = 9;
    chunk.depthBand = 2;
    small.Set(64, 96, 0, BlockId::Stone);
    small.Set(65, 96, 0, BlockId::Air);
    small.Set(66, 96, 1, BlockId::Stone); // walls are not painted
    chunk.layers[0].picture = std::make_unique<Chunk::Picture>();

    chunk.Unload(small.world.Map().Picture());

    EXPECT_EQ(small.world.Map().Picture().getPixel(64, 96), sf::Color(255, 0, 0));
    EXPECT_EQ(small.world.Map().Picture().getPixel(65, 96), sf::Color(255, 0, 255));
    EXPECT_EQ(small.world.Map().Picture().getPixel(66, 96), sf::Color(255, 0, 255));
    EXPECT_FALSE(chunk.loaded);
    EXPECT_TRUE(chunk.generated);
    EXPECT_EQ(chunk.biome, 9);
    EXPECT_EQ(chunk.depthBand, 2);
    for (const Chunk::Layer& layer : chunk.layers)
    {
        EXPECT_TRUE(layer.ids.empty() && layer.data.empty());
        EXPECT_EQ(layer.picture, nullptr);
    }
    EXPECT_EQ(small.world.GetBlock(64, 96, 0).id, BlockId::Air);
}

TEST(Chunk, MapPaintingIgnoresPixelsOutsideTheImage)
{
    RegistryScope registry;
    SmallWorld small(512);
    small.world.Map().Picture().create(10, 10); // smaller than the world
    Chunk& chunk = small.Load(3, 3);
    small.Set(100, 100, 0, BlockId::Stone);
    chunk.Unload(small.world.Map().Picture()); // must not write past the image
    EXPECT_EQ(small.world.Map().Picture().getSize(), sf::Vector2u(10, 10));
}

namespace
{
// Counts its timed updates and the cells they were for.
class CountingBlock : public Block
{
public:
    explicit CountingBlock(float interval) : interval(interval) {}
    void Update(BlockHost&, uint16_t x, uint16_t y, uint8_t data, UpdatedCells&) override
    {
        ++updates;
        lastX = x;
        lastY = y;
        lastData = data;
    }
    float GetUpdateInterval() const override { return interval; }
    bool HasTimedUpdate() const override { return true; }

    float interval;
    int updates = 0;
    uint16_t lastX = 0, lastY = 0;
    uint8_t lastData = 0;
};

class CountingProps : public BlockProps
{
public:
    void Update(BlockHost&, uint16_t, uint16_t, uint8_t, UpdatedCells&) override { ++updates; }
    float GetUpdateInterval() const override { return 0.1f; }
    int updates = 0;
};

// One world frame of the timed updates: timers advance, the chunks run, the due timers restart.
void Frame(World& world, float dt, const std::vector<Chunk*>& chunks)
{
    world.RunTimedUpdates(dt, chunks);
}
} // namespace

TEST(Chunk, TimedUpdatesRunPerBlockIdForEveryCellTogether)
{
    RegistryScope registry;
    auto counter = std::make_unique<CountingBlock>(0.1f);
    CountingBlock* fast = counter.get();
    ASSERT_TRUE(registry.Registry().Register(140, "Test_Counter", std::move(counter)));
    auto props = std::make_unique<CountingProps>();
    CountingProps* prop = props.get();
    ASSERT_TRUE(registry.Registry().Register(141, "Test_Props", std::move(props)));
    auto slow = std::make_unique<CountingBlock>(0.25f);
    CountingBlock* slowBlock = slow.get();
    ASSERT_TRUE(registry.Registry().Register(142, "Test_Slow", std::move(slow)));

    SmallWorld small(512);
    World& world = small.world;
    Chunk& a = small.Load(0, 0);
    Chunk& b = small.Load(5, 7);
    small.Set(3, 4, 0, 140, 7);
    small.Set(160 + 31, 224 + 31, 0, 140, 2);
    small.Set(10, 10, 1, 140); // the wall layer never updates
    small.Set(11, 11, 2, 140); // foreground cells update only when they are props
    small.Set(12, 12, 2, 141);
    small.Set(12, 12, 1, 141);
    small.Set(20, 20, 0, 142);
    small.Set(13, 13, 2, BlockId::Torch); // not a props block: no timer, no update

    // First frame: the kinds with timed updates meet their timers (which start at 0), nothing is
    // due yet. Kinds without (air, a torch) need none.
    Frame(world, 0.05f, {&a, &b});
    EXPECT_EQ(fast->updates, 0);
    const Chunk::BlockTimers& timers = world.Timers();
    EXPECT_TRUE(timers.count(140) && timers.count(141) && timers.count(142));
    EXPECT_FALSE(timers.count(BlockId::Air));
    EXPECT_FALSE(timers.count(BlockId::Torch));

    Frame(world, 0.05f, {&a, &b}); // 0.05
    EXPECT_EQ(fast->updates, 0);
    Frame(world, 0.05f, {&a, &b}); // 0.10: both cells of id 140 update on the same frame
    EXPECT_EQ(fast->updates, 2);
    EXPECT_EQ(prop->updates, 1);
    EXPECT_EQ(fast->lastX, 191);
    EXPECT_EQ(fast->lastY, 255);
    EXPECT_EQ(fast->lastData, 2);
    EXPECT_FLOAT_EQ(world.Timers().at(140), 0.0f); // restarted after the pass
    Frame(world, 0.05f, {&a, &b});
    EXPECT_EQ(fast->updates, 2);
    Frame(world, 0.05f, {&a, &b});
    EXPECT_EQ(fast->updates, 4);
    EXPECT_EQ(prop->updates, 2);
    // The slower id keeps its own timer.
    EXPECT_EQ(slowBlock->updates, 0);

    // A chunk that is not visible (not passed in) does not run, and does not hold the others back.
    Frame(world, 0.1f, {&a});
    EXPECT_EQ(fast->updates, 5);
    EXPECT_EQ(slowBlock->updates, 1);
}
