/*
 * Drives a boss made of one body, two free-moving heads and lists of fireballs and laser beams. In
 * Idle the body hovers near the player until Roll picks an attack by remaining health; that
 * attack's method then runs each update, moving bodyState from wind-up through strike to return
 * and back to Idle. attackTimer is shared by all these phases, so whoever changes the phase resets
 * it. Shots live on independently of the attack that fired them, and hits on the player are found
 * by distance and angle, not by contacts. DropLoot ends the fight once.
 */
#include "entities/HadesBoss.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "entities/CollectItem.h"
#include "entities/EffectParticles.h"
#include "entities/EntityHost.h"
#include "entities/EntityList.h"
#include "entities/FixtureTag.h"
#include "entities/HadesParticles.h"
#include "entities/ParticleEmitter.h"
#include "entities/WorldPlayer.h"
#include "events/GameEvents.h"
#include "world/WorldSettings.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Shader.hpp>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
// Both sizes stand in when the texture is missing, so the frame arithmetic still works and the
// fight runs without pictures.
const sf::Vector2u kBodySheet{2240, 1568}; // 10 x 7 frames of 224 texture pixels
const sf::Vector2u kHeadSheet{1400, 1400}; // 4 x 4 frames of 350 texture pixels
const char* const kFireballSound = "Sounds/Effects/Mobs/Hades_Fireball.ogg";

// The finished flag has to be cleared as well: the laser phases and the twitch wait on it, and a
// stale one would end them at once.
void Restart(Torvane::SpriteAnimation& animation)
{
    animation.frame = 0;
    animation.elapsed = 0.0f;
    animation.finished = false;
}

float Distance(b2Vec2 a, b2Vec2 b)
{
    return (a - b).Length();
}

// The points the heads take in each volley of the barrage, relative to the player.
const b2Vec2 kVolleyHead1[3] = {{-15.0f, 15.0f}, {0.0f, 15.0f}, {15.0f, 15.0f}};
// Each point is the first head's point negated, so the heads stand on opposite sides of the
// player: (-15, 15) against (15, -15) in the first volley.
const b2Vec2 kVolleyHead2[3] = {{15.0f, -15.0f}, {0.0f, -15.0f}, {-15.0f, -15.0f}};
} // namespace

HadesBoss::HadesBoss(sf::Vector2f position) : Entity(position)
{
    type = EntityType::HadesBoss;
    air = 30.0f;
    sharesSprite = false;
    innerColliders = true;
}

// The heads and beams are extra bodies that only this class knows about, so they are destroyed
// here when the boss goes without dying. After DropLoot the laser list is empty. Without a world
// there is no physics to clean up.
HadesBoss::~HadesBoss()
{
    if (!world) return;
    b2World& physics = world->GetB2World();
    boss::DestroyOwnedBody(physics, headBody1);
    boss::DestroyOwnedBody(physics, headBody2);
    for (HadesLaser& laser : lasers)
        boss::DestroyOwnedBody(physics, laser.body);
}

sf::Sprite HadesBoss::LoadSprite()
{
    sf::Sprite loaded;
    sf::Vector2u sheet = kBodySheet;
    if (const sf::Texture* texture =
            boss::Texture(world->Services().resources, "Sprites/Hades/Spritesheet.png"))
    {
        loaded.setTexture(*texture);
        sheet = texture->getSize();
    }
    // Centred on one frame, so the body is drawn around its point.
    loaded.setOrigin(static_cast<float>(sheet.x / 10) * 0.5f, static_cast<float>(sheet.y / 7) * 0.5f);
    return loaded;
}

