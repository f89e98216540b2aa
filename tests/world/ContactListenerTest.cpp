// The contact listener: which pairs of fixture tags do what, in either order, and the counters
// that keep the player and the mobs on the ground.
#include "DiskWorld.h"
#include "entities/EntityList.h"
#include "world/B2DContactListener.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

using worldtest::PlayerBody;
using worldtest::RegistryScope;
using worldtest::SmallWorld;

namespace
{
// A contact between two fixtures, as Box2D hands one to the listener.
class TestContact : public b2Contact
{
public:
    TestContact(b2Fixture* a, b2Fixture* b) : b2Contact(a, 0, b, 0) {}
    void Evaluate(b2Manifold*, const b2Transform&, const b2Transform&) override {}
};

// A mob-like entity with a body at its cell, so that neighbourhood queries find it.
class Dummy : public Entity
{
public:
    Dummy(sf::Vector2f position, uint32_t entityType) : Entity(position) { type = entityType; }
    void Init() override
    {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(spawnPosition.x, -spawnPosition.y);
        body = world->GetB2World().CreateBody(&def);
    }
    void Update(float, const WorldView&, sf::Sprite*) override {}
    void Draw(sf::RenderTarget&, const WorldView&, sf::Sprite*) override {}
};

class Listening : public ::testing::Test
{
protected:
    Listening() : listener(&small.world) {}

    // A fixture tagged `tag` (null: no tag) on a new static body at (x, y) in Box2D units.
    b2Fixture* Fixture(const FixtureTag* tag, float x = 0.0f, float y = 0.0f, float radius = 0.5f)
    {
        b2BodyDef def;
        def.position.Set(x, y);
        b2Body* body = small.world.GetB2World().CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fd;
        fd.shape = &circle;
        if (tag) tag->AttachTo(fd);
        return body->CreateFixture(&fd);
    }

    void Begin(b2Fixture* a, b2Fixture* b)
    {
        TestContact c(a, b);
        listener.BeginContact(&c);
    }
    void End(b2Fixture* a, b2Fixture* b)
    {
        TestContact c(a, b);
        listener.EndContact(&c);
    }

    RegistryScope registry;
    SmallWorld small;
    B2DContactListener listener;
};
} // namespace

TEST_F(Listening, ThePlayerStaysOnGroundUntilItsLastGroundContactEnds)
{
    World& world = small.world;
    b2Fixture* feet = Fixture(&FixtureTag::Player);
    b2Fixture* left = Fixture(&FixtureTag::Ground, -0.5f, -1.0f);
    b2Fixture* right = Fixture(&FixtureTag::Ground, 0.5f, -1.0f);
    Begin(feet, left);
    Begin(right, feet); // either order
    EXPECT_EQ(world.playerOnGround, 1);
    EXPECT_EQ(listener.PlayerGroundContacts(), 2);
    End(feet, left);
    EXPECT_EQ(world.playerOnGround, 1);
    End(right, feet);
    EXPECT_EQ(world.playerOnGround, 0);
    End(feet, right); // one end too many
    EXPECT_EQ(listener.PlayerGroundContacts(), 0);
    Begin(feet, left);
    EXPECT_EQ(world.playerOnGround, 1);
    EXPECT_EQ(listener.PlayerGroundContacts(), 1);
}

TEST_F(Listening, PairsMatchWholeTagsOnlyAndUntaggedFixturesDoNothing)
{
    World& world = small.world;
    b2Fixture* ground = Fixture(&FixtureTag::Ground);
    const FixtureTag notGround{"Grou"};
    const FixtureTag* noEffect[] = {&FixtureTag::PlayerPickup, &FixtureTag::PlayerPickupRange,
                                    &FixtureTag::CollectItem, &notGround, nullptr};
    for (const FixtureTag* tag : noEffect)
    {
        b2Fixture* other = Fixture(tag);
        Begin(other, ground);
        Begin(ground, other);
        EXPECT_EQ(world.playerOnGround, 0) << (tag ? tag->text : "no tag");
        EXPECT_EQ(listener.PlayerGroundContacts(), 0);
        EXPECT_EQ(listener.EntityGroundContacts(), 0);
    }
    // A tag compares by its text, whichever object holds it.
    const FixtureTag samePlayer{"Player"};
    Begin(Fixture(&samePlayer), ground);
    EXPECT_EQ(world.playerOnGround, 1);
}

TEST_F(Listening, MobsOnGroundShareOneCounter)
{
    World& world = small.world;
    Dummy* slime = world.GetEntities().Add<Dummy>(10.0f, 5.0f, uint32_t{EntityType::Slime});
    Dummy* crow = world.GetEntities().Add<Dummy>(20.0f, 5.0f, uint32_t{EntityType::Crow});
    slime->onGround = crow->onGround = false;
    b2Fixture* slimeFeet = Fixture(&FixtureTag::Entity, 10.0f, -5.0f);
    b2Fixture* crowFeet = Fixture(&FixtureTag::Entity, 20.0f, -5.0f);
    b2Fixture* ground = Fixture(&FixtureTag::Ground, 10.0f, -6.0f);
    Begin(ground, slimeFeet);
    EXPECT_TRUE(slime->onGround);
    EXPECT_FALSE(crow->onGround); // too far from the touching body
    Begin(crowFeet, ground);
    EXPECT_TRUE(crow->onGround);
    End(slimeFeet, ground);
    EXPECT_TRUE(slime->onGround); // the shared count is still 1
    End(crowFeet, ground);
    EXPECT_FALSE(crow->onGround);
    EXPECT_EQ(listener.EntityGroundContacts(), 0);
}

TEST_F(Listening, ThePlayerIsAskedToTeleportAndToTrackMeleeContacts)
{
    World& world = small.world;
    PlayerBody player;
    world.SetPlayer(&player);
    world.settings.creatorIslandCell = {2000, 200};
    b2Fixture* body = Fixture(&FixtureTag::Player);
    Begin(Fixture(&FixtureTag::CreatorPortal), body);
    ASSERT_EQ(player.teleports.size(), 1u);
    EXPECT_EQ(player.teleports[0], std::make_pair(2000.0f, 198.0f));

    Dummy* mob = world.GetEntities().Add<Dummy>(4.0f, 3.0f, uint32_t{EntityType::Slime});
    // The mob's first fixture has radius 1.5: entities within 1 of it count.
    b2CircleShape reach;
    reach.m_radius = 1.5f;
    b2FixtureDef hit;
    hit.shape = &reach;
    FixtureTag::Entity.AttachTo(hit);
    b2Fixture* hitBox = mob->body->CreateFixture(&hit);
    b2Fixture* sword = Fixture(&FixtureTag::MeleeWeapon, 4.0f, -3.0f);
    Begin(sword, hitBox);
    EXPECT_EQ(player.melee, std::vector<Entity*>{mob});
    End(hitBox, sword);
    EXPECT_TRUE(player.melee.empty());
}
