#pragma once
// The particles only the Hades boss emits: the dark flames around its body, the trail of its
// fireballs, the glow of its laser and the sparks of its charges. Positions are cells (y down);
// the anchored ones drift towards their anchor by the boss's follow rule.
#include "entities/Particle.h"

#include <SFML/Graphics/Color.hpp>

// A particle that follows a point: p += (anchor - p) * (min(|anchor - p| / 12, 5) + 1) * 4 * dt.
class AnchoredParticle : public Particle
{
public:
    explicit AnchoredParticle(sf::Vector2f anchor = {}) : anchor(anchor) {}
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;

    sf::Vector2f anchor;
    int spin = 1;

protected:
    float Progress() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

// A dark flame rising around the body, dimming as it ages, with an outline of its colour whose
// alpha (the colour's own) pulses and fades with it.
class DarkFlameHadesParticle : public AnchoredParticle
{
public:
    DarkFlameHadesParticle(sf::Vector2f anchor, sf::Color colour) : AnchoredParticle(anchor), colour(colour) {}
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;

    sf::Color colour;
    float outlineThickness = 4.0f;
    float outlineAlpha = 255.0f;
};

// The trail of a fireball: a spark near the ball that shrinks away, aging at twice the clock's
// rate as the Creator's sparks do.
class FireBallHades : public Particle
{
public:
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;
};

// The laser's glow: scattered within ten cells of the point, turning from cyan to deep blue.
class LaserHadesParticle : public AnchoredParticle
{
public:
    using AnchoredParticle::AnchoredParticle;
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;
};

// A spark of the laser's charge, at the point.
class LaserSparksHadesParticle : public AnchoredParticle
{
public:
    using AnchoredParticle::AnchoredParticle;
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;
};

// The same spark in fire colours, for the sparks and rain attack.
class SparksHadesParticle : public LaserSparksHadesParticle
{
public:
    using LaserSparksHadesParticle::LaserSparksHadesParticle;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;
};
