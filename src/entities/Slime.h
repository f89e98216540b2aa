#pragma once
// The hopping mob. It idles and wanders, walks towards the player when the player comes within
// 10 cells, winds up and leaps at the player when within 2.8, and hurts the player on contact
// during the leap. Its colour comes from the biome of the chunk it is spawned in: green slimes
// poison, red slimes set the player on fire, blue slimes only hit. Red slimes drown but never
// burn; the others burn but never drown. On death it drops "Gel" and "Skull" and grants
// experience.
//
// Animation states: 0 idle, 1 walk, 2 leap wind-up, 3 airborne, 4 landing, 6 dying.
#include "entities/Mob.h"

class Slime : public Mob
{
public:
    enum State : uint32_t
    {
        Idle = 0,
        Walk = 1,
        WindUp = 2,
        Airborne = 3,
        Landing = 4,
        Dying = 6,
    };

    explicit Slime(sf::Vector2f position);

    void Init() override;
    sf::Sprite LoadSprite() override;
    void Update(float dt, const WorldView& view, sf::Sprite* sharedSprite) override;
    void Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite* sharedSprite) override;

    // Coming down from the air, it stops where it lands.
    void Touchdown() override;

    // A hit on the player within contactRange, with the colour's poison or fire.
    void ContactAttack();
    // The death step: loot, experience, a cloud, and the tutorial hears of it.
    virtual void DropLoot();

    // The sheet of a colour.
    static const char* SheetPath(bool green, bool red);

    bool green = false;
    bool red = false;
    float walkSpeed = 100.0f; // times the 1/60 s frame its pace was set at: 1.67 cells a second
    float jumpFactor = 0.5f;
    float contactDamage = 15.0f;
    float contactRange = 1.5f;
    float jumpRange = 2.8f;
    float detectRange = 10.0f;
    bool hasJumped = false;
    float jumpCooldown = 0.0f;
    float landingCooldown = 2.0f;
    float wanderTimer = 0.0f;
    int32_t wanderDirection = 0;

protected:
    // Whether the slime makes its jump and splash sounds.
    bool withSounds = true;

private:
    void Leap();
    void Wander(float dt);
    // Solid for the pass-through check: a cell without a chunk is solid ground.
    bool SolidAt(int x, int y) const;
};