// The order counts: the heads start at the body's position, the frame sizes come from the loaded
// textures, and the states can only be set once the animations they restart exist.
void HadesBoss::Init()
{
    b2World& physics = world->GetB2World();
    body = boss::MakeBody(physics, b2Vec2(spawnPosition.x, -spawnPosition.y), true);
    // These bits pair with the fire ball's filter: its mask 0x0006 contains 0x0002 and its
    // category 0x0008 is contained in 0x000C.
    boss::AddCircle(body, 6.0f, false, 0x0002, 0x000C, &TagOf(FixtureTag::Entity));
    headBody1 = boss::MakeBody(physics, body->GetPosition(), false);
    // The heads carry no tag, so FixtureTag::Of gives null for them; their bites are measured in
    // BiteCheck instead.
    boss::AddCircle(headBody1, 3.5f, true, 0x0001, 0xFFFF, nullptr);
    headBody2 = boss::MakeBody(physics, body->GetPosition(), false);
    boss::AddCircle(headBody2, 3.5f, true, 0x0001, 0xFFFF, nullptr);

    maxHealth = health = kMaxHealth;
    Torvane::ResourceManager& resources = world->Services().resources;
    for (OutlineEmitter* emitter :
         {&flameEmitter, &fireballEmitter, &laserEmitter, &laserSparkEmitter, &sparkEmitter})
        emitter->Use(world->Services());

    sprite = LoadSprite();
    const sf::Texture* bodyTexture = sprite.getTexture();
    const sf::Vector2u sheet = bodyTexture ? bodyTexture->getSize() : kBodySheet;
    const int fw = static_cast<int>(sheet.x / 10);
    const int fh = static_cast<int>(sheet.y / 7);
    // The body state is the row of the sheet, so the state values and the rows must stay in step.
    // With frames of 224 pixels, state 3 starts at y 672.
    for (uint32_t k = 0; k < 7; ++k)
        bodyAnimations[k] = Torvane::SpriteAnimation(
            &sprite, 10, 5.0f, sf::IntRect(0, static_cast<int>(k) * fh, fw, fh), true, true, false);

    const sf::Texture* heads = boss::Texture(resources, "Sprites/Hades/Cerbere.png");
    const sf::Vector2u headSheet = heads ? heads->getSize() : kHeadSheet;
    const int hw = static_cast<int>(headSheet.x / 4);
    const int hh = static_cast<int>(headSheet.y / 4);
    struct HeadRow
    {
        int column, row;
        uint32_t frames;
        float fps;
    };
    // One entry per head state, in the order of the state values: first column, row, number of
    // frames, frames per second. The fourth entry starts at column 1 of row 2, which is pixel
    // (350, 700) on the full-size sheet, and runs for three frames to the end of the row.
    const HeadRow rows[7] = {{0, 0, 1, 1.0f}, {0, 1, 2, 3.0f}, {0, 2, 1, 1.0f}, {1, 2, 3, 6.0f},
                             {0, 3, 1, 3.0f}, {1, 3, 2, 6.0f}, {3, 3, 1, 1.0f}};
    for (sf::Sprite* head : {&headSprite1, &headSprite2})
    {
        if (heads) head->setTexture(*heads);
        // Draw multiplies the scale by kHeadTexel, so dividing by it here keeps the pivot at the
        // same place on screen whatever the texture's resolution.
        head->setOrigin(350.0f / kHeadTexel, 350.0f / kHeadTexel);
        head->setTextureRect(sf::IntRect(0, 0, hw, hh));
    }
    for (uint32_t k = 0; k < 7; ++k)
    {
        const sf::IntRect first(rows[k].column * hw, rows[k].row * hh, hw, hh);
        headAnimations1[k] =
            Torvane::SpriteAnimation(&headSprite1, rows[k].frames, rows[k].fps, first, true, true, false);
        headAnimations2[k] =
            Torvane::SpriteAnimation(&headSprite2, rows[k].frames, rows[k].fps, first, true, true, false);
    }
    SetBodyState(Idle);
    SetHeadState(1, Rest);
    SetHeadState(2, Rest);

    bar.Load(resources, boss::kHadesBar);
    boss::UseCentred(resources, bubbleSprite, "Sprites/Crab/Bubble.png");
    // This one and laserAnimation are never played themselves; each fireball or beam takes a copy
    // and advances it at its own pace.
    bubbleAnimation =
        Torvane::SpriteAnimation(&bubbleSprite, 4, 10.0f, sf::IntRect(0, 0, 128, 256), true, false, false);
    if (const sf::Texture* laser = boss::Texture(resources, "Sprites/Hades/Laser.png"))
        laserSprite.setTexture(*laser);
    // The pivot is the middle of the frame's top edge, so the beam turns about its source and not
    // about its centre.
    laserSprite.setOrigin(250.0f, 0.0f);
    laserAnimation =
        Torvane::SpriteAnimation(&laserSprite, 12, 24.0f, sf::IntRect(0, 500, 500, 500), true, false, false);

    fireballEmitter.backgroundTexture = "Sprites/Particles/Background_Fireball.png";
    fireballEmitter.outlineColor = sf::Color(255, 250, 0, 255);
    fireballEmitter.outlineThickness = 20.0f;
    flameEmitter.outlineColor = sf::Color(212, 175, 55, 255);
    laserEmitter.outlineColor = sf::Color(0, 0, 255, 255);
    laserSparkEmitter.outlineColor = sf::Color(0, 0, 255, 255);
    sparkEmitter.outlineColor = sf::Color(255, 0, 0, 255);

    // laserShader is only set after a successful load; while it is null DrawLasers draws the beam
    // plain.
    if (sf::Shader::isAvailable())
    {
        auto shader = std::make_unique<sf::Shader>();
        if (shader->loadFromFile("Assets/Shaders/Laser_Shader.frag", sf::Shader::Fragment))
        {
            if (const sf::Texture* replacement =
                    boss::Texture(resources, "Sprites/Particles/Background_Laser.png"))
                shader->setUniform("replacementTexture", *replacement);
            laserShader = std::move(shader);
        }
    }

    bobTween = Torvane::Tween(3, 0.0f, 1.0f, 1.0f);
}

// Counts a player without a physics body as absent, so callers can use GetBody() after a single
// null check.
WorldPlayer* HadesBoss::Player() const
{
    WorldPlayer* player = world ? world->GetPlayer() : nullptr;
    return player && player->GetBody() ? player : nullptr;
}

void HadesBoss::SetBodyState(uint32_t state)
{
    bodyState = state;
    Restart(bodyAnimations[state]);
}

void HadesBoss::SetHeadState(int head, uint32_t state)
{
    if (head == 1)
    {
        headState1 = state;
        Restart(headAnimations1[state]);
    }
    else
    {
        headState2 = state;
        Restart(headAnimations2[state]);
    }
}

// Takes r from 1 to 100 and reads it against one of three tables, with harder attacks joining as
// health falls. At 60% health, 1 to 15 bites, 16 to 30 shoots, 31 to 65 fires the laser and 66 to
// 100 bites and shoots. The comparisons are strict, so exactly 75% already uses the second table
// and exactly 50% the third.
HadesBoss::Attack HadesBoss::ChooseAttack(float health, float maxHealth, int r)
{
    if (health > 0.75f * maxHealth) return r <= 50 ? Attack::Bite : Attack::Fireballs;
    if (health > 0.5f * maxHealth)
    {
        if (r <= 15) return Attack::Bite;
        if (r <= 30) return Attack::Fireballs;
        if (r <= 65) return Attack::Laser;
        return Attack::BiteAndFire;
    }
    if (r <= 10) return Attack::Bite;
    if (r <= 20) return Attack::Fireballs;
    if (r <= 35) return Attack::Laser;
    if (r <= 50) return Attack::BiteAndFire;
    if (r <= 75) return Attack::SparksAndRain;
    return Attack::Barrage;
}

