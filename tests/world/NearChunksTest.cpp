// The chunks in memory follow the player: whatever path the player takes across chunk borders,
// and whatever the distance is set to, exactly the chunks within the simulation distance of the
// player's chunk are loaded after a frame, and the liquids flow in them.
#include "DiskWorld.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "world/blocks/BlockLiquid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

using testsupport::CaptureOutput;
using testsupport::TempWorkDir;
using worldtest::DiskWorld;
using worldtest::PlayerBody;

namespace
{
using ChunkSet = std::set<std::pair<int, int>>;

// The generated chunks (regions (0, 0) and (1, 0) have files) within `distance` of the player's
// chunk, worked out from scratch.
ChunkSet Expected(float x, float y, float distance)
{
    const int pcx = static_cast<int>(x) / Chunk::kSize;
    const int pcy = static_cast<int>(y) / Chunk::kSize;
    ChunkSet near;
    for (int cy = 0; cy < 8; ++cy)
        for (int cx = 0; cx < 16; ++cx)
            if (World::IsWithinDistance(cx - pcx, cy - pcy, distance)) near.insert({cx, cy});
    return near;
}

ChunkSet Loaded(World& world)
{
    ChunkSet loaded;
    for (const Region& region : world.Map().Regions())
        for (const Chunk& chunk : region.chunks)
            if (chunk.loaded) loaded.insert({static_cast<int>(chunk.cx), static_cast<int>(chunk.cy)});
    return loaded;
}

std::string Describe(const ChunkSet& set)
{
    std::ostringstream out;
    for (const auto& [cx, cy] : set)
        out << "(" << cx << "," << cy << ") ";
    return out.str();
}

class NearChunks : public ::testing::Test
{
protected:
    NearChunks() { world.SetSimulationDistance(2.5f); }
    void Frame() { world.Update(1.0f / 60.0f, WorldView()); }

    CaptureOutput capture;
    TempWorkDir dir{false};
    DiskWorld disk;
    PlayerBody body; // outlives the world, which follows it
    World world{testsupport::Services()};
};

TEST_F(NearChunks, ExactlyTheChunksWithinTheDistanceAreLoadedAlongARandomPath)
{
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    float x = 6 * 32 + 10.5f;
    float y = 2 * 32 + 7.0f;
    body.Place(world, x, y);
    std::mt19937 draw(33);
    std::uniform_real_distribution<float> step(-20.0f, 20.0f);
    const float distances[] = {2.5f, 1.5f, 3.0f};
    for (int i = 0; i < 60; ++i)
    {
        // Now and then the setting changes while the player stands still.
        if (i % 20 == 19)
            world.SetSimulationDistance(distances[(i / 20) % 3]);
        else
        {
            x = std::clamp(x + step(draw), 1.0f, 16 * 32 - 1.0f);
            y = std::clamp(y + step(draw), 1.0f, 8 * 32 - 1.0f);
            body.MoveTo(x, y);
        }
        Frame();
        const ChunkSet expected = Expected(x, y, world.SimulationDistance());
        const ChunkSet loaded = Loaded(world);
        ASSERT_EQ(loaded, expected) << "step " << i << " at (" << x << ", " << y << ")\n loaded:   "
                                    << Describe(loaded) << "\n expected: " << Describe(expected);
    }
}

TEST_F(NearChunks, AStepWithinAChunkLeavesTheSetAsItIsAndAChunkBorderMovesIt)
{
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    body.Place(world, 5 * 32 + 2.5f, 39.0f);
    Frame();
    const ChunkSet before = Loaded(world);
    ASSERT_EQ(before, Expected(5 * 32 + 2.5f, 39.0f, 2.5f));
    body.MoveTo(5 * 32 + 30.5f, 39.0f); // the same chunk
    Frame();
    EXPECT_EQ(Loaded(world), before);
    body.MoveTo(6 * 32 + 0.5f, 39.0f); // over the border
    Frame();
    EXPECT_EQ(Loaded(world), Expected(6 * 32 + 0.5f, 39.0f, 2.5f));
    EXPECT_FALSE(world.GetChunk(3, 1)->loaded);
    EXPECT_TRUE(world.GetChunk(8, 1)->loaded);
}

TEST_F(NearChunks, LiquidsFlowInTheChunksAroundThePlayerAfterItMoved)
{
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    body.Place(world, 2 * 32 + 5.5f, 20.0f);
    Frame();
    body.MoveTo(9 * 32 + 5.5f, 20.0f); // far right: the near set is another one now
    Frame();
    // Water in the air of a chunk next to the player's falls.
    const uint16_t wx = 10 * 32 + 4, wy = 10;
    ASSERT_TRUE(world.GetChunk(10, 0)->loaded);
    ASSERT_TRUE(world.SetBlock(BlockId::Water, wx, wy, 0, BlockLiquid::kFullLevel));
    for (int i = 0; i < 6; ++i)
        world.Update(0.1f, WorldView());
    EXPECT_NE(world.GetBlock(wx, wy, 0).id, BlockId::Water) << "the water fell";
    int below = 0;
    for (uint16_t y = wy + 1; y < DiskWorld::kGroundRow; ++y)
        below += world.GetBlock(wx, y, 0).id == BlockId::Water;
    EXPECT_EQ(below, 1);
}
} // namespace

// The chunks of one frame's near set come from up to four region files; each chunk must hold the
// cells of its own slot in its own file, wherever the set straddles a region border.
TEST(NearChunksRead, EveryChunkHoldsTheCellsOfItsOwnRegionFileAcrossRegionBorders)
{
    CaptureOutput capture;
    TempWorkDir dir{false};
    DiskWorld disk({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    PlayerBody body;
    World world{testsupport::Services()};
    world.SetSimulationDistance(3.0f);
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    const struct
    {
        const char* where;
        float x, y;
    } places[] = {
        {"where four regions meet", 256.5f, 256.0f},
        {"on a border between regions above each other", 60.5f, 250.0f},
        {"on a border between regions side by side", 250.5f, 60.0f},
    };
    body.Place(world, places[0].x, places[0].y);
    for (const auto& place : places)
    {
        body.MoveTo(place.x, place.y);
        world.Update(1.0f / 60.0f, WorldView());
        int checked = 0;
        for (const Region& region : world.Map().Regions())
            for (const Chunk& chunk : region.chunks)
            {
                if (!chunk.loaded) continue;
                ++checked;
                for (int layer = 0; layer < Chunk::kLayers; ++layer)
                    for (int index = 0; index < Chunk::kCells; ++index)
                    {
                        const uint32_t x = chunk.cx * Chunk::kSize + index % Chunk::kSize;
                        const uint32_t y = chunk.cy * Chunk::kSize + index / Chunk::kSize;
                        ASSERT_EQ(chunk.layers[layer].ids[index], DiskWorld::IdAt(x, y, layer))
                            << place.where << ": chunk " << chunk.cx << "/" << chunk.cy << ", cell " << x
                            << "/" << y << ", layer " << layer;
                    }
            }
        EXPECT_GT(checked, 20) << place.where;
    }
}
