// The contact listener: which pairs of fixture tags do what, in either order, once the recorded
// contacts are resolved; the ground counts of the player and of each entity; and the entities that
// are gone by the time their contacts are resolved.
#include "DiskWorld.h"
#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "level/B2DContactListener.h"
#include "support/TestServices.h"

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

// A mob-like entity: a static body at its cell with one circle fixture tagged "Entity" that names
// the entity.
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
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = true;
        TagOf(FixtureTag::Entity).AttachTo(fixture);
        body->CreateFixture(&fixture);
    }
    void Update(float, const WorldView&, sf::Sprite*) override {}
    void Draw(sf::RenderTarget&, const WorldView&, sf::Sprite*) override {}

    b2Fixture* Fixture() const { return body->GetFixtureList(); }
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

    // A contact beginning or ending, resolved at once as after a step of its own.
    void Begin(b2Fixture* a, b2Fixture* b)
    {
        RecordBegin(a, b);
        listener.Resolve();
    }
    void End(b2Fixture* a, b2Fixture* b)
    {
        RecordEnd(a, b);
        listener.Resolve();
    }
    void RecordBegin(b2Fixture* a, b2Fixture* b)
    {
        TestContact c(a, b);
        listener.BeginContact(&c);
    }
    void RecordEnd(b2Fixture* a, b2Fixture* b)
    {
        TestContact c(a, b);
        listener.EndContact(&c);
    }

    Dummy* Mob(float cellX, float cellY)
    {
        return small.world.GetEntities().Add<Dummy>(cellX, cellY, uint32_t{EntityType::Slime});
    }

    RegistryScope registry;
    SmallWorld small;
    B2DContactListener listener;
};
} // namespace

TEST_F(Listening, ThePlayerStaysOnGroundUntilItsLastGroundContactEnds)
{
    b2Fixture* feet = Fixture(&FixtureTag::Player);
    b2Fixture* left = Fixture(&FixtureTag::Ground, -0.5f, -1.0f);
    b2Fixture* right = Fixture(&FixtureTag::Ground, 0.5f, -1.0f);
    Begin(feet, left);
    Begin(right, feet); // either order
    EXPECT_TRUE(listener.PlayerOnGround());
    EXPECT_EQ(listener.PlayerGroundContacts(), 2);
    End(feet, left);
    EXPECT_TRUE(listener.PlayerOnGround());
    End(right, feet);
    EXPECT_FALSE(listener.PlayerOnGround());
    End(feet, right); // one end too many
    EXPECT_EQ(listener.PlayerGroundContacts(), 0);
    Begin(feet, left);
    EXPECT_TRUE(listener.PlayerOnGround());
    EXPECT_EQ(listener.PlayerGroundContacts(), 1);
}

TEST_F(Listening, ContactsTakeEffectOnlyWhenResolvedAndInTheOrderTheyCame)
{
    b2Fixture* feet = Fixture(&FixtureTag::Player);
    b2Fixture* ground = Fixture(&FixtureTag::Ground, 0.0f, -1.0f);
    RecordBegin(feet, ground);
    EXPECT_FALSE(listener.PlayerOnGround()) << "nothing happens inside the step";
    EXPECT_EQ(listener.Pending(), 1u);
    RecordEnd(feet, ground);
    RecordBegin(ground, feet);
    listener.Resolve();
    EXPECT_EQ(listener.Pending(), 0u);
    EXPECT_EQ(listener.PlayerGroundContacts(), 1);

    // An end recorded before a beginning is no beginning undone.
    RecordEnd(feet, ground);
    RecordEnd(feet, ground);
    RecordBegin(feet, ground);
    listener.Resolve();
    EXPECT_EQ(listener.PlayerGroundContacts(), 1);
}

TEST_F(Listening, PairsMatchWholeTagsOnlyAndUntaggedFixturesDoNothing)
{
    b2Fixture* ground = Fixture(&FixtureTag::Ground);
    const FixtureTag notGround{"Grou"};
    const FixtureTag* noEffect[] = {&FixtureTag::PlayerPickup, &FixtureTag::PlayerPickupRange,
                                    &FixtureTag::CollectItem, &notGround, nullptr};
    for (const FixtureTag* tag : noEffect)
    {
        b2Fixture* other = Fixture(tag);
        Begin(other, ground);
        Begin(ground, other);
        EXPECT_FALSE(listener.PlayerOnGround()) << (tag ? tag->text : "no tag");
        EXPECT_EQ(listener.PlayerGroundContacts(), 0);
    }
    // A tag compares by its text, whichever object holds it.
    const FixtureTag samePlayer{"Player"};
    Begin(Fixture(&samePlayer), ground);
    EXPECT_TRUE(listener.PlayerOnGround());
}

