#pragma once
// Dust of the player's movement: the puff of a jump made in the air, and the dust kicked up from
// the ground while running and on landing. Both are drawn like block debris.
#include "entities/BreakParticle.h"

// A bit of cloud that moves exactly like block debris.
class JumpParticle : public BreakParticle
{
public:
    JumpParticle();
    void Init(sf::Vector2f point, Torvane::Random& random) override;
};

// A corner of the ground's texture that rises and drifts behind the runner for up to 0.4 s.
class RunParticle : public BreakParticle
{
public:
    // `texture`: the block under the feet; `direction`: where the dust drifts (+1 right, -1 left).
    RunParticle(const std::string& texture, int direction);
    void Init(sf::Vector2f point, Torvane::Random& random) override;
    void Update(float dt, sf::Sprite& sprite, const WorldView* view) override;
};
