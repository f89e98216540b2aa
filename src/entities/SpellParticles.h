#pragma once
// Sparks of magic: the Creator's cosmic trail, and the fire spell's glow at the hand, its trail in
// flight and the flames drawn in towards the hand while it charges.
#include "entities/Particle.h"

// A trail spark that shrinks to nothing; it ages twice as fast as the emitter counts.
class CosmicParticule : public Particle
{
public:
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;
};

// The glow at the fire spell's hand: grows to twice its size in a tenth of a second.
class FireBallCenter : public Particle
{
public:
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;
};

// The fire ball's trail, placed in window pixels; it cools from orange to black as it ages.
class FireBallNextCenter : public Particle
{
public:
    FireBallNextCenter(float ageRate = 1.0f, float size = 1.5f) : ageRate(ageRate), size(size) {}
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;

    bool visible = true;
    float ageRate = 1.0f;
    float size = 1.5f;
};

// A flame that waits `delay` / 2 seconds somewhere within 15 cells of the hand, then flies to it
// at 100 cells a second and goes out within 2 cells of it.
class FireBallPlayer : public Particle
{
public:
    explicit FireBallPlayer(float delay = 1.0f) : delay(delay) {}
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;

    sf::Vector2f target; // cells, y down
    int direction = 1;
    float delay = 1.0f;
};