TEST_F(Listening, EachMobCountsItsOwnGroundContacts)
{
    Dummy* slime = Mob(10.0f, 5.0f);
    Dummy* crow = Mob(10.5f, 5.0f); // close enough for any radius rule to mix the two up
    slime->onGround = crow->onGround = false;
    b2Fixture* ground = Fixture(&FixtureTag::Ground, 10.0f, -6.0f);
    b2Fixture* otherGround = Fixture(&FixtureTag::Ground, 11.0f, -6.0f);

    Begin(ground, slime->Fixture());
    EXPECT_TRUE(slime->onGround);
    EXPECT_FALSE(crow->onGround) << "only the mob whose fixture touches";
    Begin(crow->Fixture(), ground);
    Begin(crow->Fixture(), otherGround);
    EXPECT_TRUE(crow->onGround);
    EXPECT_EQ(crow->GroundContacts(), 2);

    End(slime->Fixture(), ground);
    EXPECT_FALSE(slime->onGround) << "its own last contact ended";
    EXPECT_TRUE(crow->onGround) << "the other one still stands";
    End(ground, crow->Fixture());
    EXPECT_TRUE(crow->onGround) << "one of its two contacts is left";
    End(crow->Fixture(), otherGround);
    EXPECT_FALSE(crow->onGround);
    End(crow->Fixture(), otherGround); // one end too many
    EXPECT_EQ(crow->GroundContacts(), 0);

    // An "Entity" fixture that names no entity has no one to put on the ground.
    Begin(Fixture(&FixtureTag::Entity, 10.0f, -5.0f), ground);
    EXPECT_FALSE(slime->onGround);
    EXPECT_FALSE(crow->onGround);
}

TEST_F(Listening, ThePlayerIsAskedToTeleportAndToTrackMeleeContacts)
{
    World& world = small.world;
    PlayerBody player;
    world.SetPlayer(&player);
    world.SetCreatorIslandCell({2000, 200});
    b2Fixture* body = Fixture(&FixtureTag::Player);
    Begin(Fixture(&FixtureTag::CreatorPortal), body);
    ASSERT_EQ(player.teleports.size(), 1u);
    EXPECT_EQ(player.teleports[0], std::make_pair(2000.0f, 198.0f));

    Dummy* mob = Mob(4.0f, 3.0f);
    Dummy* bystander = Mob(4.0f, 3.5f);
    b2Fixture* sword = Fixture(&FixtureTag::MeleeWeapon, 4.0f, -3.0f);
    Begin(sword, mob->Fixture());
    EXPECT_EQ(player.melee, std::vector<EntityId>{mob->Id()}) << "the touching mob, not its neighbours";
    Begin(bystander->Fixture(), sword);
    End(mob->Fixture(), sword);
    EXPECT_EQ(player.melee, std::vector<EntityId>{bystander->Id()});
}

TEST_F(Listening, AContactWithAnEntityThatDiedInTheSameStepIsIgnored)
{
    World& world = small.world;
    Inventory inventory{testsupport::Items()};
    world.SetInventory(&inventory);
    PlayerBody player;
    world.SetPlayer(&player);
    b2Fixture* ground = Fixture(&FixtureTag::Ground, 20.0f, -6.0f);
    b2Fixture* pickup = Fixture(&FixtureTag::PlayerPickup, 30.0f, -5.0f);
    b2Fixture* sword = Fixture(&FixtureTag::MeleeWeapon, 40.0f, -5.0f);

    Dummy* walker = Mob(20.0f, 5.0f);
    walker->onGround = false;
    Dummy* target = Mob(40.0f, 5.0f);
    CollectItem* drop =
        world.GetEntities().Add<CollectItem>(29.5f, 4.0f, testsupport::Items(), "Raw_Iron", 3);
    ASSERT_NE(drop, nullptr);
    b2Fixture* dropFixture = drop->body->GetFixtureList();
    while (dropFixture && !(*FixtureTag::Of(dropFixture) == FixtureTag::CollectItem))
        dropFixture = dropFixture->GetNext();
    ASSERT_NE(dropFixture, nullptr);

    RecordBegin(walker->Fixture(), ground);
    RecordBegin(pickup, dropFixture);
    RecordBegin(sword, target->Fixture());
    walker->alive = drop->alive = target->alive = false; // killed, picked up, gone with a chunk
    listener.Resolve();

    EXPECT_FALSE(walker->onGround);
    EXPECT_EQ(walker->GroundContacts(), 0);
    EXPECT_TRUE(world.Events().Empty()) << "no drop went into the inventory";
    EXPECT_EQ(drop->count, 3u);
    EXPECT_TRUE(player.melee.empty());
}

