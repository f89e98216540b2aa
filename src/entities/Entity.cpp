/*
 * Common base behaviour of entities: the life of the physics body, the tags its fixtures point to,
 * the count of ground contacts, and damage.
 */
#include "entities/Entity.h"

#include "entities/EntityHost.h"
#include "entities/FixtureTag.h"

#include <box2d/box2d.h>

#include <algorithm>

Entity::Entity(sf::Vector2f spawnPosition) : spawnPosition(spawnPosition) {}

Entity::~Entity()
{
    DestroyBody();
}

sf::Sprite Entity::LoadSprite()
{
    return sf::Sprite();
}

bool Entity::Contains(sf::Vector2f)
{
    return false;
}

void Entity::DestroyBody()
{
    // The destructor comes here too, so the world must still exist then. Clearing the pointer
    // makes a second call harmless.
    if (body && world) world->GetB2World().DestroyBody(body);
    body = nullptr;
}

void Entity::ChunkNotLoaded()
{
    if (body) body->SetEnabled(false);
}

const FixtureTag& Entity::TagOf(const FixtureTag& kind)
{
    for (const auto& tag : ownTags)
        if (*tag == kind) return *tag;
    // Held by pointer: fixtures keep the address, so a tag never moves once made.
    ownTags.push_back(std::make_unique<const FixtureTag>(kind.OwnedBy(id)));
    return *ownTags.back();
}

void Entity::BeginGroundContact()
{
    // Only the step from no contacts to one is a landing; standing on two fixtures calls Touchdown
    // once.
    const bool touchdown = groundContacts == 0;
    ++groundContacts;
    onGround = true;
    if (touchdown) Touchdown();
}

void Entity::EndGroundContact()
{
    // Held at zero, so a surplus end of contact cannot spoil the next landing.
    groundContacts = std::max(0, groundContacts - 1);
    if (groundContacts == 0) onGround = false;
}

void Entity::TakeHit(float damage)
{
    health = std::max(0.0f, health - damage);
    hurtFlash = 0.1f;
}
