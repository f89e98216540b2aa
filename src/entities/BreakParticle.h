#pragma once
// Debris of a broken block: a small corner of the block's texture that hops half a cell sideways
// and falls half a cell along an eased curve during the first half of its life, spinning and
// fading out over the second half.
#include "entities/Particle.h"
#include "engine/Tween.h"

#include <string>

class BreakParticle : public Particle
{
public:
    // `texture`: the broken block's texture path.
    explicit BreakParticle(const std::string& texture);

    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
    void Draw(ParticleCanvas& canvas, sf::Sprite& sprite, const WorldView* view) override;

    Torvane::Tween motion;
    sf::Vector2f origin; // cells, y down
    int direction = 1;   // +1 right, -1 left

    // Block breaking always throws this many pieces.
    static constexpr int kCount = 25;
};
