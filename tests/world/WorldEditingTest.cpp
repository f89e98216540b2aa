// Writing cells and breaking blocks: the flags that get the right pictures and light redone, the
// hooks and their order, and the cells that cannot be written.
#include "WorldTestKit.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "items/ItemRegistry.h"
#include "items/MaterialItems.h"
#include "world/blocks/BlockId.h"

#include <gtest/gtest.h>

using testsupport::TempWorkDir;
using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
// A block that notes what its hooks saw of its own cell.
class ProbeBlock : public Block
{
public:
    void OnPlace(BlockHost& world, uint16_t x, uint16_t y, int layer, uint8_t data) override
    {
        seen.push_back("place " + Describe(world, x, y, layer, data));
    }
    void OnBreak(BlockHost& world, uint16_t x, uint16_t y, int layer, uint8_t data) override
    {
        seen.push_back("break " + Describe(world, x, y, layer, data));
    }
    void OnDestroy(BlockHost& world, uint16_t x, uint16_t y, int layer, uint8_t data) override
    {
        seen.push_back("destroy " + Describe(world, x, y, layer, data));
    }

    static std::string Describe(BlockHost& world, uint16_t x, uint16_t y, int layer, uint8_t data)
    {
        return std::to_string(world.GetBlock(x, y, layer).id) + "/" + std::to_string(data);
    }

    std::vector<std::string> seen;
};

constexpr uint16_t kProbeId = 77; // unused by the block table

struct DirtyState
{
    bool dirty[3][3]; // chunk (0..2, 2) x layer
    bool light[3];
};

DirtyState Flags(World& world)
{
    DirtyState s{};
    for (int cx = 0; cx < 3; ++cx)
    {
        Chunk* c = world.GetChunk(cx, 2);
        for (int layer = 0; layer < 3; ++layer)
            s.dirty[cx][layer] = c->layers[layer].dirty;
        s.light[cx] = c->lightDirty;
    }
    return s;
}

void ClearFlags(World& world)
{
    for (int cx = 0; cx < 3; ++cx)
    {
        Chunk* c = world.GetChunk(cx, 2);
        for (Chunk::Layer& l : c->layers)
            l.dirty = false;
        c->lightDirty = false;
    }
}
} // namespace

TEST(WorldEditing, AWriteRedrawsItsLayerAndTheNeighboursAcrossTheBorderItTouches)
{
    RegistryScope registry;
    SmallWorld small;
    World& world = small.world;
    for (int cx = 0; cx < 3; ++cx)
        small.Load(cx, 2);
    struct Case
    {
        uint16_t x, y;
        int layer;
        bool left, middle, right; // chunks (0, 2), (1, 2), (2, 2) redrawn on that layer
    };
    const Case cases[] = {
        {32, 70, 1, true, true, false},  // left edge of chunk (1, 2)
        {33, 70, 1, false, true, false}, // inside
        {63, 70, 0, false, true, true},  // right edge
        {31, 70, 2, true, true, false},  // right edge of chunk (0, 2)
    };
    for (const Case& c : cases)
    {
        ClearFlags(world);
        ASSERT_TRUE(world.SetBlock(BlockId::Stone, c.x, c.y, c.layer, 0));
        const DirtyState s = Flags(world);
        const bool expected[3] = {c.left, c.middle, c.right};
        for (int cx = 0; cx < 3; ++cx)
            for (int layer = 0; layer < 3; ++layer)
                EXPECT_EQ(s.dirty[cx][layer], layer == c.layer && expected[cx])
                    << c.x << "," << c.y << " chunk " << cx << " layer " << layer;
        // The data byte alone redraws the same way.
        ClearFlags(world);
        ASSERT_TRUE(world.SetBlockData(c.x, c.y, c.layer, 5));
        EXPECT_EQ(Flags(world).dirty[0][c.layer], c.left);
        EXPECT_EQ(Flags(world).dirty[2][c.layer], c.right);
        EXPECT_FALSE(Flags(world).light[1]); // a data byte never changes the light
    }
    // A corner cell touches one chunk across each of its two borders.
    small.Load(1, 1);
    small.Load(1, 3);
    world.GetChunk(1, 1)->layers[0].dirty = false;
    world.GetChunk(1, 3)->layers[0].dirty = false;
    ClearFlags(world);
    ASSERT_TRUE(world.SetBlock(BlockId::Stone, 32, 64, 0, 0)); // top-left corner of chunk (1, 2)
    EXPECT_TRUE(world.GetChunk(0, 2)->layers[0].dirty);
    EXPECT_TRUE(world.GetChunk(1, 1)->layers[0].dirty);
    EXPECT_FALSE(world.GetChunk(1, 3)->layers[0].dirty);
}

