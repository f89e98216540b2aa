#include "level/B2DContactListener.h"

#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "entities/FireSpell.h"
#include "entities/WorldPlayer.h"
#include "events/GameEvents.h"
#include "items/Inventory.h"
#include "level/World.h"

#include <box2d/box2d.h>

#include <optional>
#include <utility>

namespace
{
// The two sides of a recorded contact when their tags are x and y, in either order: `x` is the
// side tagged x.
struct Side
{
    const FixtureTag& tag;
    b2Vec2 position; // of the fixture's body when the contact was reported
};
struct Sides
{
    Side x;
    Side y;
};

template <class R> std::optional<Sides> Match(const R& record, const FixtureTag& x, const FixtureTag& y)
{
    if (record.a == x && record.b == y)
        return Sides{{record.a, record.positionA}, {record.b, record.positionB}};
    if (record.a == y && record.b == x)
        return Sides{{record.b, record.positionB}, {record.a, record.positionA}};
    return std::nullopt;
}

// Every live entity of a type within r of a point, made into a T. Nearby drops are all offered,
// not only the touching one: two drops lying side by side go with one touch.
template <class T> void ForEachOfType(World& world, b2Vec2 near, float r, uint32_t type, auto&& action)
{
    for (Entity* entity : world.GetEntities().GetInRadius(near, r))
        if (entity->type == type)
            if (T* typed = dynamic_cast<T*>(entity)) action(*typed);
}

// A fire ball that touched ground or a creature bursts in its own next update.
void SetFireBallHit(World& world, const FixtureTag& ball)
{
    if (auto* spell = dynamic_cast<FireSpell*>(world.GetEntities().Find(ball.owner))) spell->exploding = true;
}
} // namespace

B2DContactListener::B2DContactListener(World* world) : world(world) {}

void B2DContactListener::BeginContact(b2Contact* contact)
{
    Note(contact, true);
}

void B2DContactListener::EndContact(b2Contact* contact)
{
    Note(contact, false);
}

void B2DContactListener::Note(b2Contact* contact, bool begin)
{
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    const FixtureTag* tagA = FixtureTag::Of(fixtureA);
    const FixtureTag* tagB = FixtureTag::Of(fixtureB);
    if (!tagA || !tagB) return;
    // Nothing of the contact or its fixtures is kept: their bodies may be gone by the time the
    // record is resolved.
    ContactRecord record;
    record.begin = begin;
    record.a = *tagA;
    record.b = *tagB;
    record.positionA = fixtureA->GetBody()->GetPosition();
    record.positionB = fixtureB->GetBody()->GetPosition();
    if (begin)
    {
        b2WorldManifold manifold{};
        contact->GetWorldManifold(&manifold); // points from fixture A to fixture B
        record.normal = manifold.normal;
    }
    records.push_back(record);
}

void B2DContactListener::Resolve()
{
    // The effects create and destroy no bodies, so resolving records nothing new; the batch is
    // still taken whole, so that anything recorded meanwhile waits for the next call.
    std::vector<ContactRecord> batch;
    batch.swap(records);
    for (const ContactRecord& record : batch)
    {
        if (record.begin)
            ResolveBegin(record);
        else
            ResolveEnd(record);
    }
    batch.clear();
    if (records.empty()) records.swap(batch); // keeps the room for the next frame
}

bool B2DContactListener::OwnersAlive(const ContactRecord& record) const
{
    for (const FixtureTag* tag : {&record.a, &record.b})
        if (tag->owner.Valid() && !world->GetEntities().Find(tag->owner)) return false;
    return true;
}

