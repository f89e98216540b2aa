/*
 * Runs a flying mob whose animation state is also its behaviour state: Update picks one branch per
 * frame from that state and the ground contact. In the air the crow wanders, closes in on a target
 * in range, then dives. A dive spans several frames: one stops the crow and sets Diving, a later
 * one launches it, and the following ones try to hit until it slows down. In the facing field 1
 * means left and -1 right. Init must run before Update, which does nothing without a body.
 */
#include "entities/Crow.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "entities/EntityHost.h"
#include "entities/WorldPlayer.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>

namespace
{
const sf::Vector2u kSheet{1536, 1024}; // 6 x 4 frames of 256 pixels
} // namespace

Crow::Crow(sf::Vector2f position) : Mob(position)
{
    type = EntityType::Crow;
    sharesSprite = true;
    innerColliders = false;
    colliderRadius = 4;
}

sf::Sprite Crow::LoadSprite()
{
    sf::Sprite shared;
    shared.setTexture(world->Services().resources.GetTexture("Sprites/Mobs/Spritesheet_-_Mob_-_Bird.png"));
    shared.setOrigin(128.0f, 192.0f);
    return shared;
}

void Crow::Init()
{
    CreateMobBody();
    LeaveSolidCells();
    body->SetGravityScale(0.0f);
    // Damping is what ends a free dive: a launch at 20 cells a second falls below 1 after about
    // ln(20) / 1.2 = 2.5 s.
    body->SetLinearDamping(1.2f);
    onGround = false;
    groundGraceTimer = 0.0f;
    maxHealth = 100.0f;
    health = 100.0f;

    UseSheet("Sprites/Mobs/Spritesheet_-_Mob_-_Bird.png", kSheet);
    sprite.setOrigin(128.0f, 192.0f);
    const sf::Vector2i frame(static_cast<int>(SheetSize().x / 6),
                             static_cast<int>(static_cast<float>(SheetSize().y) * 0.25f));
    sprite.setTextureRect(sf::IntRect(0, 0, frame.x, frame.y));
    AddAnimation(Perched, frame, 0, 0, 6, 5.0f, true, true);
    AddAnimation(Flying, frame, 0, 1, 6, 10.0f, true, true);
    AddAnimation(Diving, frame, 0, 2, 1, 10.0f, true, true);
    auto& dying = AddAnimation(Dying, frame, 0, 3, 1, 2.0f, false, false);
    // Update only switches to Dying; the loot and the call to Die wait for this frame event. The
    // callback holds `this`, so the animation must not outlive the crow.
    dying.AddFrameEvent(0, [this] { DropLoot(); });
    SetAnimationState(Flying);

    // It keeps its own gravity and damping in the air; neither fire, water nor poison hurts it.
    flying = true;
    canBurn = false;
    canDrown = false;
    canBePoisoned = false;
}

// Turns the crow's velocity towards the target with a single impulse, mass times the difference
// between wanted and current velocity. The cap usually decides the result: for a mass of 1 at rest
// the impulse would be 500, is cut to 20, and the dive starts at 20 cells a second.
void Crow::Launch(b2Vec2 target)
{
    const b2Vec2 p = body->GetPosition();
    b2Vec2 v(target.x - p.x, target.y - p.y);
    if (facing == 1) v.x -= 2.0f;
    // Height differences under half a cell are dropped, so an offset of (3, 0.4) gives a level
    // dive.
    if (std::fabs(v.y) < 0.5f) v.y = 0.0f;
    // A target right on the crow gives no direction: it tries again next frame.
    if (v.LengthSquared() <= 0.01f) return;
    if (v.Length() >= 1.1920929e-07f) v.Normalize();
    b2Vec2 impulse = body->GetMass() * (flySpeed * v - body->GetLinearVelocity());
    if (impulse.LengthSquared() > 400.0f)
    {
        impulse.Normalize();
        impulse *= 20.0f;
    }
    body->ApplyLinearImpulseToCenter(impulse, true);
    // Set only once the impulse is given; after the early return above it stays false, which is
    // what makes Update call Launch again.
    diveLaunched = true;
    diveCooldown = diveCooldownReset;
    PlaySound("Sounds/Effects/Mobs/Crow_Attack.ogg");
}