TEST(WorldEditing, LightIsRedoneUnlessALightGivesTheSameLevelAsTheOneItReplaces)
{
    RegistryScope registry;
    SmallWorld small;
    World& world = small.world;
    small.Load(0, 0);
    Chunk& chunk = *world.GetChunk(0, 0);
    struct Case
    {
        uint16_t before, after;
        bool relit;
    };
    const Case cases[] = {
        {BlockId::Air, BlockId::Torch, true},      // 0 -> 15
        {BlockId::Torch, BlockId::Lantern, false}, // 15 -> 15
        {BlockId::Torch, BlockId::Lava, true},     // 15 -> 8
        {BlockId::Torch, BlockId::Stone, true},    // a block without light always
        {BlockId::Stone, BlockId::Dirt, true},
    };
    for (const Case& c : cases)
    {
        small.Set(4, 4, 0, c.before);
        chunk.lightDirty = false;
        ASSERT_TRUE(world.SetBlock(c.after, 4, 4, 0, 0));
        EXPECT_EQ(chunk.lightDirty, c.relit) << c.before << " -> " << c.after;
    }
    // Writing what the cell already holds changes nothing at all.
    chunk.lightDirty = false;
    chunk.layers[0].dirty = false;
    EXPECT_TRUE(world.SetBlock(BlockId::Dirt, 4, 4, 0, 0));
    EXPECT_TRUE(world.SetBlockData(4, 4, 0, 0));
    EXPECT_FALSE(chunk.lightDirty);
    EXPECT_FALSE(chunk.layers[0].dirty);
}

TEST(WorldEditing, CellsOutsideLoadedChunksAreRefused)
{
    RegistryScope registry;
    SmallWorld small(512);
    World& world = small.world;
    small.Load(0, 0);
    EXPECT_FALSE(world.SetBlock(BlockId::Stone, 40, 5, 0, 0)); // chunk (1, 0) exists, not loaded
    EXPECT_FALSE(world.SetBlockData(40, 5, 0, 1));
    EXPECT_FALSE(world.SetBlock(BlockId::Stone, 600, 5, 0, 0));  // past the world's right side
    EXPECT_FALSE(world.SetBlock(BlockId::Stone, 5, 2100, 0, 0)); // below its bottom
    EXPECT_FALSE(world.SetBlock(BlockId::Stone, 5, 5, 3, 0));    // no such layer
    {
        testsupport::CaptureOutput out;
        EXPECT_FALSE(world.SetBlock(kProbeId, 5, 5, 0, 0)); // no block has that id
        EXPECT_NE(out.Out().find("Refused to set unregistered Block ID 77"), std::string::npos);
    }
    EXPECT_EQ(world.GetBlock(5, 5, 0).id, BlockId::Air);
    EXPECT_TRUE(world.SetBlock(BlockId::Stone, 5, 5, 0, 0));
}

