// Where mobs come from: the summoning items and the spawner blocks.
#include "MobTestKit.h"
#include "support/TestServices.h"

#include "entities/MobSpawning.h"
#include "items/ItemInteract.h"
#include "items/ItemRegistry.h"
#include "player/ItemUse.h"
#include "stations/DataInteractables.h"
#include "stations/InteractableStore.h"
#include "world/blocks/BlockRegistry.h"

#include <gtest/gtest.h>

#include <map>

using mobtest::MobWorld;

namespace
{
class MobSpawningTest : public MobWorld
{
protected:
    std::map<uint32_t, int> LiveByType()
    {
        std::map<uint32_t, int> count;
        for (const auto& e : small.world.GetEntities().Entities())
            if (e->alive) ++count[e->type];
        return count;
    }
};

TEST_F(MobSpawningTest, EachSummonCallsUpOneMoreMobAtTheCellAndKeepsTheItem)
{
    struct Case
    {
        const char* item;
        uint32_t type;
    };
    const Case cases[] = {{"Summon_Slime", EntityType::Slime},
                          {"Summon_Crow", EntityType::Crow},
                          {"Summon_Fenrir", EntityType::Fenrir}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        const auto* summon = dynamic_cast<const ItemInteract*>(testsupport::Items().GetItem(c.item));
        ASSERT_NE(summon, nullptr);
        for (int i = 0; i < 5; ++i)
            UseItem(*summon, 12, 20, small.world);
        EXPECT_EQ(LiveByType()[c.type], 5);
        for (const auto& e : small.world.GetEntities().Entities())
            if (e->type == c.type)
            {
                EXPECT_FLOAT_EQ(e->body->GetPosition().x, 12.5f);
                EXPECT_FLOAT_EQ(e->body->GetPosition().y, -21.0f);
            }
    }
}

TEST_F(MobSpawningTest, ASpawnerCallsItsMobAboveItWhileFewerThanTenAreNear)
{
    InteractableStore& store = small.world.GetInteractables();
    store.AddSpawner(20, 25);
    store.FindAs<Spawner>(20, 25)->mobName = "Crow";
    Block& spawner = testsupport::Blocks().GetBlock(104);
    UpdatedCells updated;
    for (int i = 0; i < 12; ++i)
        spawner.Update(small.world, 20, 25, 0, updated);
    // The cap counts the mobs around the spawner's own cell: ten, then no more.
    EXPECT_EQ(LiveByType()[EntityType::Crow], 10);
    const auto& first = *small.world.GetEntities().Entities().front();
    EXPECT_FLOAT_EQ(first.spawnPosition.y, 24.0f);

    // Mobs far from it do not count.
    store.AddSpawner(200, 25);
    store.FindAs<Spawner>(200, 25)->mobName = "Slime";
    spawner.Update(small.world, 200, 25, 0, updated);
    EXPECT_EQ(LiveByType()[EntityType::Slime], 1);
}

TEST_F(MobSpawningTest, AStreamedChunkSpawnsAtMostThreeMobsNearItsCorner)
{
    // A floor at row 11 gives every even column of row 10 room for a mob.
    for (uint16_t x = 0; x < 32; ++x)
        small.Set(x, 11, 0, BlockId::Stone);
    Chunk& chunk = *small.world.GetChunk(0, 0);
    std::srand(1);
    for (int i = 0; i < 100; ++i)
        small.world.SpawnMobsInChunk(chunk);
    const auto live = LiveByType();
    EXPECT_EQ((live.count(EntityType::Slime) ? live.at(EntityType::Slime) : 0) +
                  (live.count(EntityType::Crow) ? live.at(EntityType::Crow) : 0),
              3);
    for (const auto& e : small.world.GetEntities().Entities())
        EXPECT_FLOAT_EQ(e->spawnPosition.y, 10.0f);
}

TEST_F(MobSpawningTest, NoMobStaysInSolidCells)
{
    // A stone floor at row 11, and a block of stone from row 20 to row 31 at columns 20-27.
    for (uint16_t x = 0; x < 32; ++x)
        small.Set(x, 11, 0, BlockId::Stone);
    for (uint16_t y = 20; y < 32; ++y)
        for (uint16_t x = 20; x < 28; ++x)
            small.Set(x, y, 0, BlockId::Stone);
    // Blocks that fill only part of their cell, in row 15 (a door in rows 14 and 15), air around.
    small.Set(2, 15, 0, BlockId::Stone_Brick_Slab, 0);    // bottom half
    small.Set(4, 15, 0, BlockId::Stone_Brick_Slab, 1);    // top half
    small.Set(7, 15, 0, BlockId::Stone_Brick_Stair, 0);   // rising to the right: the top-left is open
    small.Set(10, 15, 0, BlockId::Stone_Brick_Stair, 2);  // the top-right half
    small.Set(12, 15, 0, BlockId::Stone_Brick_Corner, 1); // the bottom-left quarter
    small.Set(15, 14, 0, BlockId::Door_Close, 0);         // a closed door, its panel on the left
    small.Set(15, 15, 0, BlockId::Door_Close, 1);

    struct Case
    {
        const char* what;
        bool crow;
        float x, y;      // the spawn point: the body goes to (x + 0.5, y + 1) in cells
        bool kept;       // still in the world
        float restingAt; // the body's row afterwards (Box2D y negated); 0: not checked
    };
    const Case cases[] = {
        {"a slime spawned on a floor rests on it", false, 4, 10, true, 10.5f},
        {"a crow spawned on a floor rests on it", true, 8, 10, true, 10.5f},
        {"a slime in a stone block near its top is lifted out", false, 24, 21, true, 19.5f},
        {"a crow deep in stone is removed", true, 22, 24, false, 0.0f},
        {"a slime over a bottom slab keeps its place in the slab's cell", false, 2, 14, true, 15.0f},
        {"a slime in a top slab is lifted out", false, 4, 14, true, 14.5f},
        {"a slime in the open half of a stair keeps its place", false, 6.7f, 14.2f, true, 15.2f},
        {"a slime in the filled half of a stair is lifted out", false, 10, 14, true, 14.5f},
        {"a slime beside a corner keeps its place", false, 12, 14, true, 15.0f},
        {"a slime beside a closed door's panel keeps its place", false, 15.1f, 14, true, 15.0f},
        {"a crow in a closed door's panel is lifted over the door", true, 14.7f, 14, true, 13.5f},
    };
    EntityList& entities = list;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SpawnChunkMob(entities, c.crow, c.x, c.y);
        ASSERT_FALSE(entities.Entities().empty());
        Mob& mob = static_cast<Mob&>(*entities.Entities().back());
        EXPECT_EQ(mob.alive, c.kept);
        if (!c.kept) continue;
        EXPECT_FALSE(mob.InSolidCells());
        EXPECT_FLOAT_EQ(-mob.body->GetPosition().y, c.restingAt);
    }

