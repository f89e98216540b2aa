#pragma once
// The Creator: an eye over three turning rings, with two free-floating hands. Every three seconds
// while no attack runs it rolls one of six attacks from a table chosen by how much health it has
// left (clap, stars, black hole, sun, burst, twin lasers). It keeps running wherever its chunk is,
// and its death drops its loot once.
//
// It owns three Box2D bodies (body and hands) and the bodies of its laser beams while they burn;
// all go with it, whether it died or was removed. Positions are Box2D coordinates (y up).
#include "engine/SpriteAnimation.h"
#include "engine/Tween.h"
#include "entities/BossParts.h"
#include "entities/Entity.h"
#include "entities/ShaderEmitters.h"

#include <SFML/Graphics/Shader.hpp>
#include <box2d/b2_math.h>

#include <array>
#include <memory>
#include <vector>

class WorldPlayer;

struct TrailStar
{
    b2Vec2 position{0.0f, 0.0f};
    b2Vec2 velocity{0.0f, 0.0f};
    float lifetime = 2.0f;
    float angle = 0.0f;
};

struct StarShot
{
    b2Vec2 position{0.0f, 0.0f};
    b2Vec2 goal{0.0f, 0.0f};
    b2Vec2 velocity{0.0f, 0.0f};
    float lifetime = 10.0f;
    float delay = 0.2f;
    bool launched = false;
    bool arrived = false;
};

struct BlackHole
{
    b2Vec2 position{0.0f, 0.0f};
    float radius = 1.0f;
    float lifetime = 5.0f;
    float speed = 17.0f;
    float damage = 200.0f; // per second
    float pushStrength = 50.0f;
    float damageRadius = 2.0f;
    float reach = 5.0f;
    float time = 0.0f;
    float timeSpeed = 3.0f;
};

struct Sun
{
    b2Vec2 position{0.0f, 0.0f};
    float size = 0.5f;
    float growTime = 2.0f;
    float lifetime = 7.0f;
    float fullSize = 3.0f;
    float speed = 15.0f;
    float damage = 175.0f; // per second
    float time = 0.0f;
    float timeSpeed = 2.0f;
};

struct StarRay
{
    b2Vec2 position{0.0f, 0.0f};
    b2Vec2 direction{1.0f, 0.0f};
    float rotation = 0.0f;
    float speed = 24.0f;
    float hitRadius = 0.5f;
    float lifetime = 1.0f;
    float damage = 10.0f;
};

struct GammaRayBeam
{
    b2Body* body = nullptr;
    b2Vec2 origin{0.0f, 0.0f};
    float goalAngle = 0.0f;
    float angle = 0.0f;
    float direction = 1.0f;
    float lifetime = 5.0f;
    float length = 500.0f;
    Torvane::SpriteAnimation animation;
    bool active = true;
};

class Creator : public Entity
{
public:
    enum class Attack
    {
        Clap,
        Stars,
        BlackHole,
        Sun,
        Burst,
        Laser,
    };

    // The pictures are stored at half the size they are laid out and drawn at.
    static constexpr float kTexel = 2.0f;
    static constexpr float kMaxHealth = 640000.0f;

    explicit Creator(sf::Vector2f spawnPosition);
    ~Creator() override;

    void Init() override;
    sf::Sprite LoadSprite() override;
    void Update(float dt, const WorldView& view, sf::Sprite* shared) override;
    void Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite* shared) override;
    // Beaten (no health left) but not updated since: it drops its loot now.
    void FinishDying() override;

    // The attack a roll r (1-100) gives at a health.
    static Attack ChooseAttack(float health, float maxHealth, int r);
    void StartAttack(Attack attack, b2Vec2 player);

    void UpdateIdle(float dt, b2Vec2 p);
    void OnDeath();

    void UpdateClap(float dt, b2Vec2 p);
    void SpawnTrailStars(b2Body* hand);
    void UpdateStars(float dt, b2Vec2 p);
    void ShootStar(b2Body* hand, b2Vec2 p);
    void UpdateStarShots(float dt, b2Vec2 p);
    void UpdateBlackHoleAttack(float dt, b2Vec2 p);
    void UpdateBlackHoles(float dt, b2Vec2 p);
    void UpdateSunAttack(float dt);
    void UpdateSuns(float dt, b2Vec2 p);
    void UpdateSunRays(float dt, b2Vec2 p);
    void UpdateBurst(float dt, b2Vec2 p);
    void UpdateBurstRays(float dt, b2Vec2 p);
    void FireGammaRay(b2Body* from);
    void UpdateGammaRays(float dt, b2Vec2 p);

    float maxHealth = kMaxHealth;
    float attackTimer = 0.0f;
    float clock = 0.0f;
    b2Vec2 attackTarget{0.0f, 0.0f};
    bool idle = true;
    bool clapActive = false, starsActive = false, blackHoleActive = false, sunActive = false, burstActive = false,
         laserActive = false;
    bool readyForAttack = true;
    Torvane::Tween floatTween;
    std::array<b2Body*, 2> handBodies{nullptr, nullptr};
    std::array<float, 2> handAngle{0.0f, 0.0f};
    std::array<int, 2> handPose{4, 4}; // 1-4
    std::vector<TrailStar> trailStars;
    float trailStarSpeed = 24.0f;
    float contactDamage = 80.0f;
    OutlineEmitter emitter;
    std::array<float, 2> trailDistance{0.0f, 0.0f};
    float trailSpacing = 6.0f;
    std::vector<StarShot> starShots;
    float starShotClock = 0.0f;
    std::vector<BlackHole> blackHoles;
    bool blackHoleSpawned = false;
    std::vector<Sun> suns;
    bool sunSpawned = false;
    float sunRayTimer = 0.0f;
    std::vector<StarRay> sunRays, burstRays;
    bool burstFired = false;
    std::vector<GammaRayBeam> gammaRays;
    float laserDamage = 30.0f;
    float laserTurnSpeed = 0.5f;
    float laserLifetime = 5.0f;
    float laserWidth = 1.5f;
    bool laserStarted = false;

private:
    WorldPlayer* Player() const;
    void Hurt(float damage);
    // Moves a body towards a goal by the approach rule with the reference distance d.
    static void Approach(b2Body* b, b2Vec2 goal, float d, float gain, float dt, float angle);
    // An angle turned towards an aim.
    static float Turn(float a, float aim, float dt);
    void SetPose(int pose);
    void EndAttack(bool backToIdle);
    void DrawSuns(sf::RenderTarget& target, const WorldView& view);
    void DrawBlackHoles(sf::RenderTarget& target, const WorldView& view);
    void DrawGammaRays(sf::RenderTarget& target, const WorldView& view);

    sf::Sprite eyeSprite;
    std::array<sf::Sprite, 3> ringSprites;
    std::array<sf::Sprite, 2> handSprites;
    std::array<const sf::Texture*, 4> handTextures{};
    sf::Sprite cosmicSprite, starShotSprite, sunSprite, laserSprite, laserOriginSprite;
    Torvane::SpriteAnimation laserAnimation;
    std::unique_ptr<sf::Shader> handsShader, starShotShader, blackHoleShader, starShader, laserShader;
    boss::Bar bar;
    std::optional<Torvane::UIText> hoverText;
    bool dead = false;
};