void B2DContactListener::ResolveBegin(const ContactRecord& record)
{
    // An entity that died since (picked up, killed, gone with its chunk) takes part in nothing.
    if (!OwnersAlive(record)) return;
    WorldPlayer* player = world->GetPlayer();
    EntityList& entities = world->GetEntities();

    if (Match(record, FixtureTag::Player, FixtureTag::Ground))
    {
        ++playerGroundContacts;
        groundNormal = record.normal;
    }
    else if (Match(record, FixtureTag::Player, FixtureTag::CreatorPortal))
    {
        if (player)
        {
            const sf::Vector2i arena = world->Settings().creatorIslandCell;
            player->RequestTeleport(static_cast<float>(arena.x), static_cast<float>(arena.y) - 2.0f);
        }
    }
    else if (auto s = Match(record, FixtureTag::FireBall, FixtureTag::Ground))
    {
        SetFireBallHit(*world, s->x.tag);
    }
    else if (auto s = Match(record, FixtureTag::FireBall, FixtureTag::Entity))
    {
        SetFireBallHit(*world, s->x.tag);
    }
    else if (auto s = Match(record, FixtureTag::Laser, FixtureTag::Entity))
    {
        // The laser deals its damage in its own update.
        if (player && entities.Find(s->y.tag.owner)) player->LaserTouched(s->y.tag.owner, s->y.position);
    }
    else if (auto s = Match(record, FixtureTag::PlayerPickup, FixtureTag::CollectItem))
    {
        // A drop the inventory has no room for stays on the ground with its whole count.
        Inventory* inventory = world->GetInventory();
        if (!inventory) return;
        ForEachOfType<CollectItem>(*world, s->y.position, 1.0f, EntityType::CollectItem,
                                   [this, inventory](CollectItem& drop)
                                   {
                                       const auto count = static_cast<int32_t>(drop.count);
                                       if (!inventory->AddStack(drop.Stack())) return;
                                       drop.alive = false;
                                       world->Events().Emit(events::ItemPickedUp{drop.itemName, count});
                                   });
    }
    else if (auto s = Match(record, FixtureTag::PlayerPickupRange, FixtureTag::CollectItem))
    {
        ForEachOfType<CollectItem>(*world, s->y.position, 1.0f, EntityType::CollectItem,
                                   [](CollectItem& drop) { drop.attracted = true; });
    }
    else if (Match(record, FixtureTag::CollectItemMerge, FixtureTag::CollectItemMerge))
    {
        ForEachOfType<CollectItem>(*world, record.positionA, 3.0f, EntityType::CollectItem,
                                   [](CollectItem& drop) { drop.merging = true; });
    }
    else if (auto s = Match(record, FixtureTag::Entity, FixtureTag::Ground))
    {
        if (Entity* entity = entities.Find(s->x.tag.owner)) entity->BeginGroundContact();
    }
    else if (auto s = Match(record, FixtureTag::Entity, FixtureTag::MeleeWeapon))
    {
        if (player && entities.Find(s->x.tag.owner)) player->AddMeleeContact(s->x.tag.owner);
    }
}

void B2DContactListener::ResolveEnd(const ContactRecord& record)
{
    if (Match(record, FixtureTag::Player, FixtureTag::Ground))
    {
        playerGroundContacts = std::max(0, playerGroundContacts - 1);
    }
    else if (auto s = Match(record, FixtureTag::Entity, FixtureTag::MeleeWeapon))
    {
        // Also for an entity that has died: its entries must not outlive the contact.
        if (WorldPlayer* player = world->GetPlayer()) player->RemoveMeleeContacts(s->x.tag.owner);
    }
    else if (!OwnersAlive(record))
    {
        // The rest is about entities that are still there.
    }
    else if (auto s = Match(record, FixtureTag::PlayerPickupRange, FixtureTag::CollectItem))
    {
        ForEachOfType<CollectItem>(*world, s->y.position, 1.0f, EntityType::CollectItem,
                                   [](CollectItem& drop) { drop.attracted = false; });
    }
    else if (auto s = Match(record, FixtureTag::Entity, FixtureTag::Ground))
    {
        if (Entity* entity = world->GetEntities().Find(s->x.tag.owner)) entity->EndGroundContact();
    }
}
