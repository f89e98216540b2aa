#pragma once
// The particles of status effects and deaths: flames of a burning entity, bubbles of a poisoned
// one, and the cloud a mob leaves when it dies. Each drifts from a random point near the emission
// point and fades out over the second half of its life.
#include "engine/Tween.h"
#include "entities/Particle.h"

// A flame that drifts up to half a cell sideways and rises a cell over its life.
class BurnParticle : public Particle
{
public:
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;

    Torvane::Tween motion;
    sf::Vector2f origin; // cells, y down
    int direction = 1;   // +1 right, -1 left

protected:
    // Draws with the flame's look at `scaleFactor` times the base size.
    void DrawGlowing(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view, float scaleFactor);
    // The random start after the lifetime draw: angle, distance within `radius`, direction.
    void Start(sf::Vector2f point, float life, float radius, sf::Vector2f offset, Torvane::Random& random);
};

// A poison bubble: moves as a flame, lives up to almost five seconds and is drawn a little larger.
class PoisonParticle : public BurnParticle
{
public:
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;

    // A poison tick always lets out this many bubbles.
    static constexpr int kCount = 10;
};

// A puff of the cloud a dying mob leaves, starting anywhere in a disc of radius `spread`.
class DeathParticle : public BurnParticle
{
public:
    explicit DeathParticle(float spread = 1.0f) : spread(spread) {}
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;

    float spread = 1.0f;
};