// Roll clears the flags before it raises one, so at most one is set and the order of the tests
// does not matter.
HadesBoss::Attack HadesBoss::CurrentAttack() const
{
    if (attackBite) return Attack::Bite;
    if (attackFireballs) return Attack::Fireballs;
    if (attackLaser) return Attack::Laser;
    if (attackBiteAndFire) return Attack::BiteAndFire;
    if (attackSparksAndRain) return Attack::SparksAndRain;
    if (attackBarrage) return Attack::Barrage;
    return Attack::None;
}

void HadesBoss::ClearAttacks()
{
    attackBite = attackFireballs = attackLaser = attackBiteAndFire = attackSparksAndRain = attackBarrage =
        false;
}

void HadesBoss::Update(float dt, const WorldView& view, sf::Sprite*)
{
    // A boss that lost its health since the last update gets no further move or shot.
    if (health <= 0.0f)
    {
        DropLoot();
        return;
    }
    if (!body) return;
    bodyAnimations[bodyState].Update(dt);
    headAnimations1[headState1].Update(dt);
    headAnimations2[headState2].Update(dt);

    const WorldPlayer* player = Player();
    const b2Vec2 p = player ? player->GetBody()->GetPosition() : body->GetPosition();
    if (player)
    {
        // In Idle this also clears the attack flags, so a flag lives from the Roll that leaves
        // Idle until its attack has brought the body back.
        UpdateMovement(dt, p);
        if (bodyState == Idle)
        {
            // UpdateMovement has already added dt to the same timer in this update, so idle time
            // counts twice and the 2.0 is reached after about one second.
            attackTimer += dt;
            if (attackTimer >= 2.0f) Roll();
        }
        if (attackBite) AttackBite(dt, p);
        if (attackFireballs) AttackFireballs(dt, p);
        if (attackLaser) AttackLaser(dt, p);
        if (attackBiteAndFire) AttackBiteAndFire(dt, p);
        if (attackSparksAndRain) AttackSparksAndRain(dt, p);
        if (attackBarrage) AttackBarrage(dt, p);
    }

    const b2Vec2 b = body->GetPosition();
    // Particles are placed in cells with y down, hence -b.y; the target 8.0f - b.y lies eight
    // cells below the body.
    flameEmitter.Emit<DarkFlameHadesParticle>(b.x + 0.25f, -b.y, 5, sf::Vector2f(b.x, 8.0f - b.y),
                                              sf::Color(150, 25, 255, 255));
    for (const HadesFireball& ball : fireballs)
        fireballEmitter.Emit<FireBallHades>(ball.x, -ball.y, 2);

    fireballEmitter.Update(dt, view);
    if (hurtFlash > 0.0f) hurtFlash -= dt;
    bobTween.Update(dt);
    if (bobTween.IsFinished()) bobTween.Reverse();
    flameEmitter.Update(dt, view);
    laserEmitter.Update(dt, view);
    laserSparkEmitter.Update(dt, view);
    sparkEmitter.Update(dt, view);

    // Shots advance in any body state, so balls and beams outlast their attack. With no player to
    // measure against they stand still and do not age.
    if (player)
    {
        UpdateFireballs(dt, p);
        UpdateLasers(dt, p);
    }
    if (health <= 0.0f) DropLoot();
}

void HadesBoss::Roll()
{
    const int r = world->Services().random.Below(100) + 1;
    ClearAttacks();
    const Attack attack = ChooseAttack(health, maxHealth, r);
    switch (attack)
    {
    case Attack::Bite:
        attackBite = true;
        break;
    case Attack::Fireballs:
        attackFireballs = true;
        break;
    case Attack::Laser:
        attackLaser = true;
        break;
    case Attack::BiteAndFire:
        attackBiteAndFire = true;
        break;
    case Attack::SparksAndRain:
        attackSparksAndRain = true;
        break;
    case Attack::Barrage:
        attackBarrage = true;
        break;
    case Attack::None:
        break;
    }
    // The laser has its own charge state, whose animation sets its length; the other attacks share
    // WindUp, which is timed by attackTimer and so needs it at zero.
    SetBodyState(attack == Attack::Laser ? LaserCharge : WindUp);
    if (attack == Attack::Laser || attack == Attack::SparksAndRain)
        boss::PlaySfx(world->Services().sounds, "Sounds/Effects/Mobs/Hades_Charge.ogg");
    attackTimer = 0.0f;
}

// The head is placed directly and not pushed by velocity, so terrain does not stop it. The
// distance and multiplier go to FollowStep, and the angle is applied as given, without smoothing.
void HadesBoss::Follow(b2Body* head, b2Vec2 goal, float distance, float multiplier, float dt, float angle)
{
    head->SetTransform(boss::FollowStep(head->GetPosition(), goal, distance, multiplier, dt), angle);
}

float HadesBoss::Face(b2Body* head, b2Vec2 p)
{
    return head->GetPosition().x >= p.x ? kPi : 0.0f;
}

// Turns by a share 2 * dt of the remaining angle, so the head swings fast at first and then
// settles. From angle 0 with the player straight above (1.57) and dt 0.1 it turns by about 0.31.
// Wrapping the difference keeps it from going the long way round.
float HadesBoss::AimAt(b2Body* head, b2Vec2 p, float dt)
{
    const b2Vec2 h = head->GetPosition();
    const float a = head->GetAngle();
    return a + 2.0f * boss::WrapAngle(std::atan2(p.y - h.y, p.x - h.x) - a) * dt;
}

// The second offset is measured from head 1, not from the body: -5 and 8 put the heads 5 cells
// left and 3 cells right of it, while -8 and 5 put them 8 and 3 cells left. Head 1 is moved first
// because head 2 follows its new position.
void HadesBoss::HeadsBesideBody(float dt, b2Vec2 p, float offset1, float offset2)
{
    const b2Vec2 b = body->GetPosition();
    Follow(headBody1, b2Vec2(b.x + offset1, b.y - 2.0f), Distance(b, headBody1->GetPosition()), 5.0f, dt,
           Face(headBody1, p));
    const b2Vec2 h1 = headBody1->GetPosition();
    Follow(headBody2, b2Vec2(h1.x + offset2, h1.y), Distance(h1, headBody2->GetPosition()), 5.0f, dt,
           Face(headBody2, p));
}