TEST_F(Listening, APickupGoesToTheWorldsInventoryAndIsAnnounced)
{
    World& world = small.world;
    b2Fixture* pickup = Fixture(&FixtureTag::PlayerPickup, 30.0f, -5.0f);
    CollectItem* drop =
        world.GetEntities().Add<CollectItem>(29.5f, 4.0f, testsupport::Items(), "Raw_Iron", 3);
    ASSERT_NE(drop, nullptr);
    // Lying next to it: goes with the same touch.
    CollectItem* neighbour =
        world.GetEntities().Add<CollectItem>(29.5f, 4.5f, testsupport::Items(), "Raw_Coal", 2);
    ASSERT_NE(neighbour, nullptr);
    b2Fixture* dropFixture = drop->body->GetFixtureList();
    while (!(*FixtureTag::Of(dropFixture) == FixtureTag::CollectItem))
        dropFixture = dropFixture->GetNext();

    // Without an inventory in the world nothing is picked up: no other inventory is looked for.
    Begin(dropFixture, pickup);
    EXPECT_TRUE(drop->alive);
    EXPECT_TRUE(world.Events().Empty());

    Inventory inventory{testsupport::Items()};
    world.SetInventory(&inventory);
    Begin(pickup, dropFixture);
    EXPECT_FALSE(drop->alive);
    EXPECT_FALSE(neighbour->alive);
    const std::vector<GameEvent> events = world.Events().Take();
    ASSERT_EQ(events.size(), 2u);
    const auto* first = std::get_if<events::ItemPickedUp>(&events[0]);
    const auto* second = std::get_if<events::ItemPickedUp>(&events[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->item, "Raw_Iron");
    EXPECT_EQ(first->count, 3);
    EXPECT_EQ(second->item, "Raw_Coal");
    EXPECT_EQ(second->count, 2);
    // And the items are in that inventory.
    const auto held = [&](const std::string& name)
    {
        int n = 0;
        for (const auto* group : {&inventory.hotbarSlots, &inventory.inventorySlots})
            for (const ItemStack& slot : *group)
                if (!slot.Empty() && slot.Name() == name) n += slot.count;
        return n;
    };
    EXPECT_EQ(held("Raw_Iron"), 3);
    EXPECT_EQ(held("Raw_Coal"), 2);
}

TEST_F(Listening, TheMeleeListSurvivesTheDeathOfItsEntity)
{
    // The world's own listener, through real steps: the blade overlaps the mob's fixture.
    World& world = small.world;
    PlayerBody player;
    world.SetPlayer(&player);
    Dummy* mob = Mob(4.0f, 3.0f);
    const EntityId id = mob->Id();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.0f;
    def.position.Set(4.0f, -3.0f);
    b2Body* blade = world.GetB2World().CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.8f, 0.1f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    FixtureTag::MeleeWeapon.AttachTo(fixture);
    blade->CreateFixture(&fixture);

    world.StepPhysics(1.0f / 60.0f);
    ASSERT_EQ(player.melee, std::vector<EntityId>{id});

    // Killed: the entry stays until the contact ends, and finds nothing.
    mob->alive = false;
    world.StepPhysics(1.0f / 60.0f);
    EXPECT_EQ(player.melee, std::vector<EntityId>{id});
    EXPECT_EQ(world.GetEntities().Find(id), nullptr);

    // Its body goes with it (as the entity list removes it): the contact ends and takes the entry.
    mob->DestroyBody();
    world.StepPhysics(1.0f / 60.0f);
    EXPECT_TRUE(player.melee.empty());
}
