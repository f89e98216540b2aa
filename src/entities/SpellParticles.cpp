/*
 * Sets up, moves and draws the particles of fire and cosmic spell effects. An emitter calls Init
 * once when it emits a particle, then Update and Draw each frame, and removes the particle when
 * age reaches lifetime. Size, colour and rotation are worked out from the ratio of age to lifetime
 * at each draw, so no animation state is stored. The emitter's own Update adds dt to age as well,
 * on top of what a particle adds itself.
 */
#include "entities/SpellParticles.h"

#include "engine/Random.h"
#include "world/WorldView.h"

#include <cmath>

void CosmicParticule::Init(sf::Vector2f point, Torvane::Random& random)
{
    // Lifetimes come in tenths of a second: a draw of 7 gives 0.7. A draw of 0 gives a lifetime of
    // 0, which Draw must not divide by.
    lifetime = static_cast<float>(random.Below(10)) / 10.0f;
    textureName = "Sprites/Particles/FireBallHades.png";
    textureRect = sf::IntRect(0, 0, 32, 32);
    position = point;
}

void CosmicParticule::Update(float dt, sf::Sprite&, const WorldView*)
{
    age += dt;
}

void CosmicParticule::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    if (view)
    {
        const float left = lifetime > 0.0f ? 1.0f - age / lifetime : 0.0f;
        // Shrinks the 32-pixel picture from zoom pixels wide to nothing; at half its lifetime and
        // zoom 32 it is 16 pixels wide.
        const float scale = (left > 0.0f ? left : 0.0f) * view->zoom / 32.0f;
        sprite.setScale(scale, scale);
        sprite.setOrigin(16.0f, 16.0f);
        particle::PlaceInView(sprite, position, *view);
    }
    canvas.Draw(sprite);
}

void FireBallCenter::Init(sf::Vector2f point, Torvane::Random& random)
{
    lifetime = 0.1f;
    textureName = "Spells/embers1.png";
    textureRect = sf::IntRect(0, 0, 128, 128);
    position = point;
}

void FireBallCenter::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    sprite.setColor(sf::Color(255, 200, 0, 255));
    if (view)
    {
        // Grows from 2 to 4 times zoom in width, as the picture is 128 pixels wide and the divisor
        // 64.
        const float scale = (1.0f + age / lifetime) * view->zoom / 64.0f;
        sprite.setScale(scale, scale);
        sprite.setOrigin(64.0f, 64.0f);
        particle::PlaceInView(sprite, position, *view);
    }
    canvas.Draw(sprite);
}

void FireBallNextCenter::Init(sf::Vector2f point, Torvane::Random& random)
{
    age = 0.0f;
    lifetime = 10.0f;
    textureName = "Spells/embers1.png";
    textureRect = sf::IntRect(0, 0, 128, 128);
    position = point;
    visible = true;
}

void FireBallNextCenter::Update(float dt, sf::Sprite&, const WorldView*)
{
    // With ageRate 1 and the emitter's own dt, age grows by 21 a second, so the lifetime of 10
    // passes in about 0.48 seconds.
    age += dt * ageRate * 20.0f;
}

void FireBallNextCenter::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    if (!visible || age >= lifetime) return;
    const float t = age / lifetime;
    // Fades towards black while staying opaque: halfway through, red is 100 and green 45.
    sprite.setColor(sf::Color(particle::Channel(200.0f * (1.0f - t)), particle::Channel(90.0f * (1.0f - t)),
                              particle::Channel(5.0f * (1.0f - t)), 255));
    // The trail is placed in window pixels already: only its size follows the zoom.
    const float zoom = view ? view->zoom : 1.0f;
    const float scale = (size - t) * zoom / 128.0f;
    sprite.setScale(scale, scale);
    sprite.setOrigin(64.0f, 64.0f);
    sprite.setPosition(position);
    canvas.Draw(sprite);
}

void FireBallPlayer::Init(sf::Vector2f point, Torvane::Random& random)
{
    // Reads delay, so it must be set before Init runs; a delay of 0.5 gives a lifetime of 2.
    lifetime = delay + 1.5f;
    textureName = "Spells/embers.png";
    textureRect = sf::IntRect(0, 0, 128, 128);
    const float angle = particle::RandomAngle(random);
    // The square root spreads the points evenly over a disc of radius 15 instead of crowding the
    // centre: a ratio of 0.25 lands at 7.5.
    const float distance = std::sqrt(particle::RandomRatio(random)) * 15.0f;
    direction = particle::RandomDirection(random);
    position = sf::Vector2f(point.x + std::cos(angle) * distance, point.y + std::sin(angle) * distance);
    age = 0.0f;
    target = point;
}

void FireBallPlayer::Update(float dt, sf::Sprite&, const WorldView*)
{
    age += dt;
    if (age < delay) return;
    const sf::Vector2f v = target - position;
    const float n = std::sqrt(v.x * v.x + v.y * v.y);
    if (n < 2.0f)
    {
        age = lifetime; // arrived: the emitter takes it out in this same update
        return;
    }
    // The distance is at least 2 here, so the division cannot be by zero. A dt of 0.016 moves it
    // 1.6 units.
    position += v / n * 100.0f * dt;
}

void FireBallPlayer::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    const float t = lifetime > 0.0f ? age / lifetime : 1.0f;
    sprite.setColor(sf::Color(255, particle::Channel((1.0f - t) * 255.0f), 0, 255));
    if (view)
    {
        // Grows from half of zoom to the full zoom in width while the colour goes from yellow to
        // red.
        const float scale = (t + 1.0f) * view->zoom / 256.0f;
        sprite.setScale(scale, scale);
        sprite.setOrigin(64.0f, 64.0f);
        sprite.setRotation(static_cast<float>(direction) * t * 180.0f);
        particle::PlaceInView(sprite, position, *view);
    }
    canvas.Draw(sprite);
}