void HadesBoss::UpdateMovement(float dt, b2Vec2 p)
{
    if (bodyState == Idle)
    {
        const b2Vec2 b = body->GetPosition();
        // The resting place is 20 cells left of the player and a little over 5 above. Only Idle
        // moves the body, so it hangs where it was for the whole of an attack while the heads
        // chase the player.
        const b2Vec2 goal(p.x - 20.0f, p.y + bobTween.value + 5.0f);
        body->SetTransform(boss::FollowStep(b, goal, Distance(p, b), 3.0f, dt), 0.0f);
        HeadsBesideBody(dt, p, -5.0f, 8.0f);
        ClearAttacks();
        attackTimer += dt;
        // Drawn anew at each update, so this is a chance that is tried repeatedly and not a fixed
        // delay.
        const int twitchAfter = world->Services().random.Below(5) + 2;
        if (attackTimer >= static_cast<float>(twitchAfter))
        {
            SetHeadState(world->Services().random.Below(2) == 1 ? 2 : 1, Twitch);
            attackTimer = 0.0f;
        }
    }
    // Looks every 0.2 seconds whether the twitch has played out. Resetting the timer here also
    // holds back the next Roll while a head is twitching.
    if (headState1 == Twitch || headState2 == Twitch)
    {
        attackTimer += dt;
        if (attackTimer >= 0.2f)
        {
            if (headAnimations1[headState1].finished) SetHeadState(1, Rest);
            if (headAnimations2[headState2].finished) SetHeadState(2, Rest);
            attackTimer = 0.0f;
        }
    }
}

void HadesBoss::SetHeadAlpha(float alpha)
{
    // Clamped first because converting a float outside 0 to 255 to a byte is undefined.
    const auto a = static_cast<sf::Uint8>(std::clamp(alpha, 0.0f, 255.0f));
    headSprite1.setColor(sf::Color(255, 255, 255, a));
    headSprite2.setColor(sf::Color(255, 255, 255, a));
}

// Stores where the player was when the strike began. The lunges run at this height, so a player
// who moves up or down gets out of their way, while moving sideways does not help.
void HadesBoss::CatchTarget(b2Vec2 p)
{
    targetX = p.x;
    targetY = p.y;
}

// Called at each update of a strike; the latch limits it to one bite per head and strike. 16 is
// the squared reach, so the head has to come within 4 cells.
void HadesBoss::BiteCheck(b2Body* head, bool& ready, b2Vec2 p)
{
    if (!ready || (p - head->GetPosition()).LengthSquared() >= 16.0f) return;
    ready = false;
    if (WorldPlayer* player = Player()) player->TakeDamage(biteDamage);
}

// Fades the heads back in beside the body over one second: alpha is 102 after 0.4 seconds. It
// returns true just once, on the update that switches to Idle, and the caller drops its attack
// flag then. It counts from zero, so attackTimer must be reset before Return begins.
bool HadesBoss::ReturnHeads(float dt, b2Vec2 p, bool resetHeads)
{
    attackTimer += dt;
    HeadsBesideBody(dt, p, -5.0f, 8.0f);
    if (attackTimer < 1.0f)
    {
        SetHeadAlpha(attackTimer * 255.0f);
        if (resetHeads)
        {
            SetHeadState(1, Rest);
            SetHeadState(2, Rest);
        }
    }
    if (attackTimer > 1.0f && bodyState != Idle)
    {
        SetHeadAlpha(255.0f);
        SetBodyState(Idle);
        attackTimer = 0.0f;
        return true;
    }
    return false;
}

// Two seconds of wind-up with a head 15 cells to either side of the player, two seconds of strike,
// then ReturnHeads.
void HadesBoss::AttackBite(float dt, b2Vec2 p)
{
    if (bodyState == WindUp)
    {
        Follow(headBody1, b2Vec2(p.x - 15.0f, p.y), Distance(p, headBody1->GetPosition()), 3.0f, dt,
               Face(headBody1, p));
        Follow(headBody2, b2Vec2(p.x + 15.0f, p.y), Distance(p, headBody2->GetPosition()), 3.0f, dt,
               Face(headBody2, p));
        attackTimer += dt;
        if (attackTimer > 2.0f)
        {
            SetBodyState(Strike);
            SetHeadState(1, Open);
            SetHeadState(2, Open);
            CatchTarget(p);
            attackTimer = 0.0f;
            biteReady1 = biteReady2 = true;
        }
    }
    else if (bodyState == Strike)
    {
        attackTimer += dt;
        const float t = attackTimer;
        if (t > 0.5f && t < 2.0f)
        {
            const b2Vec2 lunge(p.x, targetY);
            // The goals lie 40 cells beyond the player on the opposite sides, so the heads cross
            // and pass through instead of stopping at the target.
            Follow(headBody1, b2Vec2(p.x + 40.0f, targetY), Distance(lunge, headBody1->GetPosition()), 1.0f,
                   dt, 0.0f);
            Follow(headBody2, b2Vec2(p.x - 40.0f, targetY), Distance(lunge, headBody2->GetPosition()), 1.0f,
                   dt, kPi);
            BiteCheck(headBody1, biteReady1, p);
            BiteCheck(headBody2, biteReady2, p);
            // The head state doubles as the mark that the bite has begun, so the animation and the
            // sound start once and not at each update.
            if (headState1 != Bite && headState2 != Bite)
            {
                SetHeadState(1, Bite);
                SetHeadState(2, Bite);
                boss::PlaySfx(world->Services().sounds, "Sounds/Effects/Mobs/Hades_Bite.ogg");
            }
        }
        // Fades out over the second half of the strike: 1.5 seconds in, alpha is about 127. The
        // heads are invisible by the time they are moved back to the body.
        if (t > 1.0f && t < 2.0f) SetHeadAlpha(255.0f - (t - 1.0f) * 255.0f);
        if (t > 2.0f)
        {
            EndStrike();
        }
    }
    else if (bodyState == Return && ReturnHeads(dt, p, false))
        attackBite = false;
}

