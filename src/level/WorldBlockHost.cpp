// What the world does for its block hooks that reaches its entities, particles, physics and player
// (see BlockHost): the blocks themselves know none of these.
#include "level/World.h"

#include "entities/CollectItem.h"
#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "entities/FixtureTag.h"
#include "entities/LavaParticle.h"
#include "entities/MobSpawning.h"
#include "entities/ParticleEmitter.h"
#include "entities/WorldPlayer.h"
#include "items/ItemStack.h"

#include <box2d/box2d.h>

// Carries out what block hooks ask of the world by passing each request to the entity list, the
// particle emitter, the Box2D world or the player. Queries scan live state on each call and cache
// nothing. Calls that need the player first check that one exists: without it, actions skip the
// player and the position query returns nullopt.
bool World::HadesLives() const
{
    for (const auto& entity : entities->Entities())
        if (entity->IsAliveAs(EntityType::HadesBoss)) return true;
    return false;
}

void World::DropStack(sf::Vector2f point, const ItemStack& stack)
{
    // An empty stack leaves no item on the ground.
    if (stack.Empty()) return;
    entities->Add<CollectItem>(point.x, point.y, stack);
}

void World::SpawnMob(Mob mob, sf::Vector2f point)
{
    SpawnChunkMob(*entities, mob == Mob::Crow, point.x, point.y);
}

// Counts slimes and crows only, so other entities within the radius do not affect the result. A
// point at row 12 is searched at y = -12.
int World::CountMobsNear(sf::Vector2f point, float radius) const
{
    // Entities live in Box2D coordinates (y up): the cell's row is negated.
    int mobs = 0;
    for (const Entity* entity : entities->GetInRadius(b2Vec2(point.x, -point.y), radius))
        if (entity->type == EntityType::Slime || entity->type == EntityType::Crow) ++mobs;
    return mobs;
}

void World::EmitParticles(Particles kind, sf::Vector2f point, int count)
{
    switch (kind)
    {
    case Particles::LavaBubble:
        particles->Emit<LavaParticle>(point.x, point.y, count);
        break;
    }
}

// The position goes to Box2D as given: unlike CountMobsNear, nothing negates y here, so the caller
// passes y-up coordinates. The physics world owns the returned body, which stays valid until it is
// destroyed.
b2Body* World::MakeStaticBody(sf::Vector2f position, const b2Shape& shape, bool sensor, BodyKind kind)
{
    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    bodyDef.position.Set(position.x, position.y);
    bodyDef.angle = 0.0f;
    bodyDef.allowSleep = true;
    bodyDef.awake = true;
    bodyDef.enabled = true;
    bodyDef.gravityScale = 1.0f;
    b2Body* body = physics->CreateBody(&bodyDef);

    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.friction = 0.2f;
    fixtureDef.restitution = 0.0f;
    fixtureDef.restitutionThreshold = 1.0f;
    fixtureDef.density = 0.0f;
    // A sensor reports overlaps but does not push bodies apart.
    fixtureDef.isSensor = sensor;
    fixtureDef.filter.categoryBits = 0x0004;
    fixtureDef.filter.maskBits = 0xFFFF;
    fixtureDef.filter.groupIndex = 0;
    (kind == BodyKind::CreatorPortal ? FixtureTag::CreatorPortal : FixtureTag::Ground).AttachTo(fixtureDef);
    // Box2D clones the shape here, so the caller's shape need not outlive this call.
    body->CreateFixture(&fixtureDef);
    return body;
}

// Box2D must not be stepping at this point, so this cannot run from a contact callback. The body's
// fixtures go with it, and pointers to either become invalid.
void World::DestroyBody(b2Body* body)
{
    physics->DestroyBody(body);
}

void World::MoveRespawnPoint(sf::Vector2f point)
{
    SetRespawnPoint(point);
    if (player) player->SetRespawnPoint(point.x, point.y);
}

// The result keeps Box2D's y-up axis; negate y to get a row.
std::optional<sf::Vector2f> World::PlayerBodyPosition() const
{
    if (!player) return std::nullopt;
    const b2Body* body = player->GetBody();
    if (!body) return std::nullopt;
    return sf::Vector2f(body->GetPosition().x, body->GetPosition().y);
}

void World::GivePlayerExperience(int32_t points)
{
    if (player) player->GainExperience(points);
}
