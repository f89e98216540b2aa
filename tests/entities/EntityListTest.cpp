#include "EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using entitytest::EntityWorld;
using entitytest::NullTarget;
using entitytest::Probe;

namespace
{
using EntityListTest = EntityWorld;

TEST_F(EntityListTest, NewEntityHasTheSharedDefaults)
{
    Probe* probe = list.Add<Probe>(10.0f, 20.0f);
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->health, 1.0f);
    EXPECT_FLOAT_EQ(probe->air, 30.0f);
    EXPECT_TRUE(probe->alive);
    EXPECT_TRUE(probe->onGround);
    EXPECT_EQ(probe->world, &small.world);
    EXPECT_EQ(probe->list, &list);
    ASSERT_NE(probe->body, nullptr);
    // Cells are y-down, Box2D is y-up.
    EXPECT_FLOAT_EQ(probe->body->GetPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(probe->body->GetPosition().y, -20.0f);
}

TEST_F(EntityListTest, GetInRadiusCountsWholeSquaredUnits)
{
    // An entity at cell (10, 20) lies at (10, -20) in Box2D.
    list.Add<Probe>(10.0f, 20.0f);
    struct Case
    {
        b2Vec2 point;
        float radius;
        bool found;
    };
    const Case cases[] = {
        {{10.0f, -20.0f}, 0.0f, true},   // on the spot, radius 0
        {{10.0f, 20.0f}, 5.0f, false},   // y not negated: far away
        {{13.0f, -24.0f}, 5.0f, true},   // 3-4-5: exactly r^2
        {{13.0f, -24.5f}, 5.0f, false},  // 29.25 > 25
        {{11.3f, -20.5f}, 1.0f, true},   // 1.94 truncates to 1
        {{11.5f, -20.5f}, 1.0f, false},  // 2.5 truncates to 2
        {{10.0f, -30.0f}, 10.0f, true},  // 100 <= 100
        {{10.0f, -30.1f}, 10.0f, false}, // 102.01 -> 102
    };
    for (const Case& c : cases)
    {
        const std::vector<Entity*> found = list.GetInRadius(c.point, c.radius);
        EXPECT_EQ(found.size(), c.found ? 1u : 0u) << c.point.x << ", " << c.point.y << " r " << c.radius;
    }
}

TEST_F(EntityListTest, GetInRadiusSkipsDeadAndBodilessEntitiesAndKeepsListOrder)
{
    EXPECT_TRUE(list.GetInRadius(b2Vec2(0.0f, 0.0f), 100.0f).empty());
    Probe* first = list.Add<Probe>(5.0f, 5.0f);
    Probe* dead = list.Add<Probe>(5.0f, 5.0f);
    Probe* bodiless = list.Add<Probe>(5.0f, 5.0f);
    Probe* last = list.Add<Probe>(5.0f, 5.0f);
    dead->alive = false;
    bodiless->DestroyBody();
    const std::vector<Entity*> found = list.GetInRadius(b2Vec2(5.0f, -5.0f), 1.0f);
    EXPECT_EQ(found, (std::vector<Entity*>{first, last}));
}

TEST_F(EntityListTest, EntitiesInUnloadedChunksWaitExceptHadesAndTheCreator)
{
    struct Case
    {
        uint32_t type;
        bool runsUnloaded;
    };
    const Case cases[] = {{EntityType::CollectItem, false}, {EntityType::CrabBoss, false},
                          {EntityType::HadesBoss, true},    {EntityType::Slime, false},
                          {EntityType::Crow, false},        {EntityType::Fenrir, false},
                          {EntityType::FireSpell, false},   {EntityType::Creator, true}};
    NullTarget target;
    for (const Case& c : cases)
    {
        EntityList entities(small.world);
        Probe* probe = entities.Add<Probe>(40.0f, 40.0f, c.type); // chunk (1, 1), not loaded
        entities.Update(0.016f, view);
        entities.Draw(target, view);
        EXPECT_EQ(probe->updates, c.runsUnloaded ? 1 : 0) << "type " << c.type;
        EXPECT_EQ(probe->draws, c.runsUnloaded ? 1 : 0) << "type " << c.type;
        EXPECT_EQ(probe->body->IsEnabled(), c.runsUnloaded) << "type " << c.type;
    }

    // Once its chunk is loaded, a waiting entity's body is enabled again and it runs.
    Probe* slime = list.Add<Probe>(40.0f, 40.0f);
    list.Update(0.016f, view);
    EXPECT_FALSE(slime->body->IsEnabled());
    small.Load(1, 1);
    list.Update(0.016f, view);
    EXPECT_TRUE(slime->body->IsEnabled());
    EXPECT_EQ(slime->updates, 1);
}

TEST_F(EntityListTest, BodiesOutsideTheWorldCountAsUnloaded)
{
    small.Load(0, 0);
    // Left of the world, and past its right end.
    Probe* left = list.Add<Probe>(-3.0f, 5.0f);
    Probe* right = list.Add<Probe>(100000.0f, 5.0f);
    list.Update(0.016f, view);
    EXPECT_EQ(left->updates, 0);
    EXPECT_EQ(right->updates, 0);
    EXPECT_FALSE(list.IsInLoadedChunk(*left));
    EXPECT_FALSE(list.IsInLoadedChunk(*right));
}

TEST_F(EntityListTest, ABodyAboveTheWorldsTopEdgeBelongsToTheTopChunkOfItsColumn)
{
    // A leap (a crab's carries it dozens of cells up) or a blast may send a body above the world's
    // top edge, however high: it belongs to the top chunk of its column, where it comes back down,
    // and never to a chunk as far below the edge as it is above it.
    class Holder : public Probe
    {
    public:
        using Probe::Probe;
        bool HoldsItsChunks() const override { return true; }
    };
    small.Load(1, 0);
    const float cellsAbove[] = {0.5f, 20.0f, 31.5f, 40.0f, 75.0f, 5000.0f, 3.0e6f};
    for (const float above : cellsAbove)
    {
        SCOPED_TRACE(testing::Message() << above << " cells above the top edge");
        EntityList entities(small.world);
        Holder* body = entities.Add<Holder>(40.5f, -above); // column 40: chunk column 1
        EXPECT_TRUE(entities.IsInLoadedChunk(*body));
        entities.Update(0.016f, view);
        EXPECT_EQ(body->updates, 1) << "it runs with the top chunk of its column";
        EXPECT_TRUE(body->body->IsEnabled());
        const std::vector<std::pair<uint16_t, uint16_t>> top = {{1, 0}};
        EXPECT_EQ(entities.HeldChunks(), top) << "it holds the top chunk of its column";
    }
}

TEST_F(EntityListTest, DeadEntitiesLeaveWithTheirBodies)
{
    small.Load(0, 0);
    Probe* keeper = list.Add<Probe>(3.0f, 3.0f);
    Probe* doomed = list.Add<Probe>(4.0f, 3.0f);
    // One that dies during its own update goes in the same update.
    Probe* suicidal = list.Add<Probe>(5.0f, 3.0f);
    suicidal->onUpdate = [](Probe& self) { self.alive = false; };
    ASSERT_EQ(Physics().GetBodyCount(), 3);

    doomed->alive = false;
    list.Update(0.016f, view);
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.Entities().front().get(), keeper);
    EXPECT_EQ(Physics().GetBodyCount(), 1);
    EXPECT_EQ(keeper->updates, 1);
}

