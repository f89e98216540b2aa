#pragma once
// The flying mob. It perches on the ground, takes off when the player comes within 10 cells,
// chases the player up to 20 cells away in the air and dives at it, hurting it when the dive
// brings it within 2 cells. It drops "Feather".
//
// Animation states: 0 perched, 1 flying, 2 diving, 4 dying.
#include "entities/Mob.h"

class Crow : public Mob
{
public:
    enum State : uint32_t
    {
        Perched = 0,
        Flying = 1,
        Diving = 2,
        Dying = 4,
    };

    explicit Crow(sf::Vector2f position);

    void Init() override;
    sf::Sprite LoadSprite() override;
    void Update(float dt, const WorldView& view, sf::Sprite* sharedSprite) override;
    void Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite* sharedSprite) override;

    // A dive hit on the player within attackRange, once per attack cool-down.
    void TryAttack();
    void DropLoot();

    // Times the 1/60 s frame its pace was set at: 8.3 cells a second; and the speed a dive aims at.
    float flySpeed = 500.0f;
    float attackDamage = 40.0f;
    float attackRange = 2.0f;
    float detectRange = 10.0f; // 10 on the ground, 20 in the air
    bool diveLaunched = false;
    float attackCooldown = 0.0f;
    float diveCooldown = 4.0f;
    float diveCooldownReset = 4.0f;
    float wanderTimer = 0.0f;
    int32_t wanderDirection = 0;

private:
    void Launch(b2Vec2 target);
    void Wander(float dt);
};