void Crow::Wander(float dt)
{
    // The timer starts at zero, so the first call picks a direction at once. Each pick then lasts
    // 1 to 1.99 s.
    wanderTimer -= dt;
    if (wanderTimer <= 0.0f)
    {
        switch (world->Services().random.Below(3))
        {
        case 0:
            wanderDirection = 0;
            break;
        case 1:
            wanderDirection = -1;
            facing = 1;
            break;
        default:
            wanderDirection = 1;
            facing = -1;
            break;
        }
        onGround = false;
        groundGraceTimer = 0.0f;
        SetAnimationState(Flying);
        wanderTimer = static_cast<float>(world->Services().random.Below(100)) / 100.0f + 1.0f;
    }
    if (wanderDirection == 0)
    {
        SetHorizontalVelocity(0.0f);
        return;
    }
    const float speed = static_cast<float>(wanderDirection) * flySpeed * kPaceFrame;
    // Hardly any sideways speed while a direction is set is taken as being blocked, and the crow
    // turns round.
    if (std::fabs(body->GetLinearVelocity().x) < 0.01f && speed != 0.0f)
    {
        wanderDirection = -wanderDirection;
        facing = wanderDirection == -1 ? 1 : -1;
        onGround = false;
        groundGraceTimer = 0.0f;
        SetAnimationState(Flying);
    }
    // Worked out afresh, because the turn above may have changed the direction after `speed` was
    // computed.
    SetHorizontalVelocity(static_cast<float>(wanderDirection) * flySpeed * kPaceFrame);
}

void Crow::Update(float dt, const WorldView&, sf::Sprite*)
{
    // When LeaveSolidCells returns false the whole frame is skipped, cool-downs and animation
    // included.
    if (!body || !LeaveSolidCells()) return;
    const auto target = TargetPosition();
    const float d = TargetDistance();
    // A grace timer of exactly zero still counts as grounded; it has to fall below zero before the
    // airborne branches can run.
    const bool grounded = onGround || groundGraceTimer >= 0.0f;

    // Box2D does not simulate a sleeping body, and changing its gravity scale does not wake it.
    body->SetAwake(true);
    // Uses the state the previous frame left, so a change of state further down reaches gravity
    // one frame later.
    body->SetGravityScale(animationState == Perched ? 1.5f : 0.0f);
    UpdateEnvironment(dt);
    UpdateEffects(dt);
    detectRange = onGround ? 10.0f : 20.0f;
    const float x = body->GetPosition().x;

    if (animationState == Dying)
    {
        SetSensor(false);
        if (grounded) SetHorizontalVelocity(0.0f);
    }
    else if (grounded)
    {
        // Refilled in every grounded frame, so after take-off the crow flies for about 4 s before
        // its first dive.
        diveCooldown = diveCooldownReset;
        if (animationState == Diving && onGround)
        {
            diveLaunched = false;
            SetAnimationState(Perched);
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        }
        else if (animationState == Flying && onGround)
        {
            SetAnimationState(Perched);
            diveLaunched = false;
        }
        // Tested after the landing code, so a crow that has just perched can take off again in the
        // same frame.
        if (target && d <= detectRange && animationState == Perched)
        {
            // Takes off.
            if (target->x < x - 2.0f) facing = 1;
            if (target->x > x + 2.0f) facing = -1;
            onGround = false;
            groundGraceTimer = 0.0f;
            SetAnimationState(Flying);
            // Old motion is cleared first, so the impulse gives the same take-off speed however
            // the crow was moving.
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            body->ApplyLinearImpulseToCenter(b2Vec2(0.0f, 6.0f), true);
        }
    }
    else if (animationState == Perched)
        SetAnimationState(Flying);
    else if (animationState == Diving && !diveLaunched)
    {
        // Without a target the crow stays in Diving, unlaunched, until one appears.
        if (target) Launch(*target);
    }
    else if (animationState != Flying)
    {
        // A launched dive: it ends once the crow has slowed down, whichever way it flies.
        TryAttack();
        const b2Vec2 v = body->GetLinearVelocity();
        if (std::fabs(v.x) < 1.0f && std::fabs(v.y) < 1.0f) SetAnimationState(Flying);
    }
    else if (target && d <= detectRange)
    {
        // It turns only when more than 10 cells past the target, which makes it sweep over and
        // come back: flying left at a target at x = 45, it turns once its own x is below 35.
        if (target->x < x - 10.0f) facing = 1;
        if (target->x > x + 10.0f) facing = -1;
        const bool onFacingSide = (facing == 1 && target->x < x) || (facing == -1 && target->x > x);
        if (diveCooldown <= 0.0f && onFacingSide)
        {
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            diveLaunched = false;
            SetAnimationState(Diving);
        }
        else
            SetHorizontalVelocity(static_cast<float>(-facing) * flySpeed * kPaceFrame);
    }
    else
        Wander(dt);

    // Comes after the branches so that death overrides whatever state they chose; the second test
    // keeps the dying animation from being restarted.
    if (health <= 0.0f && animationState != Dying) SetAnimationState(Dying);

    attackCooldown -= dt;
    diveCooldown -= dt;
    CountDownTimers(dt);
    UpdateStuck();
    AdvanceAnimation(dt);
}

void Crow::TryAttack()
{
    if (!body || TargetDistance() > attackRange || attackCooldown > 0.0f) return;
    attackCooldown = 2.0f;
    Target()->TakeDamage(attackDamage);
}

void Crow::DropLoot()
{
    Die({"Feather"}, true);
}

void Crow::Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite*)
{
    DrawMob(target, view, "Crow");
}
