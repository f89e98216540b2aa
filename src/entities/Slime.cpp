/*
 * Runs a hopping mob as a state machine tied to its animations. Update first gets the body out of
 * solid cells and refreshes environment and effects, then lets the current state choose between
 * walking, wandering, winding up and landing, and last counts the timers down and advances the
 * animation. A leap goes from WindUp through Airborne and Landing back to Idle, with hasJumped and
 * jumpCooldown holding it to one push at a time. Damage and loot hang on frame events registered
 * in Init, so changing the frame layout also moves those moments.
 */
#include "entities/Slime.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "entities/EntityHost.h"
#include "entities/WorldPlayer.h"
#include "events/GameEvents.h"
#include "world/Chunk.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>

namespace
{
const sf::Vector2u kSheet{2048, 1280}; // 8 x 5 frames of 256 pixels

bool IsRedBiome(int32_t biome)
{
    return biome == 7 || biome == 15 || biome == 16;
}

bool IsGreenBiome(int32_t biome)
{
    return biome == 13 || biome == 14;
}
} // namespace

Slime::Slime(sf::Vector2f position) : Mob(position)
{
    type = EntityType::Slime;
    sharesSprite = true;
    innerColliders = true;
    colliderRadius = 3;
}

// Green wins when both flags are set, the same order ContactAttack uses.
const char* Slime::SheetPath(bool isGreen, bool isRed)
{
    if (isGreen) return "Sprites/Mobs/Spritesheet_-_Mob_-_Slime_Vert.png";
    if (isRed) return "Sprites/Mobs/Spritesheet_-_Mob_-_Slime_Rouge.png";
    return "Sprites/Mobs/Spritesheet_-_Mob_-_Slime_Bleu.png";
}

sf::Sprite Slime::LoadSprite()
{
    sf::Sprite shared;
    shared.setTexture(world->Services().resources.GetTexture(SheetPath(green, red)));
    shared.setOrigin(128.0f, 192.0f);
    return shared;
}

void Slime::Init()
{
    CreateMobBody();
    LeaveSolidCells();

    // Shifting by 5 divides by the 32 cells of a chunk's side: x = 70.6 becomes cell 70, chunk 2.
    // Without a chunk there both colour flags keep their values, which start false: a blue slime.
    const auto cx = static_cast<uint16_t>(static_cast<uint16_t>(std::trunc(spawnPosition.x)) >> 5);
    const auto cy = static_cast<uint16_t>(static_cast<uint16_t>(std::trunc(spawnPosition.y)) >> 5);
    if (const Chunk* chunk = world->GetChunk(cx, cy))
    {
        red = IsRedBiome(chunk->biome);
        green = IsGreenBiome(chunk->biome);
    }

    maxHealth = 200.0f;
    health = 200.0f;

    UseSheet(SheetPath(green, red), kSheet);
    sprite.setOrigin(128.0f, 192.0f);
    // An eighth of the sheet's width and a fifth of its height: 256 x 256 for a sheet of 2048 x
    // 1280.
    const sf::Vector2i frame(static_cast<int>(static_cast<float>(SheetSize().x) * 0.125f),
                             static_cast<int>(SheetSize().y / 5));
    sprite.setTextureRect(sf::IntRect(0, 0, frame.x, frame.y));

    AddAnimation(Idle, frame, 0, 0, 8, 5.0f, true, true);
    AddAnimation(Walk, frame, 0, 1, 8, 10.0f, true, true);
    auto& windUp = AddAnimation(WindUp, frame, 0, 2, 3, 5.0f, false, true);
    for (uint32_t i = 0; i < 3; ++i)
        windUp.AddFrameEvent(i, [this] { ContactAttack(); });
    auto& airborne = AddAnimation(Airborne, frame, 3, 2, 2, 5.0f, true, true);
    for (uint32_t i = 0; i < 2; ++i)
        airborne.AddFrameEvent(i, [this] { ContactAttack(); });
    AddAnimation(Landing, frame, 5, 2, 3, 5.0f, false, true);
    auto& dying = AddAnimation(Dying, frame, 0, 4, 4, 5.0f, false, false);
    // Frame 3 is the last of the four dying frames, so the loot comes at the end of the death
    // animation and not when health reaches zero.
    dying.AddFrameEvent(3, [this] { DropLoot(); });
    SetAnimationState(Idle);

    // Red slimes live in fire and drown; the others burn and float. No slime is poisoned.
    const bool fireSlime = red && !green;
    canBurn = !fireSlime;
    canDrown = fireSlime;
    canBePoisoned = false;
}