// The wind-up and strike shared by AttackFireballs and AttackBarrage. It returns true on the one
// update that ends the strike and leaves bodyState at Strike, so the caller must choose the next
// state at once or the strike would start over. In states other than WindUp and Strike it does
// nothing.
bool HadesBoss::FanVolley(float dt, b2Vec2 p, b2Vec2 goal1, b2Vec2 goal2, float windUp, int fan, bool fade)
{
    auto follow = [&]
    {
        // Both heads steer to their goals and turn gradually towards the player; the fan later
        // leaves at whatever angle they have reached, so a quick player is ahead of their aim.
        Follow(headBody1, goal1, Distance(p, headBody1->GetPosition()), 3.0f, dt, AimAt(headBody1, p, dt));
        Follow(headBody2, goal2, Distance(p, headBody2->GetPosition()), 3.0f, dt, AimAt(headBody2, p, dt));
    };
    if (bodyState == WindUp)
    {
        follow();
        attackTimer += dt;
        if (attackTimer > windUp)
        {
            SetBodyState(Strike);
            SetHeadState(1, Aim);
            SetHeadState(2, Aim);
            CatchTarget(p);
            attackTimer = 0.0f;
        }
        return false;
    }
    if (bodyState != Strike) return false;

    attackTimer += dt;
    const float t = attackTimer;
    if (t > 0.5f && t < 1.5f)
    {
        follow();
        // Entering Fire is what marks the volley as shot, which gives one fan per head and strike.
        if (headState1 != Fire && headState2 != Fire)
        {
            SetHeadState(1, Fire);
            SetHeadState(2, Fire);
            SpawnFireballFan(headBody1, fan);
            SpawnFireballFan(headBody2, fan);
            boss::PlaySfx(world->Services().sounds, kFireballSound,
                          boss::RandomPitch(world->Services().random));
        }
    }
    if (t > 1.5f && t < 2.0f)
    {
        if (fade) SetHeadAlpha(255.0f - (t - 1.0f) * 255.0f);
        if (headState1 != AfterFire && headState2 != AfterFire)
        {
            SetHeadState(1, AfterFire);
            SetHeadState(2, AfterFire);
        }
    }
    if (t > 2.0f)
    {
        attackTimer = 0.0f;
        return true;
    }
    return false;
}

void HadesBoss::AttackFireballs(float dt, b2Vec2 p)
{
    if (bodyState == Return)
    {
        if (ReturnHeads(dt, p, true)) attackFireballs = false;
        return;
    }
    if (FanVolley(dt, p, b2Vec2(p.x - 15.0f, p.y + 15.0f), b2Vec2(p.x + 15.0f, p.y + 15.0f), 2.0f, 5, true))
        SetBodyState(Return);
}

// The charge and the recovery last as long as their animations; only the firing phase goes by the
// timer, for five seconds.
void HadesBoss::AttackLaser(float dt, b2Vec2 p)
{
    const b2Vec2 b = body->GetPosition();
    if (bodyState != LaserRecovery)
        laserSparkEmitter.Emit<LaserSparksHadesParticle>(b.x + 4.5f, -b.y - 4.5f, 1,
                                                         sf::Vector2f(b.x + 4.5f, -b.y - 4.5f));
    if (bodyState == LaserCharge)
    {
        // These offsets hold both heads on the left, clear of the point to the right of the body
        // where the beam starts; recovery moves them apart again.
        HeadsBesideBody(dt, p, -8.0f, 5.0f);
        laserEmitter.Emit<LaserHadesParticle>(b.x + 4.5f, -b.y - 4.5f, 5,
                                              sf::Vector2f(b.x + 4.5f, -b.y - 4.5f));
        if (bodyAnimations[LaserCharge].finished)
        {
            boss::PlaySfx(world->Services().sounds, "Sounds/Effects/Mobs/Hades_Laser.ogg");
            SetBodyState(LaserFiring);
            CatchTarget(p);
            attackTimer = 0.0f;
        }
    }
    else if (bodyState == LaserFiring)
    {
        HeadsBesideBody(dt, p, -8.0f, 5.0f);
        attackTimer += dt;
        // Keeps a single beam alive. Should it expire within the five seconds, another is aimed at
        // the player's position at that moment.
        if (lasers.empty()) SpawnLaser(body, p);
        if (attackTimer > 5.0f)
        {
            SetBodyState(LaserRecovery);
            attackTimer = 0.0f;
        }
    }
    else if (bodyState == LaserRecovery)
    {
        HeadsBesideBody(dt, p, -5.0f, 8.0f);
        if (bodyAnimations[LaserRecovery].finished)
        {
            SetBodyState(Idle);
            attackTimer = 0.0f;
            attackLaser = false;
        }
    }
}