    // A mob that ends up in a wall later (its cell filled around it) goes back to where it last
    // stood free on its update.
    Mob& slime = static_cast<Mob&>(*entities.Entities().front());
    Run(0.02f);
    const b2Vec2 free = slime.body->GetPosition();
    small.Set(4, 10, 0, BlockId::Stone);
    small.Set(4, 9, 0, BlockId::Stone);
    ASSERT_TRUE(slime.InSolidCells());
    Run(0.02f);
    ASSERT_TRUE(slime.alive);
    EXPECT_FALSE(slime.InSolidCells());
    EXPECT_EQ(slime.body->GetPosition().y, free.y + 2.0f) << "lifted over the cells filled around it";
    small.Set(4, 9, 0, BlockId::Air);
    small.Set(4, 10, 0, BlockId::Air);

    // A leap passes through terrain while it rises; coming down inside it, the mob is back where
    // it took off, solid again.
    Run(0.5f);
    const b2Vec2 takeOff = slime.body->GetPosition();
    slime.SetSensor(true);
    slime.body->SetTransform(b2Vec2(23.5f, -25.5f), 0.0f); // deep in the stone block
    slime.body->SetLinearVelocity(b2Vec2(3.0f, 4.0f));
    Run(0.02f);
    EXPECT_TRUE(slime.InSolidCells()) << "still rising: left to pass";
    slime.body->SetLinearVelocity(b2Vec2(3.0f, -1.0f));
    const EntityId id = slime.Id();
    Run(0.02f);
    ASSERT_NE(entities.Find(id), nullptr) << "removed instead of brought back";
    EXPECT_FALSE(slime.InSolidCells());
    EXPECT_NEAR(slime.body->GetPosition().x, takeOff.x, 0.01f);
    EXPECT_FALSE(slime.body->GetFixtureList()->IsSensor());
}

