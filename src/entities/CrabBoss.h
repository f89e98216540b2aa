#pragma once
// Carsinus, the crab boss: it digs through soft ground, walks towards the player, snaps its claw
// at close range, blows growing bubbles within middle range and otherwise leaps at the player,
// shaking the ground where it lands. Its behaviour is a state machine over eight animations; the
// attacks are bound to frames of those animations, so each lands on a fixed frame.
//
// It fights on the terrain, so it needs the cells around it in memory: while it is in the fight
// (the player within its reach, or within twice that while it is in the air after a leap) the
// world keeps the chunks around it loaded, wherever the player's own chunks end and wherever it
// leaps, and it keeps after the player. Once the player has left it behind and its chunk leaves
// memory, it leaves the world too (no loot), and the next summon calls a new one. Its death
// animation drops the coin that calls the Hades boss and a shell, once, whether or not the player
// stays: a dying crab keeps its chunks until then.
#include "engine/SpriteAnimation.h"
#include "entities/BossParts.h"
#include "entities/Mob.h"

#include <vector>

// One bubble (Box2D space): it flies straight and hits a player nearer than its age in units.
struct CrabBubble
{
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f;
    float life = 2.0f;
    float age = 0.0f;
    Torvane::SpriteAnimation animation;
};

class CrabBoss : public Mob
{
public:
    enum State : uint32_t
    {
        Idle = 0,
        Walk = 1,
        WindUp = 2,
        Airborne = 3,
        Landing = 4,
        Claw = 5,
        Bubbles = 6,
        Dying = 7,
    };

    // The sheet is stored at a quarter of the size it is laid out and drawn at: 12 x 8 frames of
    // 824 x 768 pixels would make a texture wider than graphics cards take, and a quarter of a
    // gigabyte once decoded.
    static constexpr float kTexel = 4.0f;
    static constexpr float kMaxHealth = 16000.0f;

    explicit CrabBoss(sf::Vector2f position);

    void Init() override;
    sf::Sprite LoadSprite() override;
    void Update(float dt, const WorldView& view, sf::Sprite* shared) override;
    void Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite* shared) override;
    // How far the player may be, in reaches, while it is in the air after a leap.
    static constexpr float kLeapHold = 2.0f;

    // In the fight (the player within its reach, or within kLeapHold reaches while it is in the
    // air after a leap) or dying.
    bool HoldsItsChunks() const override;
    // In the fight it waits for its chunk; left behind it goes, without loot; dying, it drops its
    // loot where it lies.
    void ChunkNotLoaded() override;
    // A dying crab drops its loot now.
    void FinishDying() override;

    // Frame events.
    void LandingShock();
    void ClawAttack();
    void StartBubbles();
    void StopBubbles();
    void DropLoot();

    void SpawnBubble();
    void UpdateBubbles(float dt);

    // Breaks the soft blocks (dirt, grass, sand) of the upper half of a disc of radius 5 around the
    // crab's cell, its own row included.
    void Dig();

    float walkSpeed = 400.0f; // times the 1/60 s frame its pace was set at: 6.7 cells a second
    float clawDamage = 15.0f;
    float bubbleDamage = 6.0f;
    float landingDamage = 25.0f;
    float clawRange = 4.0f;
    float bubbleRange = 40.0f;
    float jumpRange = 80.0f;
    float detectRange = 80.0f;
    bool hasJumped = false;
    float clawCooldown = 0.0f;
    float clawCooldownTime = 1.0f;
    float bubbleCooldown = 0.0f;
    float bubbleCooldownTime = 3.0f;
    float jumpCooldown = 0.0f;
    float jumpCooldownTime = 5.0f;
    std::vector<CrabBubble> bubbles;
    sf::Sprite bubbleSprite;
    Torvane::SpriteAnimation bubbleAnimation;
    bool bubbling = false;
    float bubbleSpeed = 12.0f;
    float bubbleTimer = 0.0f;
    float bubbleInterval = 0.01f;
    float walkSoundTimer = 0.0f;

    // Shows a state's animation from its first frame; the time into the frame is kept.
    void EnterState(uint32_t state);
    // Killed: its health is gone (its dying animation starts with its next update) or it plays it.
    bool IsDying() const { return animationState == Dying || health <= 0.0f; }

private:
    void RunStateMachine(float dt, b2Vec2 player, float d);
    void Leap(b2Vec2 player);
    void Footstep();
    bool Grounded() const { return onGround || groundGraceTimer >= 0.0f; }
    // The player's body point, or a point far away without a player.
    b2Vec2 PlayerPoint() const;

    boss::Bar bar;
    std::optional<Torvane::UIText> hoverText;
};