// Head 1 runs the lunge of AttackBite while head 2 holds above and right of the player and shoots,
// on the same two-second phases.
void HadesBoss::AttackBiteAndFire(float dt, b2Vec2 p)
{
    const b2Vec2 fireGoal(p.x + 15.0f, p.y + 15.0f);
    if (bodyState == WindUp)
    {
        Follow(headBody1, b2Vec2(p.x - 15.0f, p.y), Distance(p, headBody1->GetPosition()), 3.0f, dt,
               Face(headBody1, p));
        Follow(headBody2, fireGoal, Distance(p, headBody2->GetPosition()), 3.0f, dt, AimAt(headBody2, p, dt));
        attackTimer += dt;
        if (attackTimer > 2.0f)
        {
            SetBodyState(Strike);
            SetHeadState(1, Open);
            SetHeadState(2, Aim);
            CatchTarget(p);
            attackTimer = 0.0f;
            biteReady1 = true;
        }
    }
    else if (bodyState == Strike)
    {
        attackTimer += dt;
        const float t = attackTimer;
        if (t > 0.5f && t < 2.0f)
        {
            Follow(headBody1, b2Vec2(p.x + 40.0f, targetY),
                   Distance(b2Vec2(p.x, targetY), headBody1->GetPosition()), 1.0f, dt, 0.0f);
            BiteCheck(headBody1, biteReady1, p);
            Follow(headBody2, fireGoal, Distance(p, headBody2->GetPosition()), 3.0f, dt,
                   AimAt(headBody2, p, dt));
            // Head 1 stays in Bite until EndStrike, so this holds off a second fan even after head
            // 2 has moved on to AfterFire.
            if (headState1 != Bite && headState2 != Fire)
            {
                SetHeadState(1, Bite);
                SetHeadState(2, Fire);
                SpawnFireballFan(headBody2, 5);
                boss::PlaySfx(world->Services().sounds, kFireballSound,
                              boss::RandomPitch(world->Services().random));
            }
        }
        if (t > 1.0f && t < 2.0f)
        {
            SetHeadAlpha(255.0f - (t - 1.0f) * 255.0f);
            if (headState2 != AfterFire) SetHeadState(2, AfterFire);
        }
        if (t > 2.0f)
        {
            EndStrike();
        }
    }
    else if (bodyState == Return && ReturnHeads(dt, p, false))
        attackBiteAndFire = false;
}

// Head 1 shoots from the left, head 2 bites its way across from the right, and a curtain of
// fireballs comes down at the same time.
void HadesBoss::AttackSparksAndRain(float dt, b2Vec2 p)
{
    const b2Vec2 b = body->GetPosition();
    if (bodyState != Return)
        sparkEmitter.Emit<SparksHadesParticle>(b.x + 4.0f, -b.y - 4.0f, 1,
                                               sf::Vector2f(b.x + 4.0f, -b.y - 4.0f));
    if (bodyState == WindUp)
    {
        Follow(headBody1, b2Vec2(p.x - 25.0f, p.y), Distance(p, headBody1->GetPosition()), 3.0f, dt,
               Face(headBody1, p));
        Follow(headBody2, b2Vec2(p.x + 25.0f, p.y), Distance(p, headBody2->GetPosition()), 3.0f, dt,
               Face(headBody2, p));
        attackTimer += dt;
        if (attackTimer > 2.0f)
        {
            SetBodyState(Strike);
            SetHeadState(1, Aim);
            SetHeadState(2, Open);
            CatchTarget(p);
            attackTimer = 0.0f;
            biteReady2 = true;
        }
    }
    else if (bodyState == Strike)
    {
        attackTimer += dt;
        const float t = attackTimer;
        if (t > 0.5f && t < 2.0f)
        {
            const b2Vec2 lunge(p.x, targetY);
            // Head 1 stays 25 cells left and is held at angle 0, facing right, so its fan opens
            // towards the player; head 2's goal is 40 cells past the player on that same side.
            Follow(headBody1, b2Vec2(p.x - 25.0f, targetY), Distance(lunge, headBody1->GetPosition()), 1.0f,
                   dt, 0.0f);
            Follow(headBody2, b2Vec2(p.x - 40.0f, targetY), Distance(lunge, headBody2->GetPosition()), 1.0f,
                   dt, kPi);
            BiteCheck(headBody2, biteReady2, p);
            if (headState1 != Fire && headState2 != Bite)
            {
                SetHeadState(1, Fire);
                SetHeadState(2, Bite);
                SpawnFireballFan(headBody1, 4);
                SpawnFireballRain(body);
                boss::PlaySfx(world->Services().sounds, kFireballSound,
                              boss::RandomPitch(world->Services().random));
            }
        }
        if (t > 1.0f && t < 2.0f) SetHeadAlpha(255.0f - (t - 1.0f) * 255.0f);
        if (t > 2.0f)
        {
            EndStrike();
        }
    }
    else if (bodyState == Return && ReturnHeads(dt, p, false))
        attackSparksAndRain = false;
}

void HadesBoss::AttackBarrage(float dt, b2Vec2 p)
{
    if (bodyState == Return)
    {
        if (ReturnHeads(dt, p, true))
        {
            barrageVolley = 0;
            attackBarrage = false;
        }
        return;
    }
    // Three volleys from three pairs of places; the heads fade after the last.
    const int v = std::clamp(barrageVolley, 0, 2);
    // Wind-ups are one second here instead of two, with seven balls per head. The fade is asked
    // for on the last volley only, so the heads stay visible while they change places.
    if (!FanVolley(dt, p, p + kVolleyHead1[v], p + kVolleyHead2[v], 1.0f, 7, v == 2)) return;
    if (v < 2)
    {
        SetBodyState(WindUp);
        ++barrageVolley;
    }
    else
        SetBodyState(Return);
    // Lets the new state begin in this same update. It goes no deeper than one call, since a fresh
    // WindUp makes FanVolley return false and Return leaves through the branch at the top.
    AttackBarrage(dt, p);
}

// A strike is over: the body draws back and both heads rest.
void HadesBoss::EndStrike()
{
    SetBodyState(Return);
    if (headState1 != Rest && headState2 != Rest)
    {
        SetHeadState(1, Rest);
        SetHeadState(2, Rest);
    }
    // ReturnHeads takes its fade-in from this timer.
    attackTimer = 0.0f;
}

