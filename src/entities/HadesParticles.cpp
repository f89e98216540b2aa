/*
 * Gives the boss's particles their random start, their motion and their look. Init picks a
 * lifetime, a texture and a place at or near the given point, Update pulls the anchored kinds
 * towards their anchor, and Draw turns age over lifetime into size and, for most kinds, colour.
 * Apart from the fireball trail's extra step, age is left to the caller to advance. Without a
 * view, Draw skips scaling and placing and draws the sprite with the transform it already has.
 */
#include "entities/HadesParticles.h"

#include "engine/Random.h"
#include "world/WorldView.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTwoPi = 2.0f * 3.14159f;

// A ratio from 0 to 1: placing a particle within the unit disc around its point (never the
// whole range of the C library's rand() over 32767, which spread them hundreds of cells away).
float Random01(Torvane::Random& random)
{
    return random.Unit();
}

// Lifetimes come in steps of a tenth. A draw of 0 gives a lifetime of zero, which is why the code
// that divides by lifetime tests it first and counts such a particle as fully aged.
float RandomLifetime(Torvane::Random& random)
{
    return static_cast<float>(random.Below(10)) / 10.0f;
}

void Place(sf::Sprite& sprite, const Particle& p, const WorldView& view)
{
    particle::PlaceInView(sprite, p.position, view);
}

// The outline every dark flame is drawn through: loaded on the first draw that wants it (never
// where shaders are missing), kept for the rest of the run. A file that does not load is not
// tried again; the flames are then drawn plainly.
sf::Shader* DarkFlameOutline()
{
    static sf::Shader* shader = nullptr;
    static bool tried = false;
    if (!shader && !tried)
    {
        tried = true;
        if (sf::Shader::isAvailable())
        {
            auto* loaded = new sf::Shader();
            if (loaded->loadFromFile("Assets/Shaders/outline.frag", sf::Shader::Fragment))
                shader = loaded;
            else
                delete loaded;
        }
    }
    return shader;
}
} // namespace

void AnchoredParticle::Update(float dt, sf::Sprite&, const WorldView*)
{
    const sf::Vector2f d = anchor - position;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    // The pull grows with distance: k is 4 next to the anchor, 12 at 24 cells ((2 + 1) * 4) and
    // stays at 24 from 60 cells on. At 24 cells and a dt of 0.016 the particle covers about 19% of
    // the gap.
    const float k = (std::min(distance / 12.0f, 5.0f) + 1.0f) * 4.0f;
    position += d * std::min(k * dt, 1.0f); // never past the anchor, however long the frame
}

void DarkFlameHadesParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    lifetime = RandomLifetime(random);
    textureName = "Sprites/Particles/DarkFlame.png";
    textureRect = sf::IntRect(0, 0, 32, 32);
    const float u = Random01(random);
    const float v = Random01(random);
    // This is the x of an evenly spread point in a disc of radius 1.75, with its y dropped. The
    // flames therefore start on a flat line three cells below the point, denser in the middle than
    // at the ends.
    position = sf::Vector2f(point.x + std::sqrt(u) * 1.75f * std::cos(kTwoPi * v), point.y + 3.0f);
    spin = particle::RandomDirection(random);
    outlineThickness = static_cast<float>(random.Below(20)) / 10.0f + 4.0f;
}

void DarkFlameHadesParticle::Update(float dt, sf::Sprite& sprite, const WorldView* view)
{
    // The base class does the moving; only the outline's alpha is worked out here. It overwrites
    // the alpha of the colour given to the constructor.
    AnchoredParticle::Update(dt, sprite, view);
    // The sine swings the strength between 0.8 and 1.2, so a young flame can exceed 1 and needs
    // the clamp before it becomes a colour channel. At age 0.3 of 0.9 the result is about 1.2 *
    // 0.67 = 0.8, an alpha near 204.
    const float fade = (std::sin(age * 5.0f) * 0.2f + 1.0f) * (1.0f - Progress());
    outlineAlpha = 255.0f * std::clamp(fade, 0.0f, 1.0f);
    colour.a = particle::Channel(outlineAlpha);
}

void DarkFlameHadesParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    const float t = Progress();
    if (view)
    {
        const float s = (1.0f - t) * view->zoom / 16.0f;
        sprite.setScale(s, s);
        // The centre of the 32-pixel frame is the origin, so the flame shrinks and turns about its
        // position instead of swinging around a corner.
        sprite.setOrigin(16.0f, 16.0f);
        sprite.setRotation(t * 180.0f * static_cast<float>(spin));
        Place(sprite, *this, *view);
    }
    // The flame darkens to black at full alpha rather than turning transparent; only the outline
    // fades through its alpha.
    const sf::Uint8 c = particle::Channel((1.0f - t) * 255.0f);
    sprite.setColor(sf::Color(c, c, c, 255));
    sf::Shader* outline = view ? DarkFlameOutline() : nullptr;
    const sf::Texture* texture = sprite.getTexture();
    // The shader setup below dereferences the texture, so a sprite without one takes the plain
    // path too.
    if (!outline || !texture)
    {
        canvas.Draw(sprite);
        return;
    }
    const float thickness = outlineThickness;
    const sf::Glsl::Vec4 edge(colour);
    // Thickness and colour are captured as copies, so the callback does not depend on this
    // particle. The texture is captured as a pointer and must still exist when the callback runs.
    canvas.DrawShaded(sprite, *outline,
                      [texture, thickness, edge](sf::Shader& shader)
                      {
                          shader.setUniform("texture1", *texture);
                          shader.setUniform("textureSize1",
                                            sf::Glsl::Vec2(static_cast<float>(texture->getSize().x),
                                                           static_cast<float>(texture->getSize().y)));
                          shader.setUniform("outlineThickness", thickness);
                          shader.setUniform("outlineColor", edge);
                      });
}

