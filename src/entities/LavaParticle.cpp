/*
 * Lava blobs that follow a path computed from their age alone, so a long frame cannot bend it;
 * drawing turns and fades them with the shared particle helpers.
 */
#include "entities/LavaParticle.h"

#include "engine/Random.h"
#include "world/WorldView.h"

#include <SFML/Graphics/RenderStates.hpp>

#include <algorithm>
#include <cmath>

void LavaParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    lifetime = 1.5f;
    textureName = "Tileset/Lava.png";
    textureRect = sf::IntRect(0, 0, 48, 48);
    direction = particle::RandomDirection(random);
    origin = point;
    position = point;
}

void LavaParticle::Update(float, sf::Sprite&, const WorldView*)
{
    // The path is a function of age (the emitter adds this frame's time after the update).
    position.x = origin.x + static_cast<float>(direction) * 2.0f * age;
    // Cell y grows downwards, so subtracting lifts the blob: it peaks one cell up at age 0.785 and
    // is still about 0.14 up at 1.5.
    position.y = origin.y - std::max(0.0f, std::sin(2.0f * age));
}

void LavaParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    if (view)
    {
        sprite.setScale(view->zoom / 256.0f, view->zoom / 256.0f);
        sprite.setOrigin(24.0f, 24.0f);
        sprite.setRotation(particle::LifeRotation(age, lifetime));
        sprite.setColor(
            sf::Color(255, 255, 255, static_cast<sf::Uint8>(particle::HalfLifeFade(age, lifetime))));
        particle::PlaceInView(sprite, position, *view);
    }
    // Additive blending puts the blob in the canvas's last pass, over the shaded sprites.
    canvas.Draw(sprite, sf::BlendAdd);
}