TEST_F(EntityListTest, IdsFindTheirEntityOnlyWhileItLives)
{
    small.Load(0, 0);
    Probe* first = list.Add<Probe>(3.0f, 3.0f);
    Probe* second = list.Add<Probe>(4.0f, 3.0f);
    const EntityId firstId = first->Id();
    ASSERT_TRUE(firstId.Valid());
    EXPECT_NE(firstId, second->Id());
    EXPECT_EQ(list.Find(firstId), first);
    EXPECT_EQ(list.Find(second->Id()), second);
    EXPECT_EQ(list.Find(EntityId{}), nullptr);
    EXPECT_EQ(list.Find(EntityId{firstId.index, firstId.generation + 1000}), nullptr);
    EXPECT_EQ(list.Find(EntityId{1000, firstId.generation}), nullptr);

    // Dead but not removed yet, then removed.
    first->alive = false;
    EXPECT_EQ(list.Find(firstId), nullptr);
    list.Update(0.016f, view);
    EXPECT_EQ(list.Find(firstId), nullptr);

    // The freed slot is given again, under a new generation: the old id still finds nothing.
    Probe* successor = list.Add<Probe>(5.0f, 3.0f);
    EXPECT_EQ(successor->Id().index, firstId.index);
    EXPECT_NE(successor->Id(), firstId);
    EXPECT_EQ(list.Find(firstId), nullptr);
    EXPECT_EQ(list.Find(successor->Id()), successor);
    EXPECT_EQ(list.Find(second->Id()), second);

    // Nor does it name anything in another list, nor an entity of this one in that one.
    EntityList other(small.world);
    Probe* stranger = other.Add<Probe>(6.0f, 3.0f);
    EXPECT_EQ(other.Find(second->Id()), nullptr);
    EXPECT_EQ(list.Find(stranger->Id()), nullptr);
}