void FireBallHades::Init(sf::Vector2f point, Torvane::Random& random)
{
    lifetime = RandomLifetime(random);
    textureName = "Sprites/Particles/FireBallHades.png";
    textureRect = sf::IntRect(0, 0, 32, 32);
    const float a = kTwoPi * Random01(random);
    // The square root spreads the points evenly over the disc; a plain random radius would crowd
    // them at the centre.
    const float r = std::sqrt(Random01(random));
    position = point + sf::Vector2f(std::cos(a) * r, std::sin(a) * r);
}

void FireBallHades::Update(float dt, sf::Sprite&, const WorldView*)
{
    // The trail's drift ages it once more on top of the emitter: it lives half its lifetime.
    age += dt;
}

void FireBallHades::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    if (view)
    {
        const float t = lifetime > 0.0f ? age / lifetime : 1.0f;
        // The extra aging can carry t past 1 before the particle is removed. Without the lower
        // bound the scale would turn negative and the spark would grow again, mirrored.
        const float s = std::max(0.0f, 1.0f - t) * view->zoom / 16.0f;
        sprite.setScale(s, s);
        sprite.setOrigin(16.0f, 16.0f);
        Place(sprite, *this, *view);
    }
    canvas.Draw(sprite);
}

void LaserHadesParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    lifetime = RandomLifetime(random);
    textureName = "Sprites/Particles/LaserHades.png";
    textureRect = sf::IntRect(0, 0, 128, 128);
    const float a = kTwoPi * Random01(random);
    const float r = std::sqrt(Random01(random)) * 10.0f;
    position = point + sf::Vector2f(std::cos(a) * r, std::sin(a) * r);
    spin = particle::RandomDirection(random);
}

void LaserHadesParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    const float t = Progress();
    // Runs from (55, 249, 241) at birth to (23, 21, 167) at the end of life, with alpha fixed at
    // 255.
    sprite.setColor(sf::Color(particle::Channel(55.0f - 32.0f * t), particle::Channel(249.0f - 228.0f * t),
                              particle::Channel(241.0f - 74.0f * t), 255));
    if (view)
    {
        // Unlike the flames, the glow grows as it ages: the 128-pixel frame is drawn zoom pixels
        // wide at first and twice that at the end.
        const float s = (t + 1.0f) * view->zoom / 128.0f;
        sprite.setScale(s, s);
        sprite.setOrigin(64.0f, 64.0f);
        sprite.setRotation(t * 180.0f * static_cast<float>(spin));
        Place(sprite, *this, *view);
    }
    canvas.Draw(sprite);
}

void LaserSparksHadesParticle::Init(sf::Vector2f point, Torvane::Random& random)
{
    lifetime = RandomLifetime(random);
    textureName = "Sprites/Particles/LaserHades.png";
    textureRect = sf::IntRect(0, 0, 128, 128);
    position = point;
    spin = particle::RandomDirection(random);
}

void LaserSparksHadesParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    const float t = Progress();
    sprite.setColor(sf::Color(particle::Channel(55.0f - 32.0f * t), particle::Channel(249.0f - 228.0f * t),
                              particle::Channel(241.0f - 74.0f * t), 255));
    if (view)
    {
        // Dividing by 28 instead of the frame's 128 makes the spark much larger than the glow,
        // from about 4.6 to 9.1 times zoom across.
        const float s = (t + 1.0f) * view->zoom / 28.0f;
        sprite.setScale(s, s);
        sprite.setOrigin(64.0f, 64.0f);
        sprite.setRotation(0.0f);
        Place(sprite, *this, *view);
    }
    canvas.Draw(sprite);
}

void SparksHadesParticle::Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view)
{
    const float t = Progress();
    // The laser spark's ramp with red and blue swapped, from (241, 249, 55) to (167, 21, 23). Init
    // is inherited, so the texture is the same and only this tint tells the two apart.
    sprite.setColor(sf::Color(particle::Channel(241.0f - 74.0f * t), particle::Channel(249.0f - 228.0f * t),
                              particle::Channel(55.0f - 32.0f * t), 255));
    if (view)
    {
        const float s = (t + 1.0f) * view->zoom / 28.0f;
        sprite.setScale(s, s);
        sprite.setOrigin(64.0f, 64.0f);
        sprite.setRotation(0.0f);
        Place(sprite, *this, *view);
    }
    canvas.Draw(sprite);
}
