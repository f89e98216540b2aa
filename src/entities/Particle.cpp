/*
 * Default behaviour for particles that stand still and draw the shared sprite unchanged, plus the
 * random, fading and rotation helpers that moving kinds build on. The helpers keep no state: the
 * result follows from the arguments and, for the random ones, the next draw.
 */
#include "entities/Particle.h"

#include "engine/Random.h"
#include "world/WorldView.h"

void Particle::Init(sf::Vector2f point, Torvane::Random&)
{
    position = point;
}

void Particle::Update(float, sf::Sprite&, const WorldView*) {}

void Particle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView*)
{
    canvas.Draw(sprite);
}

namespace particle
{
float RandomRatio(Torvane::Random& random)
{
    return random.Unit();
}

float RandomAngle(Torvane::Random& random)
{
    const float u = RandomRatio(random);
    return (u + u) * 3.14159f;
}

int RandomDirection(Torvane::Random& random)
{
    return random.Sign();
}

void PlaceInView(sf::Sprite& sprite, sf::Vector2f position, const WorldView& view)
{
    sprite.setPosition(view.CellToScreen(position));
}

float HalfLifeFade(float age, float lifetime)
{
    // A particle born with no lifetime is gone at the first update: invisible until then.
    if (!(lifetime > 0.0f)) return 0.0f;
    const float half = lifetime * 0.5f;
    if (half > age) return 255.0f;
    // With lifetime 2 and age 1.5, half is 1 and alpha is (1 - 0.5) * 255 = 127.5.
    const float alpha = (1.0f - (age - half) / half) * 255.0f;
    return alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha);
}

float LateDropFade(float age, float lifetime)
{
    if (!(lifetime > 0.0f)) return 0.0f;
    if (lifetime * 0.5f > age) return 255.0f;
    // Measured over the whole lifetime, so alpha jumps from 255 to 127.5 at the halfway point.
    const float alpha = (1.0f - age / lifetime) * 255.0f;
    return alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha);
}

sf::Uint8 Channel(float value)
{
    // The negated test also sends NaN to 0, which a plain value <= 0 would let through to the
    // cast.
    if (!(value > 0.0f)) return 0;
    if (value >= 255.0f) return 255;
    return static_cast<sf::Uint8>(value);
}

float LifeRotation(float age, float lifetime)
{
    return lifetime > 0.0f ? age / lifetime * 180.0f : 0.0f;
}
} // namespace particle
