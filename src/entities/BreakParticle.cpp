/*
 * Moves one piece of a block's texture from a random point near the break along a tween, and draws
 * it spinning and fading. Init fixes the path, Update turns the tween into a position, and Draw
 * places the sprite from that position and the particle's age.
 */
#include "entities/BreakParticle.h"

#include "engine/Random.h"
#include "world/WorldView.h"

#include <SFML/Graphics/RenderStates.hpp>

#include <cmath>

BreakParticle::BreakParticle(const std::string& texture)
{
    textureName = texture;
}

void BreakParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    // The draws come in this order: lifetime, angle, distance, direction.
    lifetime = static_cast<float>(random.Below(20)) / 10.0f;
    textureRect = sf::IntRect(32, 32, 32, 32);
    motion = Torvane::Tween(11, 0.0f, 0.5f, lifetime * 0.5f);
    const float angle = particle::RandomAngle(random);
    const float distance = particle::RandomRatio(random) * 0.5f;
    direction = particle::RandomDirection(random);
    origin = sf::Vector2f(point.x + 0.5f + std::cos(angle) * distance,
                          point.y + 0.25f + std::sin(angle) * distance);
}

void BreakParticle::Update(float dt, sf::Sprite&, const WorldView*)
{
    motion.Update(dt);
    // One tween drives both axes: its progress gives the sideways offset and its eased value the
    // fall, which is added because y grows downward.
    position =
        sf::Vector2f(origin.x + static_cast<float>(direction) * motion.progress, origin.y + motion.value);
}

void BreakParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    if (view)
    {
        // The 32-pixel piece comes out zoom / 8 pixels wide: at zoom 64 the scale is 0.25 and the
        // piece 8 pixels.
        sprite.setScale(view->zoom / 256.0f, view->zoom / 256.0f);
        sprite.setOrigin(16.0f, 16.0f);
        sprite.setRotation(particle::LifeRotation(age, lifetime));
        sprite.setColor(
            sf::Color(255, 255, 255, static_cast<sf::Uint8>(particle::HalfLifeFade(age, lifetime))));
        particle::PlaceInView(sprite, position, *view);
    }
    canvas.Draw(sprite);
    // The additive second pass brightens the piece. It is weighted by the same alpha, so it fades
    // along with the first.
    canvas.Draw(sprite, sf::BlendAdd);
}