TEST_F(EntityListTest, EntitiesAddedDuringUpdateRunFromTheNextFrame)
{
    small.Load(0, 0);
    std::vector<Probe*> children;
    Probe* parent = list.Add<Probe>(3.0f, 3.0f);
    // Enough additions to move the list's storage while the parent is running.
    parent->onUpdate = [&](Probe& self)
    {
        if (self.updates > 1) return;
        for (int i = 0; i < 100; ++i)
            children.push_back(list.Add<Probe>(4.0f, 3.0f));
        self.health = 2.0f; // the parent is still reachable after the additions
    };
    list.Update(0.016f, view);
    ASSERT_EQ(children.size(), 100u);
    EXPECT_EQ(list.Size(), 101u);
    EXPECT_FLOAT_EQ(parent->health, 2.0f);
    EXPECT_TRUE(std::all_of(children.begin(), children.end(), [](Probe* p) { return p->updates == 0; }));

    list.Update(0.016f, view);
    EXPECT_TRUE(std::all_of(children.begin(), children.end(), [](Probe* p) { return p->updates == 1; }));
    EXPECT_EQ(parent->updates, 2);
}

TEST_F(EntityListTest, DrawingSkipsNothingButTheBodiless)
{
    small.Load(0, 0);
    NullTarget target;
    Probe* dead = list.Add<Probe>(3.0f, 3.0f);
    Probe* bodiless = list.Add<Probe>(3.0f, 3.0f);
    dead->alive = false; // drawn once more until the next update removes it
    bodiless->DestroyBody();
    list.Draw(target, view);
    EXPECT_EQ(dead->draws, 1);
    EXPECT_EQ(bodiless->draws, 0);
}

TEST_F(EntityListTest, DestroyingTheListDestroysEveryBody)
{
    small.Load(0, 0);
    small.Set(5, 6, 0, BlockId::Stone);
    {
        EntityList entities(small.world);
        entities.Add<Probe>(5.0f, 5.0f, EntityType::Slime, 1);
        entities.Add<Probe>(6.0f, 5.0f);
        entities.Update(0.016f, view);
        EXPECT_GT(Physics().GetBodyCount(), 2);
    }
    EXPECT_EQ(Physics().GetBodyCount(), 0);
}

// Block colliders ------------------------------------------------------------------------------

class BlockColliderTest : public EntityWorld
{
protected:
    // A floor of stone at row 10 from column 0 to 31, two rows thick, in chunk (0, 0).
    BlockColliderTest()
    {
        small.Load(0, 0);
        for (uint16_t x = 0; x < 32; ++x)
        {
            small.Set(x, 10, 0, BlockId::Stone);
            small.Set(x, 11, 0, BlockId::Stone);
            small.Set(x, 12, 0, BlockId::Stone);
        }
    }

    std::vector<ColliderCell> Cells() const
    {
        std::vector<ColliderCell> cells;
        for (const auto& [cell, body] : list.BlockColliders())
            cells.push_back(cell);
        return cells;
    }
};

