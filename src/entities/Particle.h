#pragma once
// Base of the short-lived visual effects (debris, dust, flames, sparks...) kept in a
// ParticleEmitter. The emitter ages every particle after its Update and removes it once its age
// reaches its lifetime; it draws all of them with one shared sprite that already carries the
// particle's texture, rectangle and position when the particle's Draw is called.
#include "entities/ParticleCanvas.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

struct WorldView;
namespace Torvane
{
class Random;
}

class Particle
{
public:
    Particle() = default;
    virtual ~Particle() = default;

    // Draws the particle's random parameters from `random` (the emitter's source) and sets its
    // lifetime, texture and rectangle. Called once, right after construction, with the emission
    // point (cells, y down).
    virtual void Init(sf::Vector2f point, Torvane::Random& random);
    // Moves the particle; the emitter adds dt to `age` right afterwards.
    virtual void Update(float dt, sf::Sprite& sprite, const WorldView* view);
    // Sets scale, origin, rotation, colour and screen position on the sprite (when a view is given)
    // and puts it on the canvas.
    virtual void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view);

    float age = 0.0f;      // seconds since emission
    float lifetime = 5.0f; // removed once age reaches it
    sf::Vector2f position; // cells, y down
    sf::IntRect textureRect;
    std::string textureName; // relative to "Assets/"
    // The texture of textureName, looked up by the emitter the first time it draws the particle.
    const sf::Texture* texture = nullptr;
};

// Helpers the particle classes share.
namespace particle
{
// One draw as a ratio from 0 to 1.
float RandomRatio(Torvane::Random& random);
// An angle of up to a full turn from one draw.
float RandomAngle(Torvane::Random& random);
// +1 or -1 from one draw.
int RandomDirection(Torvane::Random& random);
// Places the sprite where the view shows the cell point.
void PlaceInView(sf::Sprite& sprite, sf::Vector2f position, const WorldView& view);
// Alpha 255 up to half the lifetime, then down to 0 at its end.
float HalfLifeFade(float age, float lifetime);
// Alpha 255 up to half the lifetime, then from 127 down to 0 at its end.
float LateDropFade(float age, float lifetime);
// A colour channel computed as a float, truncated and kept within 0-255.
sf::Uint8 Channel(float value);
// Rotation in degrees: half a turn over the lifetime.
float LifeRotation(float age, float lifetime);
} // namespace particle
