/*
 * Free functions that pass requests from player code on to a World's entity list, particle emitter
 * and inventory. They keep no state, so each call reflects the world as it is at that moment. The
 * entity questions walk the list from the start and stop at the first match.
 */
#include "player/WorldLink.h"

#include "entities/AuraParticles.h"
#include "entities/BossSummons.h"
#include "entities/BreakParticle.h"
#include "entities/DustParticles.h"
#include "entities/EffectParticles.h"
#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "level/World.h"

#include <box2d/box2d.h>

namespace worldlink
{
bool CreatorAlive(World& world)
{
    for (const auto& entity : world.GetEntities().Entities())
        if (entity->IsAliveAs(EntityType::Creator)) return true;
    return false;
}

void SpawnCreator(World& world, float x, float y)
{
    SummonCreator(world, x, y);
}

void EmitRunParticles(World& world, int count, sf::Vector2f point, const std::string& texturePath,
                      int direction)
{
    world.GetParticles().Emit<RunParticle>(point.x, point.y, count, texturePath, direction);
}

void EmitJumpParticles(World& world, int count, sf::Vector2f point)
{
    world.GetParticles().Emit<JumpParticle>(point.x, point.y, count);
}

void EmitBreakParticles(World& world, sf::Vector2f point, const std::string& texturePath)
{
    world.GetParticles().Emit<BreakParticle>(point.x, point.y, BreakParticle::kCount, texturePath);
}

void EmitGravityParticles(World& world, sf::Vector2f point)
{
    // The count is fixed here, unlike the burn and poison emitters, whose callers choose it.
    world.GetParticles().Emit<GravityParticle>(point.x, point.y, 40);
}

void EmitPowerUpParticles(World& world, sf::Vector2f point)
{
    world.GetParticles().Emit<PowerUpParticle>(point.x, point.y, 40);
}

void EmitBurnParticles(World& world, int count, sf::Vector2f point)
{
    world.GetParticles().Emit<BurnParticle>(point.x, point.y, count);
}

void EmitPoisonParticles(World& world, int count, sf::Vector2f point)
{
    world.GetParticles().Emit<PoisonParticle>(point.x, point.y, count);
}

bool EntityContains(World& world, sf::Vector2f windowPoint)
{
    // Dead entities can still be in the list, so alive is tested before the entity is asked about
    // the point.
    for (const auto& entity : world.GetEntities().Entities())
        if (entity->alive && entity->Contains(windowPoint)) return true;
    return false;
}

// An entity counts for one cell only, the one holding its body's position, however far its shape
// reaches into the neighbours.
bool EntityBodyInCell(World& world, int x, int y)
{
    for (const auto& entity : world.GetEntities().Entities())
    {
        // An entity without a body has no position to compare and is passed over.
        if (!entity->alive || !entity->body) continue;
        const b2Vec2 p = entity->body->GetPosition();
        // Box2D's y grows upward and the cells' y downward, hence the minus sign: a body at (12.7,
        // -30.2) is in cell (12, 30).
        if (static_cast<int>(p.x) == x && static_cast<int>(-p.y) == y) return true;
    }
    return false;
}

Inventory* PlayerInventory(World& world)
{
    return world.GetInventory();
}
} // namespace worldlink