TEST_F(BlockColliderTest, ExposedSolidCellsInTheDiscGetOneBodyEach)
{
    // Standing on the floor at (16, 9), radius 2: the disc reaches rows 10 and 11.
    list.Add<Probe>(16.0f, 9.0f, EntityType::Slime, 2);
    list.UpdateBlockColliders();
    // Row 10 is exposed (air above) for dx in -1..1 (dy = 1) ; row 11 is enclosed on four sides.
    const std::vector<ColliderCell> expected{{15, 10}, {16, 10}, {17, 10}};
    EXPECT_EQ(Cells(), expected);
    for (const auto& [cell, body] : list.BlockColliders())
    {
        EXPECT_EQ(body->GetType(), b2_staticBody);
        EXPECT_FLOAT_EQ(body->GetPosition().x, cell.x + 0.5f);
        EXPECT_FLOAT_EQ(body->GetPosition().y, -static_cast<float>(cell.y) - 0.5f);
    }
}

TEST_F(BlockColliderTest, InnerCollidersAlsoCoverEnclosedCells)
{
    list.Add<Probe>(16.0f, 9.0f, EntityType::Slime, 2, true);
    list.UpdateBlockColliders();
    const std::vector<ColliderCell> expected{{15, 10}, {16, 10}, {16, 11}, {17, 10}};
    EXPECT_EQ(Cells(), expected);
}

TEST_F(BlockColliderTest, RadiusZeroCoversOnlyTheOwnCell)
{
    list.Add<Probe>(16.0f, 10.0f, EntityType::Slime, 0); // inside the top row of the floor
    list.UpdateBlockColliders();
    EXPECT_EQ(Cells(), (std::vector<ColliderCell>{{16, 10}}));
}

TEST_F(BlockColliderTest, OverlappingDiscsShareAndReleaseOnlyWhatNobodyWants)
{
    Probe* a = list.Add<Probe>(10.0f, 9.0f, EntityType::Slime, 1);
    list.Add<Probe>(11.0f, 9.0f, EntityType::Slime, 1);
    list.UpdateBlockColliders();
    EXPECT_EQ(Cells(), (std::vector<ColliderCell>{{10, 10}, {11, 10}}));
    const int bodies = Physics().GetBodyCount();
    EXPECT_EQ(bodies, 2 + 2); // two entities, one collider per shared cell
    b2Body* shared = list.BlockColliders().at({11, 10});

    a->body->SetTransform(b2Vec2(20.0f, -9.0f), 0.0f);
    list.UpdateBlockColliders();
    EXPECT_EQ(Cells(), (std::vector<ColliderCell>{{11, 10}, {20, 10}}));
    EXPECT_EQ(list.BlockColliders().at({11, 10}), shared); // kept, not rebuilt
    EXPECT_EQ(Physics().GetBodyCount(), bodies);
}

TEST_F(BlockColliderTest, CellsAtTheWorldsEdgeHaveASolidNeighbourBeyondIt)
{
    // A column of stone along the left edge, rows 0 to 9; the floor below. Beyond x = 0 there is
    // no chunk: that side counts as solid, so an enclosed edge cell gets no collider.
    for (uint16_t y = 0; y < 10; ++y)
        small.Set(0, y, 0, BlockId::Stone);
    small.Set(1, 4, 0, BlockId::Stone);
    small.Set(1, 6, 0, BlockId::Stone);
    small.Set(1, 5, 0, BlockId::Stone);
    list.Add<Probe>(0.0f, 5.0f, EntityType::Slime, 0);
    list.UpdateBlockColliders();
    EXPECT_TRUE(list.BlockColliders().empty());
}

TEST_F(BlockColliderTest, DeadOrUnloadedChunkCellsAreNotWanted)
{
    Probe* probe = list.Add<Probe>(16.0f, 9.0f, EntityType::Slime, 2);
    list.UpdateBlockColliders();
    ASSERT_FALSE(list.BlockColliders().empty());
    probe->alive = false;
    list.UpdateBlockColliders();
    EXPECT_TRUE(list.BlockColliders().empty());

    // A living one wants no cell of a chunk that has left memory.
    list.Add<Probe>(16.0f, 9.0f, EntityType::Slime, 2);
    list.UpdateBlockColliders();
    ASSERT_FALSE(list.BlockColliders().empty());
    small.world.GetChunk(0, 0)->Unload(small.world.Map().Picture());
    list.UpdateBlockColliders();
    EXPECT_TRUE(list.BlockColliders().empty());
}
} // namespace
