// The static bodies the world keeps around the player, and which chunks a distance keeps.
#include "DiskWorld.h"
#include "support/TestServices.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <set>

using testsupport::TempWorkDir;
using worldtest::DiskWorld;
using worldtest::PlayerBody;

namespace
{
std::set<std::pair<int, int>> ColliderCells(const World& world)
{
    std::set<std::pair<int, int>> cells;
    for (const auto& [cell, body] : world.PlayerColliders())
        cells.emplace(cell.x, cell.y);
    return cells;
}
} // namespace

TEST(WorldStreaming, DistanceKeepsTheChunksOfTheDisc)
{
    struct Case
    {
        int dx, dy;
        float distance;
        bool kept;
    };
    const Case cases[] = {
        {0, 0, 2.5f, true},  {2, 1, 2.5f, true},   {-2, -1, 2.5f, true}, {2, 2, 2.5f, false},
        {3, 0, 2.5f, false}, {0, -3, 2.5f, false}, {3, 4, 5.0f, true},   {4, 4, 5.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(World::IsWithinDistance(c.dx, c.dy, c.distance), c.kept)
            << c.dx << "," << c.dy << " at " << c.distance;
}

TEST(WorldColliders, ExposedGroundAroundThePlayerAndTheWorldsLeftEdge)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    PlayerBody body; // outlives the world, which follows it
    World world{testsupport::Services()};
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    body.Place(world, 100.5f, 38.5f); // cell (100, 38), two rows above the ground
    WorldView view;
    world.Update(0.0f, view); // the first frame streams the chunks in
    world.UpdatePlayerColliders();
    // Only the ground's top row is exposed; the rows under it are closed in.
    const std::set<std::pair<int, int>> ground = {{98, 40}, {99, 40}, {100, 40}, {101, 40}, {102, 40}};
    EXPECT_EQ(ColliderCells(world), ground);
    for (const auto& [cell, made] : world.PlayerColliders())
        EXPECT_EQ(made->GetPosition(), b2Vec2(cell.x + 0.5f, -static_cast<float>(cell.y) - 0.5f));

    // Next to the left edge, column 0 is walled even in the open air; the cells in the air are not.
    body.MoveTo(1.5f, 20.0f);
    world.Update(0.0f, view);
    world.UpdatePlayerColliders();
    const std::set<std::pair<int, int>> edge = {{0, 18}, {0, 19}, {0, 20}, {0, 21}, {0, 22}};
    EXPECT_EQ(ColliderCells(world), edge);
    EXPECT_EQ(world.GetB2World().GetBodyCount(), static_cast<int32>(edge.size()) + 1); // and the body

    // A cell that is mined stops being solid and its body goes.
    body.MoveTo(100.5f, 38.5f);
    world.Update(0.0f, view);
    world.UpdatePlayerColliders();
    ASSERT_TRUE(world.SetBlock(BlockId::Air, 100, 40, 0, 0));
    world.UpdatePlayerColliders();
    EXPECT_FALSE(ColliderCells(world).count({100, 40}));
    EXPECT_TRUE(ColliderCells(world).count({100, 41})); // now exposed from above
}

TEST(WorldColliders, APlayerMovedIntoAClosedCaveOutOfMemoryStandsOnItsFloor)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    PlayerBody body; // outlives the world, which follows it
    World world{testsupport::Services()};
    world.SetSimulationDistance(2.5f);
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    body.Place(world, DiskWorld::kStartX, 39.0f);
    const WorldView view;

    // A cave closed in rock, far from the start: rows 135-139 of columns 455-462, floor at row 140.
    constexpr int kFloor = 140;
    body.MoveTo(458.5f, 137.0f);
    world.Update(0.0f, view);
    for (uint16_t y = kFloor - 5; y < kFloor; ++y)
        for (uint16_t x = 455; x <= 462; ++x)
            ASSERT_TRUE(world.SetBlock(BlockId::Air, x, y, 0, 0));
    body.MoveTo(DiskWorld::kStartX, 39.0f);
    world.Update(0.0f, view);
    ASSERT_FALSE(world.GetChunk(458 / 32, kFloor / 32)->loaded); // the cave is back on disk

    // Moved there with its feet on the floor, it falls under gravity from now on.
    body.body->SetGravityScale(1.0f);
    body.MoveTo(458.5f, kFloor - 0.9f);
    body.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    world.Update(1.0f / 60.0f, view);
    EXPECT_TRUE(ColliderCells(world).count({458, kFloor})) << "no ground under the player";
    EXPECT_GT(body.body->GetLinearVelocity().y, -0.1f) << "it fell in the first step";
    for (int frame = 0; frame < 120; ++frame)
        world.Update(1.0f / 60.0f, view);
    const float bottom = body.body->GetPosition().y - 0.9f;
    EXPECT_NEAR(bottom, -static_cast<float>(kFloor), 0.05f) << "the player does not stand on the floor";
}
