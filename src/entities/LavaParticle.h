#pragma once
// A glowing blob thrown up from a lava surface: it drifts two cells a second sideways, rises a
// cell and sinks back, spinning and fading, for a second and a half.
#include "entities/Particle.h"

class LavaParticle : public Particle
{
public:
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;

    int direction = 1;   // +1 right, -1 left
    sf::Vector2f origin; // cells, y down
};
