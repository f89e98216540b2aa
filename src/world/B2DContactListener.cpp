/*
 * Turns Box2D contacts into game state: ground flags, pickups, teleports and melee contacts. Each
 * callback reads the tags of both fixtures, and the first matching pair of tags decides what the
 * contact does. BeginContact sets flags and raises counters; EndContact has branches for ground,
 * attraction and melee only. Box2D calls BeginContact during its step, while the physics world is
 * locked, so the handlers must not create or destroy bodies; a collected drop is just marked as no
 * longer alive.
 */
#include "world/B2DContactListener.h"

#include "entities/CollectItem.h"
#include "entities/EntityList.h"
#include "items/Inventory.h"
#include "world/FixtureTag.h"
#include "world/SandboxAccess.h"
#include "world/World.h"
#include "world/WorldPlayer.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace
{
// The contact's two fixtures when their tags are x and y, in either order: `fx` carries x.
struct Pair
{
    b2Fixture* a;
    b2Fixture* b;
    const FixtureTag* tagA;
    const FixtureTag* tagB;

    // The outputs are written only on a match. When x and y are the same tag the first test
    // decides, and fx is fixture A.
    bool Is(const FixtureTag& x, const FixtureTag& y, b2Fixture*& fx, b2Fixture*& fy) const
    {
        if (*tagA == x && *tagB == y)
        {
            fx = a;
            fy = b;
            return true;
        }
        if (*tagA == y && *tagB == x)
        {
            fx = b;
            fy = a;
            return true;
        }
        return false;
    }
};

b2Vec2 PositionOf(const b2Fixture* fixture)
{
    return fixture->GetBody()->GetPosition();
}

// Every live entity of a type within r of the fixture's body, made into a T.
template <class T>
void ForEachOfType(World& world, const b2Fixture* near, float r, uint32_t type, auto&& action)
{
    // The radius search is not limited to one kind of entity: the type test filters the result,
    // and the cast drops an entity whose class is not T.
    for (Entity* entity : world.GetEntities().GetInRadius(PositionOf(near), r))
        if (entity->type == type)
            if (T* typed = dynamic_cast<T*>(entity)) action(*typed);
}

// The fire spell is not part of the game yet; once it is, every live FireSpell (type 6) within
// radius 1 of the fire ball's body gets its `exploding` flag set here.
void SetFireBallsHit(World&, const b2Fixture*)
{
}
} // namespace

// The world is used without a null check and has to outlive the listener.
B2DContactListener::B2DContactListener(World* world) : world(world) {}

Inventory* B2DContactListener::PickupInventory() const
{
    // The world's own inventory comes first and the sandbox's is the fallback; null means nothing
    // can be picked up.
    if (Inventory* inventory = world->GetInventory()) return inventory;
    if (auto sandbox = CurrentSandbox()) return sandbox->GetInventory();
    return nullptr;
}

