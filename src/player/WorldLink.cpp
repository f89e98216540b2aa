#include "player/WorldLink.h"

#include "entities/BreakParticle.h"
#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "world/World.h"

#include <box2d/box2d.h>

namespace worldlink
{
bool CreatorAlive(World& world)
{
    for (const auto& entity : world.GetEntities().Entities())
        if (entity->IsAliveAs(EntityType::Creator)) return true;
    return false;
}

// The Creator boss is not in the game yet: there is nobody to call.
void SpawnCreator(World&, float, float) {}

// The dust kicked up by running and landing, and the puff of an air jump, have no particles of
// their own yet: nothing is shown.
void EmitRunParticles(World&, int, sf::Vector2f, const std::string&, int) {}
void EmitJumpParticles(World&, int, sf::Vector2f) {}
// Fire and poison have no particles of their own yet either.
void EmitBurnParticles(World&, int, sf::Vector2f) {}
void EmitPoisonParticles(World&, int, sf::Vector2f) {}

void EmitBreakParticles(World& world, sf::Vector2f point, const std::string& texturePath)
{
    world.GetParticles().Emit<BreakParticle>(point.x, point.y, BreakParticle::kCount, texturePath);
}

bool EntityContains(World& world, sf::Vector2f windowPoint)
{
    for (const auto& entity : world.GetEntities().Entities())
        if (entity->alive && entity->Contains(windowPoint)) return true;
    return false;
}

bool EntityBodyInCell(World& world, int x, int y)
{
    for (const auto& entity : world.GetEntities().Entities())
    {
        if (!entity->alive || !entity->body) continue;
        const b2Vec2 p = entity->body->GetPosition();
        if (static_cast<int>(p.x) == x && static_cast<int>(-p.y) == y) return true;
    }
    return false;
}

Inventory* PlayerInventory(World& world)
{
    return world.GetInventory();
}
} // namespace worldlink