TEST_F(MobSpawningTest, ASlimeWalksAndLeapsOverPartialBlocksToThePlayer)
{
    // The slime comes down on a floor of the block, six cells from the player, and must reach the
    // player over it as it does over stone: a floor whose cells it took for full would keep it
    // hovering where it spawned.
    struct Case
    {
        const char* what;
        uint16_t id;
        uint8_t data;
    };
    const Case cases[] = {
        {"stone", BlockId::Stone, 0},
        {"bottom slabs", BlockId::Stone_Brick_Slab, 0},
        {"stairs rising towards the player", BlockId::Stone_Brick_Stair, 0},
        {"bottom corners", BlockId::Stone_Brick_Corner, 1},
    };
    EntityList& entities = small.world.GetEntities();
    const float dt = 1.0f / 60.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (uint16_t x = 0; x < 32; ++x)
        {
            small.Set(x, 12, 0, BlockId::Stone);
            small.Set(x, 11, 0, c.id, c.data);
        }
        player.hits.clear();
        player.MoveTo(b2Vec2(14.5f, -10.5f));
        SummonSlime(small.world, 8, 10);
        Mob& slime = static_cast<Mob&>(*entities.Entities().back());
        float t = 0.0f;
        for (; t < 5.0f && player.hits.empty(); t += dt)
        {
            entities.Update(dt, view);
            small.world.StepPhysics(dt);
        }
        EXPECT_FALSE(player.hits.empty())
            << "still at " << slime.body->GetPosition().x << ", " << -slime.body->GetPosition().y;
        slime.alive = false;
        entities.Update(dt, view);
    }
}

TEST_F(MobSpawningTest, AWorldClosingWithMobsReleasesThemBeforeItsPhysics)
{
    auto world = std::make_unique<World>(testsupport::Services());
    world->SetSize(256);
    world->MakeRegions();
    for (int i = 0; i < 10; ++i)
    {
        SummonSlime(*world, 5 + i, 20);
        SummonCrow(*world, 5 + i, 10);
        SummonFenrir(*world, 5 + i, 15);
    }
    EXPECT_EQ(world->GetB2World().GetBodyCount(), 30);
    world.reset(); // the sanitizer build catches a body or a mob outliving its world
}

TEST_F(MobSpawningTest, ASpawnerWithoutAKnownMobOrARecordSpawnsNothing)
{
    InteractableStore& store = small.world.GetInteractables();
    store.AddSpawner(20, 25); // empty name
    store.AddSpawner(22, 25);
    store.FindAs<Spawner>(22, 25)->mobName = "Dragon";
    Block& spawner = testsupport::Blocks().GetBlock(104);
    UpdatedCells updated;
    for (int x : {20, 22, 24})
        spawner.Update(small.world, static_cast<uint16_t>(x), 25, 0, updated);
    EXPECT_EQ(small.world.GetEntities().Size(), 0u);
}
} // namespace
