#pragma once
// Aidoneus, the Hades boss: a floating body with two detached heads that follows the player and,
// whenever it is idle, rolls one of six attacks from a table chosen by how much health it has
// left (bites, fans of fireballs, a turning laser, a rain of fireballs, a barrage). It keeps
// running wherever its chunk is. Its death drops its loot once, puts the castle altar out and
// marks the boss as defeated in the world's header.
//
// The boss owns three Box2D bodies besides nothing else of the world: its main body, its two head
// sensors and the beam of a laser while one burns. All are destroyed with the boss, whether it
// died or was removed.
#include "engine/SpriteAnimation.h"
#include "engine/Tween.h"
#include "entities/BossParts.h"
#include "entities/Entity.h"
#include "entities/ShaderEmitters.h"

#include <box2d/b2_math.h>

#include <map>
#include <memory>
#include <vector>

class WorldPlayer;

// A fireball (Box2D space).
struct HadesFireball
{
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f;
    float life = 2.0f;
    float age = 0.0f;
    Torvane::SpriteAnimation animation;
};

// A laser beam: a sensor body that turns towards the player.
struct HadesLaser
{
    b2Body* body = nullptr;
    float x = 0.0f, y = 0.0f; // origin
    float angle = 0.0f;
    float life = 5.0f;
    float range = 500.0f;
    float width = 1.5f;
    Torvane::SpriteAnimation animation;
    bool active = true;
};

class HadesBoss : public Entity
{
public:
    // Body states; the body state is also the attack phase.
    enum BodyState : uint32_t
    {
        Idle = 0,
        LaserCharge = 1,
        LaserFiring = 2,
        LaserRecovery = 3,
        WindUp = 4,
        Strike = 5,
        Return = 6,
    };
    enum HeadState : uint32_t
    {
        Rest = 0,
        Twitch = 1,
        Open = 2,
        Bite = 3,
        Aim = 4,
        Fire = 5,
        AfterFire = 6,
    };
    enum class Attack
    {
        None,
        Bite,
        Fireballs,
        Laser,
        BiteAndFire,
        SparksAndRain,
        Barrage,
    };

    // The body sheet (10 x 7 frames) is stored at a quarter and the heads (4 x 4) at half the size
    // they are laid out and drawn at, which keeps both textures small.
    static constexpr float kBodyTexel = 4.0f;
    static constexpr float kHeadTexel = 2.0f;
    static constexpr float kMaxHealth = 160000.0f;

    explicit HadesBoss(sf::Vector2f position);
    ~HadesBoss() override;

    void Init() override;
    sf::Sprite LoadSprite() override;
    void Update(float dt, const WorldView& view, sf::Sprite* shared) override;
    void Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite* shared) override;
    bool Contains(sf::Vector2f point) override;
    // Beaten (no health left) but not updated since: it drops its loot now.
    void FinishDying() override;

    // The attack a roll r (1-100) gives at a health, and whether it starts with the charge sound.
    static Attack ChooseAttack(float health, float maxHealth, int r);
    Attack CurrentAttack() const;

    void DropLoot();

    // The attacks, each run every frame while its flag is set.
    void AttackBite(float dt, b2Vec2 p);
    void AttackFireballs(float dt, b2Vec2 p);
    void AttackLaser(float dt, b2Vec2 p);
    void AttackBiteAndFire(float dt, b2Vec2 p);
    void AttackSparksAndRain(float dt, b2Vec2 p);
    void AttackBarrage(float dt, b2Vec2 p);
    // One volley of both heads: they aim at p from their goals through the wind-up, each fires a
    // fan of `fan` fireballs half a second into the strike and, with `fade`, fades after it.
    // True once the strike is over (its timer reset); the caller says what comes next.
    bool FanVolley(float dt, b2Vec2 p, b2Vec2 goal1, b2Vec2 goal2, float windUp, int fan, bool fade);

    void SpawnFireballFan(b2Body* head, int n);
    void SpawnFireballRain(b2Body* from);
    void SpawnLaser(b2Body* from, b2Vec2 p);
    void UpdateFireballs(float dt, b2Vec2 p);
    void UpdateLasers(float dt, b2Vec2 p);
    void DrawLasers(sf::RenderTarget& target, const WorldView& view);

    void SetBodyState(uint32_t state);
    void EndStrike();
    void SetHeadState(int head, uint32_t state);

    b2Body* headBody1 = nullptr;
    b2Body* headBody2 = nullptr;
    uint32_t bodyState = Idle, headState1 = Rest, headState2 = Rest;
    std::map<uint32_t, Torvane::SpriteAnimation> bodyAnimations, headAnimations1, headAnimations2;
    int32_t facing = -1;
    Torvane::Tween bobTween;
    OutlineEmitter flameEmitter, fireballEmitter, laserEmitter, laserSparkEmitter, sparkEmitter;
    float maxHealth = kMaxHealth;
    bool biteReady1 = false, biteReady2 = false;
    float attackTimer = 0.0f;
    float targetX = 0.0f, targetY = 0.0f;
    float biteDamage = 80.0f;
    std::vector<HadesFireball> fireballs;
    sf::Sprite bubbleSprite;
    Torvane::SpriteAnimation bubbleAnimation;
    float fireballSpeed = 24.0f;
    float fireballDamage = 60.0f;
    sf::Sprite laserSprite;
    Torvane::SpriteAnimation laserAnimation;
    std::vector<HadesLaser> lasers;
    float laserDamageRate = 15.0f;
    float laserTurnRate = 0.3f;
    float laserLifetime = 5.0f;
    float laserWidth = 1.5f;
    std::unique_ptr<sf::Shader> laserShader;
    bool attackBite = false, attackFireballs = false, attackLaser = false, attackBiteAndFire = false,
         attackSparksAndRain = false, attackBarrage = false;
    int32_t barrageVolley = 0;

    sf::Sprite sprite, headSprite1, headSprite2;

private:
    void UpdateMovement(float dt, b2Vec2 p);
    void Roll();
    void ClearAttacks();
    // The common end of an attack: the heads come back beside the body and fade in; `resetHeads`
    // puts both heads at rest during the fade. Returns true once the attack is over.
    bool ReturnHeads(float dt, b2Vec2 p, bool resetHeads);
    // Moves a head towards a goal by the follow rule, at an angle.
    void Follow(b2Body* head, b2Vec2 goal, float distance, float multiplier, float dt, float angle);
    // The angle a head faces the player with.
    static float Face(b2Body* head, b2Vec2 p);
    // The head's angle turned towards the player.
    static float AimAt(b2Body* head, b2Vec2 p, float dt);
    void SetHeadAlpha(float alpha);
    void CatchTarget(b2Vec2 p);
    void BiteCheck(b2Body* head, bool& ready, b2Vec2 p);
    WorldPlayer* Player() const;
    // Heads 1 and 2 beside the body, as in the idle movement and the returns.
    void HeadsBesideBody(float dt, b2Vec2 p, float offset1, float offset2);

    boss::Bar bar;
    std::optional<Torvane::UIText> hoverText;
    bool dead = false;
};
