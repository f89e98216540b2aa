// The world and its entities: mobs leave with the chunk they stand in, entities added while the
// list updates, and the world's teardown with entities in it.
#include "DiskWorld.h"
#include "support/TestServices.h"
#include "entities/EntityList.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

using testsupport::TempWorkDir;
using worldtest::DiskWorld;
using worldtest::PlayerBody;

namespace
{
// An entity of a chosen type with a still body at its cell; it counts its frames and can add
// another entity from its own update.
class Dummy : public Entity
{
public:
    Dummy(sf::Vector2f position, uint32_t entityType, bool spawnsOnce = false)
        : Entity(position), spawnsOnce(spawnsOnce)
    {
        type = entityType;
    }
    void Init() override
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0.0f;
        def.position.Set(spawnPosition.x + 0.5f, -spawnPosition.y - 0.5f);
        body = world->GetB2World().CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.4f);
        body->CreateFixture(&box, 1.0f);
    }
    void Update(float, const WorldView&, sf::Sprite*) override
    {
        ++frames;
        if (spawnsOnce)
        {
            spawnsOnce = false;
            child = world->GetEntities().Add<Dummy>(spawnPosition.x + 1.0f, spawnPosition.y, type);
        }
    }
    void Draw(sf::RenderTarget&, const WorldView&, sf::Sprite*) override {}

    int frames = 0;
    bool spawnsOnce = false;
    Dummy* child = nullptr;
};

size_t CountOfType(World& world, uint32_t type)
{
    size_t n = 0;
    for (const auto& e : world.GetEntities().Entities())
        n += e->type == type;
    return n;
}
} // namespace

TEST(WorldEntities, MobsGoWithTheChunkThatLeavesWhileBossesAndDropsStay)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    PlayerBody body; // outlives the world, which follows it
    World world{testsupport::Services()};
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    body.Place(world, DiskWorld::kStartX, 39.0f);
    WorldView view;
    world.Update(0.0f, view);
    ASSERT_TRUE(world.GetChunk(4, 1)->loaded);
    EntityList& entities = world.GetEntities();
    for (uint32_t type : {EntityType::Slime, EntityType::Crow, EntityType::CollectItem, EntityType::HadesBoss,
                          EntityType::Fenrir})
        entities.Add<Dummy>(4 * 32 + 10.0f, 36.0f, type);
    entities.Add<Dummy>(11 * 32 + 10.0f, 36.0f, uint32_t{EntityType::Slime}); // where the player goes

    body.MoveTo(11 * 32 + 4.5f, 39.0f);
    world.Update(0.0f, view);
    ASSERT_FALSE(world.GetChunk(4, 1)->loaded);
    world.Update(0.0f, view); // the list removes what was marked
    EXPECT_EQ(CountOfType(world, EntityType::Slime), 1u);
    EXPECT_EQ(CountOfType(world, EntityType::Crow), 0u);
    EXPECT_EQ(CountOfType(world, EntityType::CollectItem), 1u);
    EXPECT_EQ(CountOfType(world, EntityType::HadesBoss), 1u);
    EXPECT_EQ(CountOfType(world, EntityType::Fenrir), 1u);
}

TEST(WorldEntities, AnEntityAddedDuringTheUpdateRunsFromTheNextFrame)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    PlayerBody body; // outlives the world, which follows it
    World world{testsupport::Services()};
    ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
    body.Place(world, DiskWorld::kStartX, 39.0f);
    WorldView view;
    world.Update(0.0f, view);
    Dummy* parent =
        world.GetEntities().Add<Dummy>(DiskWorld::kStartX, 35.0f, uint32_t{EntityType::Slime}, true);
    // Enough entities after it that adding one moves the list's storage.
    for (int i = 0; i < 40; ++i)
        world.GetEntities().Add<Dummy>(90.0f + i % 20, 30.0f, uint32_t{EntityType::Crow});

    world.Update(1.0f / 60.0f, view);
    ASSERT_NE(parent->child, nullptr);
    EXPECT_EQ(world.GetEntities().Size(), 42u);
    EXPECT_EQ(parent->child->frames, 0);
    world.Update(1.0f / 60.0f, view);
    EXPECT_EQ(parent->frames, 2);
    EXPECT_EQ(parent->child->frames, 1);
    EXPECT_EQ(body.updates, 2 + 1); // the player runs every frame too
}

TEST(WorldEntities, TheWorldGoesWithEntitiesTouchingEachOtherAndTheGround)
{
    TempWorkDir dir(false);
    DiskWorld disk;
    {
        PlayerBody body; // outlives the world, which follows it
        World world{testsupport::Services()};
        ASSERT_TRUE(world.Init(&body, nullptr, DiskWorld::kName, 0, 0, 0));
        body.Place(world, DiskWorld::kStartX, 39.0f);
        WorldView view;
        world.Update(0.0f, view);
        // Entities piled on each other and on the player's ground colliders, contacts in progress.
        for (int i = 0; i < 10; ++i)
            world.GetEntities().Add<Dummy>(DiskWorld::kStartX, 39.0f - 0.3f * i, uint32_t{EntityType::Slime});
        for (int i = 0; i < 5; ++i)
            world.Update(1.0f / 60.0f, view);
        body.body = nullptr; // the player leaves first, as the sandbox takes it apart
    }
    SUCCEED();
}