// The upper bits pick the chunk and the lower five the cell in it: x = 70 is chunk 2, cell 6. A
// negative coordinate wraps to a large one, -1 to 65535, and so asks for chunk 2047.
bool Slime::SolidAt(int x, int y) const
{
    const auto ux = static_cast<uint16_t>(x);
    const auto uy = static_cast<uint16_t>(y);
    if (Chunk* chunk = world->GetChunk(static_cast<uint16_t>(ux >> 5), static_cast<uint16_t>(uy >> 5)))
        return chunk->GetBlock(static_cast<uint8_t>(ux & 31), static_cast<uint8_t>(uy & 31), 0).solid;
    return true;
}

void Slime::Leap()
{
    const auto target = TargetPosition();
    if (!target || !body) return;
    const b2Vec2 p = body->GetPosition();
    const float dx = target->x - p.x;
    const float dy = target->y - p.y;
    const float g = world->GetB2World().GetGravity().y;

    // Leaping off a ledge towards open cells: the slime passes through the cells it jumps past.
    const int bx = static_cast<int>(std::trunc(p.x));
    // Physics heights grow upwards and rows downwards, hence the sign change: a y of -10.4
    // truncates to -10 and gives row 9.
    const auto row = static_cast<int16_t>(-static_cast<int>(std::trunc(p.y)) - 1);
    // A facing of -1 means right and 1 means left, so the cells tested are the slime's own column
    // and the one ahead of it.
    if (!SolidAt(bx + 1, row) && !SolidAt(bx, row) && facing == -1) SetSensor(true);
    if (!SolidAt(bx - 1, row) && !SolidAt(bx, row) && facing == 1) SetSensor(true);

    // The upward part is scaled by mass, so the speed gained does not depend on it: with gravity
    // 10, a target 1 higher and jumpFactor 0.5 it is (5 + 1) * 0.5 = 3. The sideways part is not,
    // so a heavier body leaps less far.
    const b2Vec2 impulse(dx * 4.0f, (std::fabs(g) * 0.5f + dy) * body->GetMass() * jumpFactor);
    body->ApplyLinearImpulseToCenter(impulse, true);
}

void Slime::Wander(float dt)
{
    wanderTimer -= dt;
    if (wanderTimer <= 0.0f)
    {
        switch (world->Services().random.Below(3))
        {
        case 0:
            wanderDirection = 0;
            SetAnimationState(Idle);
            break;
        case 1:
            wanderDirection = -1;
            facing = 1;
            SetAnimationState(Walk);
            break;
        default:
            wanderDirection = 1;
            facing = -1;
            SetAnimationState(Walk);
            break;
        }
        // Each choice holds for at least a second: a draw of 37 gives 1.37 seconds.
        wanderTimer = static_cast<float>(world->Services().random.Below(100)) / 100.0f + 1.0f;
    }
    if (wanderDirection == 0)
    {
        SetHorizontalVelocity(0.0f);
        return;
    }
    const float speed = static_cast<float>(wanderDirection) * walkSpeed * kPaceFrame;
    if (std::fabs(body->GetLinearVelocity().x) < 0.01f && speed != 0.0f)
    {
        // Blocked by a wall: turn around.
        wanderDirection = -wanderDirection;
        facing = wanderDirection == -1 ? 1 : -1;
        SetAnimationState(Walk);
    }
    // Worked out again from wanderDirection, since speed still has the sign from before a turn.
    SetHorizontalVelocity(static_cast<float>(wanderDirection) * walkSpeed * kPaceFrame);
}