TEST(WorldEditing, BreakingRunsTheHooksAroundTheAirWriteAndLeavesTheUnbreakable)
{
    TempWorkDir dir(false); // no sounds on disk
    RegistryScope registry;
    auto probe = std::make_unique<ProbeBlock>();
    ProbeBlock& hooks = *probe;
    ASSERT_TRUE(registry.Registry().Register(kProbeId, "Probe", std::move(probe)));
    SmallWorld small;
    World& world = small.world;
    small.Load(0, 0);

    ASSERT_TRUE(world.SetBlock(kProbeId, 3, 4, 1, 6));
    world.BreakBlock(3, 4, 1);
    const std::vector<std::string> order = {"place 77/6", "break 77/6", "destroy 0/0"};
    EXPECT_EQ(hooks.seen, order);
    EXPECT_EQ(world.GetBlock(3, 4, 1).id, BlockId::Air);
    EXPECT_EQ(world.GetParticles().Size(), 25u);

    // Air is not broken at all.
    hooks.seen.clear();
    world.BreakBlock(3, 4, 1);
    EXPECT_TRUE(hooks.seen.empty());
    // When the Air cannot be written the break stops after its first hook: no drop, no particles.
    small.Set(9, 9, 0, kProbeId);
    world.GetChunk(0, 0)->loaded = false;
    world.BreakBlock(9, 9, 0);
    world.GetChunk(0, 0)->loaded = true;
    EXPECT_EQ(hooks.seen, std::vector<std::string>{"break 77/0"});
    EXPECT_EQ(world.GetBlock(9, 9, 0).id, kProbeId);
    EXPECT_EQ(world.GetParticles().Size(), 25u);

    // A non-solid block that drops only itself is not broken by hand.
    hooks.seen.clear();
    hooks.solid = false;
    hooks.itemName = "Probe"; // drops "Probe", its own name
    world.BreakBlock(9, 9, 0);
    EXPECT_EQ(world.GetBlock(9, 9, 0).id, kProbeId);
    EXPECT_TRUE(hooks.seen.empty());
    hooks.itemName.clear(); // drops "Block_Probe": breakable again
    world.BreakBlock(9, 9, 0);
    EXPECT_EQ(world.GetBlock(9, 9, 0).id, BlockId::Air);
    // No item of that name is registered: nothing is dropped.
    EXPECT_EQ(world.GetEntities().Size(), 0u);
}

// Two worlds side by side, each handed its own items: a broken block drops its item only in the
// world whose registry holds it.
TEST(WorldEditing, ABrokenBlockDropsOnlyAnItemOfTheWorldsOwnRegistry)
{
    TempWorkDir dir(false); // no sounds on disk
    RegistryScope registry;
    ASSERT_TRUE(registry.Registry().Register(kProbeId, "Probe", std::make_unique<ProbeBlock>()));
    ItemRegistry probeItems; // the probe's item and nothing else
    probeItems.Register(std::make_unique<BlockItem>("Block_Probe", "probe.png", 99, 1, 1.0f));
    testsupport::OwnServices own;
    own.items = &probeItems;

    SmallWorld withCatalogue;
    SmallWorld withProbe(512, sf::Color(178, 255, 251), own.Bundle());
    for (SmallWorld* small : {&withCatalogue, &withProbe})
    {
        small->Load(0, 0);
        small->Set(3, 4, 0, kProbeId);
        small->Set(5, 4, 0, BlockId::Stone);
        small->world.BreakBlock(3, 4, 0);
        small->world.BreakBlock(5, 4, 0);
        EXPECT_EQ(small->world.GetBlock(3, 4, 0).id, BlockId::Air);
        EXPECT_EQ(small->world.GetBlock(5, 4, 0).id, BlockId::Air);
    }
    // The catalogue has stone and no probe; the probe's registry the other way round.
    ASSERT_EQ(withCatalogue.world.GetEntities().Size(), 1u);
    EXPECT_EQ(static_cast<const CollectItem&>(*withCatalogue.world.GetEntities().Entities()[0]).itemName,
              "Block_Stone");
    ASSERT_EQ(withProbe.world.GetEntities().Size(), 1u);
    const auto& drop = static_cast<const CollectItem&>(*withProbe.world.GetEntities().Entities()[0]);
    EXPECT_EQ(drop.itemName, "Block_Probe");
    EXPECT_EQ(drop.Stack().kind, probeItems.GetItem("Block_Probe"));
}
