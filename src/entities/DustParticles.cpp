/*
 * Two variations on block debris. JumpParticle keeps the inherited motion and changes only the
 * picture, while RunParticle replaces both Init and Update and so sets its own lifetime,
 * rectangle, motion and origin.
 */
#include "entities/DustParticles.h"

#include "engine/Random.h"

#include <cmath>

JumpParticle::JumpParticle() : BreakParticle("Sprites/Particles/Cloud.png") {}

void JumpParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    BreakParticle::Init(point, random);
    textureRect = sf::IntRect(0, 0, 32, 32);
}

RunParticle::RunParticle(const std::string& texture, int runDirection) : BreakParticle(texture)
{
    direction = runDirection;
}

void RunParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    // Gives 0 to 0.4 s in steps of a tenth.
    lifetime = static_cast<float>(random.Below(5)) / 10.0f;
    textureRect = sf::IntRect(32, 32, 32, 32);
    // The same slow rise for every grain: it never completes within the lifetime.
    motion = Torvane::Tween(11, 0.0f, 0.5f, 0.5f);
    const float angle = particle::RandomAngle(random);
    const float u = particle::RandomRatio(random);
    // Spreads the start sideways only, up to half a cell either side of point.x + 0.5.
    origin = sf::Vector2f(point.x + 0.5f + u * 0.5f * std::cos(angle), point.y);
}

void RunParticle::Update(float dt, sf::Sprite&, const WorldView*)
{
    motion.Update(dt);
    position =
        sf::Vector2f(origin.x + static_cast<float>(direction) * motion.progress, origin.y - motion.value);
}