void Slime::Update(float dt, const WorldView&, sf::Sprite*)
{
    if (!body || !LeaveSolidCells()) return;
    const float d = TargetDistance();
    const auto target = TargetPosition();

    UpdateEnvironment(dt);
    UpdateEffects(dt);
    // The grace time counts as ground here, so a brief loss of contact does not break off a walk.
    const bool grounded = onGround || groundGraceTimer >= 0.0f;
    const float x = body->GetPosition().x;

    switch (animationState)
    {
    case Dying:
        SetSensor(false);
        if (grounded) SetHorizontalVelocity(0.0f);
        break;
    case Landing:
        if (grounded)
        {
            SetHorizontalVelocity(0.0f);
            if (animations[Landing].finished)
            {
                SetAnimationState(Idle);
                // Replaces whatever the leap's own cooldown had left, so the pause is counted from
                // the end of the landing.
                jumpCooldown = landingCooldown;
            }
        }
        break;
    case Airborne:
        // Only touching ground lands it, not the grace time.
        if (grounded && onGround)
        {
            if (withSounds) PlaySound("Sounds/Effects/Mobs/Slime_Splash.ogg");
            SetAnimationState(Landing);
            hasJumped = false;
            // Ends the pass-through that Leap may have switched on; left on, the slime would go
            // through the ground.
            SetSensor(false);
        }
        break;
    case Idle:
    case Walk:
        if (!grounded) break;
        if (target && d <= detectRange)
        {
            // The slime turns only when the target is more than 3 cells to one side. At x = 20, a
            // target at 16 turns it left, while one at 18 leaves it facing as it was, so it does
            // not flip back and forth when close.
            if (target->x < x - 3.0f) facing = 1;
            if (target->x > x + 3.0f) facing = -1;
            if (d > jumpRange || jumpCooldown > 0.0f)
            {
                SetHorizontalVelocity(static_cast<float>(-facing) * walkSpeed * kPaceFrame);
                if (animationState != Walk) SetAnimationState(Walk);
            }
            else
            {
                SetAnimationState(WindUp);
                if (withSounds) PlaySound("Sounds/Effects/Mobs/Slime_Jump.ogg");
            }
        }
        else
            Wander(dt);
        break;
    case WindUp:
        // The push comes on the second wind-up frame, which can last several updates; hasJumped
        // keeps it from being applied again in each of them.
        if (grounded && animations[WindUp].frame == 1 && !hasJumped)
        {
            Leap();
            hasJumped = true;
            jumpCooldown = 2.0f;
            // Clearing both the contact and the grace time makes the slime count as off the ground
            // at once, instead of lingering as grounded after the push.
            onGround = false;
            groundGraceTimer = 0.0f;
        }
        else if (animations[WindUp].finished)
            SetAnimationState(Airborne);
        break;
    default:
        break;
    }
    // Off the ground every state but the wind-up and death is airborne. Only a change restarts
    // the airborne animation: restarting it every frame would never reach its second frame.
    if (!grounded && animationState != WindUp && animationState != Dying && animationState != Airborne)
        SetAnimationState(Airborne);

    // Placed after the state machine so that death overrides any state chosen above; the second
    // test keeps the dying animation from restarting.
    if (health <= 0.0f && animationState != Dying) SetAnimationState(Dying);

    jumpCooldown -= dt;
    CountDownTimers(dt);
    UpdateStuck();
    AdvanceAnimation(dt);
}

// Stops only the sideways motion, and only when not rising, so a contact during take-off does not
// cancel the leap. The change to Landing is left to Update.
void Slime::Touchdown()
{
    // Where it touches down, not up to a frame later: sliding on until its update, a leap went
    // further the longer the frames.
    if (animationState == Airborne && body && body->GetLinearVelocity().y <= 0.0f)
        SetHorizontalVelocity(0.0f);
}

// Called from the wind-up and airborne frame events. The player is used straight after the
// distance test, so a distance within contactRange must mean there is a target.
void Slime::ContactAttack()
{
    if (!body || TargetDistance() > contactRange) return;
    WorldPlayer* player = Target();
    player->TakeDamage(contactDamage);
    // The colour's effect comes with the hit, not from afar.
    if (green)
        player->Poison();
    else if (red)
        player->SetOnFire();
}

void Slime::DropLoot()
{
    if (!alive || !body) return;
    Die({"Gel", "Skull"}, true);
    world->Events().Emit(events::MobKilled{EntityType::Slime});
}

void Slime::Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite*)
{
    DrawMob(target, view, "Slime");
}
