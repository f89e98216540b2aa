#pragma once
// The aura around the player while a spell works on it: faint violet sparks while gravity is
// flipped, flickering sparks of changing colour during full power. Both rise two cells over
// their life from a point in an upright ellipse around the player.
#include "engine/Tween.h"
#include "entities/Particle.h"

#include <random>

class GravityParticle : public Particle
{
public:
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;

    Torvane::Tween motion;
    sf::Vector2f origin; // cells, y down
    int direction = 1;

protected:
    // The faint alpha: 30 up to half the lifetime, then from 5 down to 0.
    sf::Uint8 Alpha() const;
    void DrawWithColour(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view, sf::Color colour);
};

class PowerUpParticle : public GravityParticle
{
public:
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;
    // A new flicker colour from `draw`: one channel bright (200-255), the other two dim (0-99).
    static sf::Color FlickerColour(std::minstd_rand& draw);

private:
    // The flicker is drawn at every draw: from a source of the spark's own, seeded from the
    // emitter's at Init, so that drawing never moves the world's random numbers.
    std::minstd_rand flicker;
};
