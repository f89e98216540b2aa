/*
 * Sparks that rise from a random point near the one given and fade out. Init draws lifetime,
 * origin and direction from the caller's random source, Update sets the position from the tween,
 * and drawing turns age and lifetime into an alpha. PowerUpParticle reuses all of this and
 * replaces only the colour, taken from a generator of its own.
 */
#include "entities/AuraParticles.h"

#include "engine/Random.h"
#include "world/WorldView.h"

#include <SFML/Graphics/RenderStates.hpp>

#include <cmath>

void GravityParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    textureName = "Sprites/Particles/RGBAAAA.png";
    // Gives 0.0 to 1.9 in steps of 0.1; a lifetime of 0 can occur, and Alpha guards against
    // dividing by it.
    lifetime = static_cast<float>(random.Below(20)) / 10.0f;
    textureRect = sf::IntRect(0, 0, 32, 32);
    motion = Torvane::Tween(29, 0.0f, 0.5f, lifetime);
    const float angle = particle::RandomAngle(random);
    const float distance = std::sqrt(particle::RandomRatio(random)) * 0.5f;
    direction = particle::RandomDirection(random);
    origin = sf::Vector2f(point.x + 0.2f + std::cos(angle) * distance,
                          point.y + std::sin(angle) * 1.5f * distance);
}

void GravityParticle::Update(float dt, sf::Sprite&, const WorldView*)
{
    motion.Update(dt);
    position = sf::Vector2f(origin.x, origin.y - 2.0f * motion.progress);
}

sf::Uint8 GravityParticle::Alpha() const
{
    if (!(lifetime > 0.0f)) return 0;
    // With a lifetime of 1.0, age 0.4 gives 30, while age 0.5 already passes 5 to Channel: the
    // drop is sudden, not a fade.
    if (lifetime * 0.5f > age) return 30;
    return particle::Channel((1.0f - age / lifetime) * 10.0f);
}

void GravityParticle::DrawWithColour(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view,
                                     sf::Color colour)
{
    if (view)
    {
        const float scale = view->zoom / 256.0f * 1.4f;
        sprite.setScale(scale, scale);
        sprite.setOrigin(16.0f, 16.0f);
        sprite.setRotation(0.0f);
        colour.a = Alpha();
        sprite.setColor(colour);
        particle::PlaceInView(sprite, position, *view);
    }
    canvas.Draw(sprite);
    canvas.Draw(sprite, sf::BlendAdd);
}

void GravityParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    DrawWithColour(canvas, sprite, view, sf::Color(140, 9, 249));
}

void PowerUpParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    GravityParticle::Init(point, random);
    flicker.seed(static_cast<std::minstd_rand::result_type>(random.Draw()));
}

sf::Color PowerUpParticle::FlickerColour(std::minstd_rand& draw)
{
    // Separate statements fix the order of the draws; as arguments of one call their order would
    // be unspecified.
    const auto bright = static_cast<sf::Uint8>(200 + draw() % 56);
    const auto m1 = static_cast<sf::Uint8>(draw() % 100);
    const auto m2 = static_cast<sf::Uint8>(draw() % 100);
    switch (draw() % 3)
    {
    case 0:
        return sf::Color(bright, m1, m2);
    case 1:
        return sf::Color(m1, bright, m2);
    default:
        return sf::Color(m1, m2, bright);
    }
}

void PowerUpParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    // Drawn anew at every draw and kept nowhere: the sparks flicker.
    DrawWithColour(canvas, sprite, view, view ? FlickerColour(flicker) : sprite.getColor());
}