// Spreads n balls evenly over 60 degrees around the head's angle: five go out at -30, -15, 0, 15
// and 30 degrees, seven at steps of 10. A single ball flies straight ahead, which also avoids
// dividing by n - 1 = 0.
void HadesBoss::SpawnFireballFan(b2Body* head, int n)
{
    n = std::max(n, 1);
    const b2Vec2 origin = head->GetPosition();
    const float a = head->GetAngle();
    for (int i = 0; i < n; ++i)
    {
        const float theta =
            n > 1 ? a - kPi / 6.0f + static_cast<float>(i) * (kPi / 3.0f) / static_cast<float>(n - 1) : a;
        HadesFireball ball;
        ball.x = origin.x;
        ball.y = origin.y;
        ball.vx = std::cos(theta) * fireballSpeed;
        ball.vy = std::sin(theta) * fireballSpeed;
        ball.animation = bubbleAnimation;
        fireballs.push_back(std::move(ball));
    }
}

// Drops 40 balls, about 5.1 cells apart, from 20 cells above the body. The row runs from 80 cells
// left of it to 120 right, which is centred on the player when the body is at its idle place 20
// cells to the left.
void HadesBoss::SpawnFireballRain(b2Body* from)
{
    const b2Vec2 b = from->GetPosition();
    const float spacing = 200.0f / 39.0f;
    for (int i = 0; i < 40; ++i)
    {
        HadesFireball ball;
        ball.x = b.x - 80.0f + static_cast<float>(i) * spacing;
        ball.y = b.y + 20.0f;
        ball.vx = 0.0f;
        ball.vy = -fireballSpeed;
        ball.animation = bubbleAnimation;
        fireballs.push_back(std::move(ball));
    }
}

