// The environment and status effects every mob shares.
#include "entities/Entity.h"

#include "entities/EffectParticles.h"
#include "entities/EntityHost.h"
#include "entities/ParticleEmitter.h"
#include "world/Chunk.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
constexpr float kDrownPeriod = 1.0f;
constexpr float kDrownDamage = 10.0f;
constexpr float kBurnPeriod = 0.3f;
constexpr float kBurnDamage = 2.0f;
constexpr float kBurnDuration = 5.0f;
constexpr float kLavaPeriod = 0.3f;
constexpr float kLavaDamage = 15.0f;
constexpr float kPoisonPeriod = 3.0f;
constexpr float kPoisonDamage = 15.0f;
constexpr float kPoisonDuration = 20.0f;
constexpr float kMaxAir = 30.0f;

// The layer-0 block at the body's cell. Where no chunk exists the entity is taken to be inside
// solid ground (id 2): never in a liquid there, and stuck when it stands still.
const Block* BlockAtBody(EntityHost& world, const b2Body& body)
{
    const b2Vec2 p = body.GetPosition();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return nullptr;
    const auto x = static_cast<uint16_t>(static_cast<int64_t>(std::trunc(p.x)));
    const auto y = static_cast<uint16_t>(static_cast<int64_t>(std::trunc(-p.y)));
    if (Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5)))
        return &chunk->GetBlock(static_cast<uint8_t>(x & 31), static_cast<uint8_t>(y & 31), 0);
    BlockRegistry* registry = world.Services().blocks;
    return registry ? &registry->GetBlock(2) : nullptr;
}

uint16_t IdAtBody(EntityHost& world, const b2Body& body)
{
    const Block* block = BlockAtBody(world, body);
    return block ? block->id : static_cast<uint16_t>(2);
}

// Whether the body's centre lies inside what its cell holds bodies out with: the collider the
// block has for the cell's data (half a slab, a stair's triangle, a door's panel), the whole cell
// for a full block, and solid ground where no chunk exists.
bool CentreInSolid(EntityHost& world, const b2Body& body)
{
    const b2Vec2 p = body.GetPosition();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;
    const auto x = static_cast<uint16_t>(static_cast<int64_t>(std::trunc(p.x)));
    const auto y = static_cast<uint16_t>(static_cast<int64_t>(std::trunc(-p.y)));
    Chunk* chunk = world.GetChunk(static_cast<uint16_t>(x >> 5), static_cast<uint16_t>(y >> 5));
    if (!chunk) return true;
    const auto lx = static_cast<uint8_t>(x & 31);
    const auto ly = static_cast<uint8_t>(y & 31);
    const std::optional<CellCollider> collider =
        chunk->GetBlock(lx, ly, 0).SolidCollider(chunk->GetBlockData(lx, ly, 0));
    return collider && collider->Contains({x, y}, p);
}
} // namespace

void Entity::UpdateEnvironment(float dt)
{
    if (!body || !world) return;
    const uint16_t id = IdAtBody(*world, *body);
    inLava = id == BlockId::Lava;
    inWater = id == BlockId::Water;

    if (inWater)
    {
        body->SetLinearDamping(flying ? 10.0f : 5.0f);
        body->SetGravityScale(0.5f);
        air = std::max(0.0f, air - dt);
    }
    else if (!flying)
    {
        body->SetGravityScale(1.0f);
        body->SetLinearDamping(0.0f);
        air = std::min(kMaxAir, air + 4.0f * dt);
    }
    outOfAir = air == 0.0f;

    // Climbing out of lava sets the entity on fire; water puts the fire out.
    if (wasInLava && !inLava) burning = true;
    wasInLava = inLava;
    if (burning && inWater) burning = false;
}

void Entity::UpdateEffects(float dt)
{
    if (!body || !world) return;
    const b2Vec2 p = body->GetPosition();
    const float px = p.x - 0.25f;
    const float py = 0.25f - p.y;
    ParticleEmitter& particles = world->GetParticles();

    if (outOfAir && canDrown)
    {
        drownTickTimer += dt;
        if (drownTickTimer >= kDrownPeriod)
        {
            TakeHit(kDrownDamage);
            drownTickTimer = 0.0f;
        }
    }
    if (burning && canBurn)
    {
        burnTickTimer += dt;
        burnTime += dt;
        if (burnTickTimer >= kBurnPeriod)
        {
            TakeHit(kBurnDamage);
            burnTickTimer = 0.0f;
            particles.Emit<BurnParticle>(px, py, 5);
        }
        if (burnTime >= kBurnDuration)
        {
            burning = false;
            burnTime = 0.0f;
        }
    }
    if (inLava && canBurn)
    {
        lavaTickTimer += dt;
        if (lavaTickTimer >= kLavaPeriod)
        {
            TakeHit(kLavaDamage);
            lavaTickTimer = 0.0f;
            particles.Emit<BurnParticle>(px, py, 2);
        }
    }
    if (poisoned && canBePoisoned)
    {
        poisonTickTimer += dt;
        poisonTime += dt;
        if (poisonTickTimer >= kPoisonPeriod)
        {
            TakeHit(kPoisonDamage);
            poisonTickTimer = 0.0f;
            particles.Emit<PoisonParticle>(px, py, PoisonParticle::kCount);
        }
        if (poisonTime >= kPoisonDuration)
        {
            poisoned = false;
            poisonTime = 0.0f;
        }
    }
}

void Entity::UpdateStuck()
{
    if (!body || !world) return;
    const bool still = body->GetLinearVelocity().LengthSquared() < 0.01f;
    stuckFrames = still && CentreInSolid(*world, *body) ? stuckFrames + 1 : 0;
    if (stuckFrames >= stuckLimit)
    {
        const b2Vec2 p = body->GetPosition();
        body->SetTransform(b2Vec2(p.x, p.y + 0.5f), body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
        body->SetAwake(true);
        stuckFrames = 0;
    }
}