void B2DContactListener::BeginContact(b2Contact* contact)
{
    const FixtureTag* tagA = FixtureTag::Of(contact->GetFixtureA());
    const FixtureTag* tagB = FixtureTag::Of(contact->GetFixtureB());
    if (!tagA || !tagB) return;
    const Pair pair{contact->GetFixtureA(), contact->GetFixtureB(), tagA, tagB};
    b2Fixture* x = nullptr;
    b2Fixture* y = nullptr;
    WorldPlayer* player = world->GetPlayer();

    if (pair.Is(FixtureTag::Player, FixtureTag::Ground, x, y))
    {
        // Counts touching ground fixtures: standing across two gives 2, and leaving one of them
        // keeps the player on the ground at 1.
        ++playerGroundContacts;
        world->playerOnGround = 1;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold); // points from fixture A to fixture B
        world->groundNormal = {manifold.normal.x, manifold.normal.y};
    }
    else if (pair.Is(FixtureTag::Player, FixtureTag::CreatorPortal, x, y))
    {
        if (player)
        {
            const sf::Vector2i arena = world->settings.creatorIslandCell;
            // Aims at a y smaller by 2: cell (100, 50) asks for (100, 48).
            player->RequestTeleport(static_cast<float>(arena.x), static_cast<float>(arena.y) - 2.0f);
        }
    }
    else if (pair.Is(FixtureTag::FireBall, FixtureTag::Ground, x, y) ||
             pair.Is(FixtureTag::FireBall, FixtureTag::Entity, x, y))
    {
        SetFireBallsHit(*world, x);
    }
    else if (pair.Is(FixtureTag::Laser, FixtureTag::Entity, x, y))
    {
        // The laser deals its damage in its own update.
    }
    else if (pair.Is(FixtureTag::PlayerPickup, FixtureTag::CollectItem, x, y))
    {
        // Every drop lying there is offered, not only the touching one; a drop the inventory has no
        // room for stays on the ground with its whole count.
        Inventory* inventory = PickupInventory();
        if (!inventory) return;
        ForEachOfType<CollectItem>(*world, y, 1.0f, EntityType::CollectItem,
                                   [inventory](CollectItem& drop)
                                   {
                                       if (inventory->AddItem(drop.itemName, static_cast<int>(drop.count)))
                                           drop.alive = false;
                                   });
    }
    else if (pair.Is(FixtureTag::PlayerPickupRange, FixtureTag::CollectItem, x, y))
    {
        // The search is by position, so drops lying beside the touching one are attracted as well.
        ForEachOfType<CollectItem>(*world, y, 1.0f, EntityType::CollectItem,
                                   [](CollectItem& drop) { drop.attracted = true; });
    }
    else if (pair.Is(FixtureTag::CollectItemMerge, FixtureTag::CollectItemMerge, x, y))
    {
        // Both tags are the same, so either fixture could serve as the centre; the radius of 3
        // takes in the drops around it.
        ForEachOfType<CollectItem>(*world, pair.a, 3.0f, EntityType::CollectItem,
                                   [](CollectItem& drop) { drop.merging = true; });
    }
    else if (pair.Is(FixtureTag::Entity, FixtureTag::Ground, x, y))
    {
        ++entityGroundContacts;
        // The entity is looked up by its body's position, so neighbours within 1 get the flag with
        // it.
        for (Entity* entity : world->GetEntities().GetInRadius(PositionOf(x), 1.0f))
            entity->onGround = true;
    }
    else if (pair.Is(FixtureTag::Entity, FixtureTag::MeleeWeapon, x, y))
    {
        if (!player) return;
        // The head of the list is the fixture added last, which need not be x. Its shape radius is
        // then cut to a whole number: 1.8 searches within 1.
        const b2Fixture* first = x->GetBody()->GetFixtureList();
        const float r = std::trunc(first ? first->GetShape()->m_radius : 0.0f);
        for (Entity* entity : world->GetEntities().GetInRadius(PositionOf(x), r))
            player->AddMeleeContact(entity);
    }
}

void B2DContactListener::EndContact(b2Contact* contact)
{
    const FixtureTag* tagA = FixtureTag::Of(contact->GetFixtureA());
    const FixtureTag* tagB = FixtureTag::Of(contact->GetFixtureB());
    if (!tagA || !tagB) return;
    const Pair pair{contact->GetFixtureA(), contact->GetFixtureB(), tagA, tagB};
    b2Fixture* x = nullptr;
    b2Fixture* y = nullptr;

    if (pair.Is(FixtureTag::Player, FixtureTag::Ground, x, y))
    {
        // Held at 0 so that an unmatched end cannot leave -1: two new contacts would then count as
        // 1, and the end of the first would clear the flag while the second still touches.
        playerGroundContacts = std::max(0, playerGroundContacts - 1);
        if (playerGroundContacts == 0) world->playerOnGround = 0;
    }
    else if (pair.Is(FixtureTag::PlayerPickupRange, FixtureTag::CollectItem, x, y))
    {
        ForEachOfType<CollectItem>(*world, y, 1.0f, EntityType::CollectItem,
                                   [](CollectItem& drop) { drop.attracted = false; });
    }
    else if (pair.Is(FixtureTag::Entity, FixtureTag::Ground, x, y))
    {
        entityGroundContacts = std::max(0, entityGroundContacts - 1);
        if (entityGroundContacts == 0)
            for (Entity* entity : world->GetEntities().GetInRadius(PositionOf(x), 1.0f))
                entity->onGround = false;
    }
    else if (pair.Is(FixtureTag::Entity, FixtureTag::MeleeWeapon, x, y))
    {
        // The entities are looked up by position here too, within a fixed radius of 1.
        if (WorldPlayer* player = world->GetPlayer())
            for (Entity* entity : world->GetEntities().GetInRadius(PositionOf(x), 1.0f))
                player->RemoveMeleeContacts(entity);
    }
}