void HadesBoss::UpdateFireballs(float dt, b2Vec2 p)
{
    // Runs backwards so that erasing a ball does not shift those still to be visited.
    for (size_t i = fireballs.size(); i-- > 0;)
    {
        HadesFireball& ball = fireballs[i];
        ball.x += ball.vx * dt;
        ball.y += ball.vy * dt;
        ball.animation.Update(dt);
        ball.age += dt;
        const float dx = p.x - ball.x, dy = p.y - ball.y;
        // The limit is a squared distance, so a ball hits within about 1.4 cells. Its life is
        // zeroed and it is erased in this same pass, so it cannot hit twice.
        if (dx * dx + dy * dy < 2.0f)
        {
            if (WorldPlayer* player = Player()) player->TakeDamage(fireballDamage);
            ball.life = 0.0f;
        }
        ball.life -= dt;
        if (ball.life <= 0.0f) fireballs.erase(fireballs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void HadesBoss::SpawnLaser(b2Body* from, b2Vec2 p)
{
    const b2Vec2 origin = from->GetPosition() + b2Vec2(5.0f, 4.5f);
    b2Body* beam = boss::MakeBody(world->GetB2World(), origin, false);
    b2PolygonShape box;
    // The box is 500 long, and its centre is moved forward by half of that, so it begins at the
    // body's origin and turning the body sweeps the beam around its source.
    box.SetAsBox(250.0f, laserWidth * 0.5f, b2Vec2(250.0f, 0.0f), 0.0f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.friction = 0.2f;
    fixture.density = 0.0f;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    beam->CreateFixture(&fixture);
    const float angle = std::atan2((p.y - 1.0f) - origin.y, (p.x - 1.0f) - origin.x);
    beam->SetTransform(origin, angle);

    HadesLaser laser;
    laser.body = beam;
    laser.x = origin.x;
    laser.y = origin.y;
    laser.angle = angle;
    laser.life = laserLifetime;
    laser.width = laserWidth;
    laser.animation = laserAnimation;
    lasers.push_back(std::move(laser));
}

// Turns each beam towards the player by no more than laserTurnRate * dt, so it lags behind and can
// be outrun. The source stays where the beam was fired, even if the boss moves off.
void HadesBoss::UpdateLasers(float dt, b2Vec2 p)
{
    for (size_t i = lasers.size(); i-- > 0;)
    {
        HadesLaser& laser = lasers[i];
        if (!laser.active) continue;
        laser.life -= dt;
        const float toPlayer = std::atan2(p.y - laser.y, p.x - laser.x);
        float turn = boss::WrapAngle(toPlayer - laser.body->GetAngle());
        const float limit = laserTurnRate * dt;
        if (std::fabs(turn) > limit) turn = turn > 0.0f ? limit : -limit;
        laser.body->SetTransform(laser.body->GetPosition(), laser.body->GetAngle() + turn);
        laser.angle = laser.body->GetAngle();
        laser.animation.Update(dt);

        const float dist = Distance(p, b2Vec2(laser.x, laser.y));
        // The hit zone is a wedge of 0.2 radians to each side and not the drawn width: at 50 cells
        // it reaches about 10 cells off the axis.
        const float off = std::fabs(boss::WrapAngle(toPlayer - laser.angle));
        // Scaled by dt, so the damage per second is twice laserDamageRate at any frame rate.
        if (laser.range >= dist && off <= 0.2f)
            if (WorldPlayer* player = Player()) player->TakeDamage(2.0f * dt * laserDamageRate);

        if (laser.life <= 0.0f)
        {
            laser.active = false;
            // The body goes first, since erasing the entry would lose the only pointer to it.
            boss::DestroyOwnedBody(world->GetB2World(), laser.body);
            lasers.erase(lasers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void HadesBoss::FinishDying()
{
    if (health <= 0.0f) DropLoot();
}

void HadesBoss::DropLoot()
{
    // Several paths lead here, and dead lets just the first one pay out the loot, the experience
    // and the castle changes.
    if (dead || !body) return;
    dead = true;
    alive = false;
    // Copied before DestroyBody, because the loot and the death particles still need the place.
    const b2Vec2 b = body->GetPosition();
    list->Add<CollectItem>(b.x, -b.y, world->Services().items, std::string("Raw_Sugilite"), 5);
    // Asks the world directly and not Player(), so the experience is granted even if the player
    // has no body at that moment.
    if (WorldPlayer* player = world->GetPlayer())
        player->GainExperience(world->Services().random.Below(150) + 150);
    b2World& physics = world->GetB2World();
    DestroyBody();
    boss::DestroyOwnedBody(physics, headBody1);
    boss::DestroyOwnedBody(physics, headBody2);
    for (HadesLaser& laser : lasers)
        boss::DestroyOwnedBody(physics, laser.body);
    lasers.clear();
    world->GetParticles().Emit<DeathParticle>(b.x, -b.y, 60, 5.0f);

    // The altar goes out and the castle opens, now with the way to the Creator.
    const sf::Vector2i castle = world->Settings().castleCell;
    // The altar fills the two cells above castleCell; with y below 2 the subtraction would go
    // negative and wrap in the cast to uint16_t.
    if (castle.x >= 0 && castle.y >= 2)
    {
        const auto x = static_cast<uint16_t>(castle.x);
        const auto y = static_cast<uint16_t>(castle.y);
        world->SetBlock(BlockId::Aidoneus_Altar_Off, x, static_cast<uint16_t>(y - 1), 0, 0);
        world->SetBlock(BlockId::Aidoneus_Altar_Off, x, static_cast<uint16_t>(y - 2), 0, 1);
    }
    world->MarkHadesDefeated();
    world->OpenCastle();
    world->Events().Emit(events::MobKilled{EntityType::HadesBoss});
}

// Tests the frame's rectangle, transparent parts included, in window pixels. It uses the position
// and scale of the last Draw, so it is out of date before the first one.
bool HadesBoss::Contains(sf::Vector2f point)
{
    return sprite.getTexture() && sprite.getGlobalBounds().contains(point);
}

void HadesBoss::DrawLasers(sf::RenderTarget& target, const WorldView& view)
{
    const b2Vec2 b = body ? body->GetPosition() : b2Vec2_zero;
    for (HadesLaser& laser : lasers)
    {
        if (!laser.active || !laser.body) continue;
        const sf::Vector2f start = boss::ToScreen(view, laser.body->GetPosition());
        const b2Vec2 endPoint =
            b2Vec2(laser.x, laser.y) + laser.range * b2Vec2(std::cos(laser.angle), std::sin(laser.angle));
        const sf::Vector2f end = boss::ToScreen(view, endPoint);
        laserSprite.setPosition(start);
        // The angle is taken between two screen points, so the flip of y is already in it. The
        // negative y scale below makes the picture extend upwards from its pivot, and the added 90
        // degrees turn up into right, where angle 0 points.
        laserSprite.setRotation(std::atan2(end.y - start.y, end.x - start.x) * 180.0f / kPi + 90.0f);
        laserEmitter.Emit<LaserHadesParticle>(b.x + 4.5f, -b.y - 4.5f, 1,
                                              sf::Vector2f(b.x + 4.5f, -b.y - 4.5f));
        laserSprite.setScale(view.zoom / 64.0f, -view.zoom / 64.0f * 30.0f);
        laserSprite.setTextureRect(laser.animation.FrameRect(laser.animation.frame));
        if (!laserSprite.getTexture()) continue;
        if (laserShader)
        {
            laserShader->setUniform("texture1", *laserSprite.getTexture());
            target.draw(laserSprite, laserShader.get());
        }
        else
            target.draw(laserSprite);
    }
}

// Paints from back to front: head 2, the flames, the body, head 1, then the shots and sparks, with
// the hover label and the health bar on top.
void HadesBoss::Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite*)
{
    if (!body || !headBody1 || !headBody2) return;
    const float z = view.zoom;
    const b2Vec2 b = body->GetPosition();
    sprite.setPosition(boss::ToScreen(view, b2Vec2(b.x, b.y - 2.0f)));
    sprite.setScale(static_cast<float>(facing) * z / 64.0f * kBodyTexel, z / 64.0f * kBodyTexel);
    const float half = static_cast<float>(view.viewport.x) * 0.5f;
    const float hs = z / 64.0f * kHeadTexel;
    for (auto [head, headBody] : {std::pair{&headSprite1, headBody1}, std::pair{&headSprite2, headBody2}})
    {
        const sf::Vector2f at = boss::ToScreen(view, headBody->GetPosition());
        // A head on the right half of the window usually faces left at an angle near 180 degrees,
        // which would show it upside down; flipping y as well sets it upright.
        head->setScale(-hs, at.x > half ? -hs : hs);
        head->setPosition(at);
        head->setRotation(headBody->GetAngle() * -57.29578f);
    }
    if (headSprite2.getTexture()) target.draw(headSprite2);
    flameEmitter.RenderToTexture(target, view);
    if (sprite.getTexture())
    {
        sprite.setColor(sf::Color::White);
        target.draw(sprite);
        // A second pass in black at alpha 170 darkens the body by two thirds while the flash
        // lasts; the colour is put back for the next frame.
        if (hurtFlash > 0.0f)
        {
            sprite.setColor(sf::Color(0, 0, 0, 170));
            target.draw(sprite);
            sprite.setColor(sf::Color::White);
        }
    }
    if (headSprite1.getTexture()) target.draw(headSprite1);
    fireballEmitter.RenderToTexture(target, view);
    DrawLasers(target, view);
    laserEmitter.RenderToTexture(target, view);
    laserSparkEmitter.RenderToTexture(target, view);
    sparkEmitter.RenderToTexture(target, view);
    if (list && list->pointer)
    {
        const sf::Vector2f mouse(static_cast<float>(list->pointer->x), static_cast<float>(list->pointer->y));
        if (Contains(mouse))
            boss::DrawHoverLabel(world->Services().resources, target, view, hoverText,
                                 boss::HoverLabel("Aidoneus", health, maxHealth),
                                 boss::ToScreen(view, b) + sf::Vector2f(0.0f, 222.25f));
    }
    bar.Draw(target, view, health, maxHealth);
}
