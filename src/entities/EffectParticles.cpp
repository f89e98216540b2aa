/*
 * Flames, poison bubbles and death puffs share one motion, held in BurnParticle. Each Init picks a
 * texture and draws a lifetime, then hands over to Start, which draws the rest and sets up the
 * tween that Update follows. The subclasses differ in lifetime, start area and drawing.
 */
#include "entities/EffectParticles.h"

#include "engine/Random.h"
#include "world/WorldView.h"

#include <SFML/Graphics/RenderStates.hpp>

#include <cmath>

void BurnParticle::Start(sf::Vector2f point, float life, float radius, sf::Vector2f offset,
                         Torvane::Random& random)
{
    lifetime = life;
    textureRect = sf::IntRect(0, 0, 32, 32);
    motion = Torvane::Tween(11, 0.0f, 0.5f, lifetime);
    // The draws come in this order: (lifetime, by the caller), angle, distance, direction.
    const float angle = particle::RandomAngle(random);
    // The square root spreads the starts evenly over the disc; without it they would crowd the
    // centre. With a radius of 0.5, a ratio of 0.25 gives a distance of 0.25, so a quarter of the
    // particles start within half the radius.
    const float distance = std::sqrt(particle::RandomRatio(random)) * radius;
    direction = particle::RandomDirection(random);
    origin = sf::Vector2f(point.x + offset.x + std::cos(angle) * distance,
                          point.y + offset.y + std::sin(angle) * distance);
}

void BurnParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    textureName = "Sprites/Particles/Burn.png";
    const float life = static_cast<float>(random.Below(20)) / 10.0f;
    Start(point, life, 0.5f, sf::Vector2f(0.125f, 0.25f), random);
}

void BurnParticle::Update(float dt, sf::Sprite&, const WorldView*)
{
    motion.Update(dt);
    position = sf::Vector2f(origin.x + static_cast<float>(direction) * motion.progress,
                            origin.y - 2.0f * motion.progress);
}

void BurnParticle::DrawGlowing(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view,
                               float scaleFactor)
{
    // Without a view the sprite is drawn just as the caller set it up.
    if (view)
    {
        // For flames the 32-pixel picture comes out 32 / 256 * 1.4 = 0.175 times the zoom wide.
        const float scale = view->zoom / 256.0f * scaleFactor;
        sprite.setScale(scale, scale);
        sprite.setOrigin(16.0f, 16.0f);
        sprite.setRotation(0.0f);
        sprite.setColor(sf::Color(255, 255, 255, particle::Channel(particle::LateDropFade(age, lifetime))));
        particle::PlaceInView(sprite, position, *view);
    }
    canvas.Draw(sprite);
    // The second, additive pass brightens what lies beneath, which gives the glow.
    canvas.Draw(sprite, sf::BlendAdd);
}

void BurnParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    DrawGlowing(canvas, sprite, view, 1.4f);
}

void PoisonParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    textureName = "Sprites/Particles/Poison.png";
    // Gives 0 to 4.75 s in quarter-second steps.
    const float life = static_cast<float>(random.Below(20)) * 0.25f;
    Start(point, life, 0.5f, sf::Vector2f(0.125f, 0.25f), random);
}

void PoisonParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    DrawGlowing(canvas, sprite, view, 1.6f);
}

void DeathParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    textureName = "Sprites/Particles/Cloud.png";
    const float life = static_cast<float>(random.Below(20)) * 0.25f;
    Start(point, life, spread, sf::Vector2f(0.0f, 0.0f), random);
}

void DeathParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    if (view)
    {
        const float scale = view->zoom / 32.0f;
        sprite.setScale(scale, scale);
        sprite.setOrigin(16.0f, 16.0f);
        sprite.setRotation(0.0f);
        sprite.setColor(sf::Color(255, 255, 255, particle::Channel(particle::LateDropFade(age, lifetime))));
        particle::PlaceInView(sprite, position, *view);
    }
    canvas.Draw(sprite);
}
