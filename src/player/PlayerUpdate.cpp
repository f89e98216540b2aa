// The player's frame: placement, probes, movement, regeneration, breath, levels and animation.
#include "player/Player.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "level/B2DContactListener.h"
#include "level/World.h"
#include "player/WorldLink.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979323846f;

std::string TextureOf(BlockRegistry* registry, uint16_t id)
{
    return registry ? registry->GetBlock(id).GetTexturePath() : std::string();
}

// A slope when the contact normal leans more than a little and still points upward.
bool IsSlope(b2Vec2 n)
{
    const float a = std::atan2(n.x, n.y);
    return std::fabs(a) > 0.1f && n.y > 0.1f;
}
} // namespace

int32_t Player::XpToNext(int32_t level)
{
    if (level < 1) return 0;
    const double l = level;
    double need;
    if (level <= 16)
        need = 0.8 * l * l + 5.0 * l;
    else if (level <= 31)
        need = 2.0 * l * l - 35.0 * l + 320.0;
    else
        need = 4.0 * l * l - 150.0 * l + 2100.0;
    // A level read from a hand-edited file can be absurd; the need stops at the largest int.
    if (need >= static_cast<double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(need);
}

uint16_t Player::BlockIdAt(int x, int y) const
{
    if (!world) return WorldMap::kMissingCell;
    const CellRead cell = world->Map().Read(x, y, 0);
    return cell.Loaded() ? cell.id : WorldMap::kMissingCell;
}

b2Vec2 Player::GroundNormal() const
{
    return world->GetContacts().GroundNormal();
}

int Player::FeetCellX() const
{
    return static_cast<int>(body->GetPosition().x);
}

int Player::FeetCellY() const
{
    return static_cast<int>(-body->GetPosition().y) + 1;
}

void Player::EmitRunParticles(int count, float x, float y, const std::string& texturePath, int direction)
{
    if (world) worldlink::EmitRunParticles(*world, count, sf::Vector2f(x, y), texturePath, direction);
}

void Player::Update(float dt, const WorldView&, const PlayerInput& input)
{
    if (!body || !world) return;
    movedThisFrame = false;
    jumpHeldThisFrame = false;

    if (!spawned)
    {
        const b2Vec2 worldRespawn(world->RespawnPoint().x, world->RespawnPoint().y);
        // A player saved dead (or with a health that is no number) would wake up dead with no
        // way back but the respawn button: they come back at the respawn point, healed, instead.
        const bool savedDead = PlayerVitals::IsDeadHealth(vitals.Health());
        if (savedDead) respawnPoint = worldRespawn;
        Respawn();
        spawned = true;
        respawnPoint = worldRespawn;
        if (savedDead) vitals.LoadHealth(MaxHealth());
    }
    // The portal only asks: bodies cannot move inside the physics step that saw the contact.
    if (portalPending)
    {
        Teleport(portalTarget);
        portalPending = false;
    }
    onGround = world->GetContacts().PlayerOnGround();
    if (pickupFixture) pickupFixture->SetSensor(true);

    ProbeSurroundings();
    SetGravityAndDamping(onGround);

    if (!IsDead())
    {
        UpdateSpellWheel(input);
        UpdateMovement(dt, input);
        UpdateCombat(input);
        if (inventory) UpdateHeldItem(inventory);
        UpdateRegeneration(dt);
        UpdateBreath(dt);
        if (wasInLava && !inLava) vitals.SetOnFire();
        if (vitals.Burning() && (inWater || headInWater)) vitals.PutOutFire();
        UpdateLevel();
        UpdateArmorDefense();
        UpdateNecklace();
        UpdateHazards(dt);
    }

    UpdateAnimationState(input);
    AdvanceAnimations(dt);

    vitals.TickHurt(dt);
    wasInLava = inLava;
    UpdateSpeeds(dt);
    UpdateGravitySpell();
    // A dead player's laser goes out; the beams already cast finish their animation.
    if (IsDead())
    {
        laser.firing = false;
        wheelShown = false;
    }
    laser.Update(dt, *world, body->GetPosition(), b2Vec2(input.pointerCellX, -input.pointerCellY), mana);
    UpdateWeaponEffects(dt);
}

void Player::SetGravityAndDamping(bool grounded)
{
    if (grounded)
    {
        body->SetGravityScale(0.0f);
        body->SetLinearDamping(inWater ? 5.0f : 0.0f);
    }
    else if (inWater)
    {
        body->SetLinearDamping(5.0f);
        body->SetGravityScale(0.5f);
    }
    else
    {
        body->SetLinearDamping(0.0f);
        body->SetGravityScale(1.0f);
    }
}

void Player::BeforePhysicsStep(float seconds, int index)
{
    if (!body || !world) return;
    const B2DContactListener& contacts = world->GetContacts();
    const bool grounded = contacts.PlayerOnGround();
    if (index > 0)
    {
        // The update set gravity for the ground as the frame began. A later step of a slow frame
        // looks again, as the update of a frame starting then would: a jump's body leaves the
        // ground within its first steps and falls from then on, and the boost of feet still on
        // the ground is cut, as every frame on the ground cuts it. Levitation, while it lasts,
        // still wins.
        SetGravityAndDamping(grounded);
        if (gravitySpell) body->SetGravityScale(kLevitationGravity);
        if (grounded) jumpBoostTimer = 0.0f;
    }
    // Lean into the slope so the player does not slide down it while standing.
    const b2Vec2 normal = contacts.GroundNormal();
    if (movedThisFrame && grounded && std::fabs(normal.x) > 0.1f)
        body->ApplyForceToCenter(b2Vec2(-normal.x * 5.0f, 0.0f), true);
    if (jumpHeldThisFrame) ApplyJumpForces(seconds);
}

void Player::ApplyJumpForces(float seconds)
{
    if (jumpBoostTimer > 0.0f)
    {
        body->ApplyForceToCenter(b2Vec2(0.0f, 5.0f), true);
        jumpBoostTimer -= seconds;
    }
    if (!gliding || !skills.canGlide) return;

    const float vy = body->GetLinearVelocity().y;
    if (glideTime > 0.0f)
    {
        // Flight: a lift that fades as the player rises and grows while falling.
        if (vy < 14.0f)
        {
            const float f = vy >= 0.0f ? 1.0f - vy / 14.0f : 1.0f - (-vy) / 10.0f;
            body->ApplyForceToCenter(b2Vec2(0.0f, std::max(f, 0.3f) * 250.0f), true);
        }
        glideTime -= seconds;
    }
    else if (glideActive && vy < -2.0f)
    {
        // Gliding: a drag that brakes the fall harder the faster it is.
        const float d = -2.0f - vy;
        const float lift = (1.0f - std::exp(-0.1f * d)) * d * 8.0f * body->GetMass();
        body->ApplyForceToCenter(b2Vec2(0.0f, lift), true);
    }
}

void Player::ProbeSurroundings()
{
    const b2Vec2 p = body->GetPosition();
    const int cx = static_cast<int>(p.x);
    const uint16_t here = BlockIdAt(cx, static_cast<int>(-p.y));
    inLava = here == BlockId::Lava;
    const bool water = here == BlockId::Water;
    if (water && !inWater)
    {
        PlaySound("Sounds/Effects/Blocks/Walk_Water.ogg");
        worldlink::EmitBreakParticles(*world, sf::Vector2f(p.x - 0.5f, -p.y - 0.5f),
                                      TextureOf(Services().blocks, BlockId::Water));
    }
    inWater = water;
    headInWater = BlockIdAt(cx, static_cast<int>(-(p.y + 1.0f - 0.2f))) == BlockId::Water;
}

void Player::CheckFeet()
{
    const b2Vec2 b = body->GetPosition();
    const auto inPlace = [&b](const b2Body* foot)
    {
        const float dy = std::fabs(b.y - foot->GetPosition().y);
        const float dx = std::fabs(b.x - foot->GetPosition().x);
        return dy >= 0.4f && dy < 0.8f && dx <= 0.16f;
    };
    if (inPlace(leftFoot) && inPlace(rightFoot))
    {
        footCheckCount = 0;
        return;
    }
    if (++footCheckCount < footCheckLimit) return;

    // The feet have been caught somewhere for a while: gather everything at the body and let
    // the springs pull the feet back under it.
    b2Body* const standing[3] = {body, leftFoot, rightFoot};
    for (b2Body* b2 : standing)
    {
        if (b2Fixture* head = b2->GetFixtureList()) head->SetSensor(true);
        b2->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        b2->SetAngularVelocity(0.0f);
        b2->SetFixedRotation(true);
        b2->SetGravityScale(0.0f);
    }
    body->SetTransform(b, 0.0f);
    leftFoot->SetTransform(b, 0.0f);
    rightFoot->SetTransform(b, 0.0f);
    meleeBody->SetTransform(b, 0.0f);
    for (b2Body* b2 : standing)
    {
        b2->SetAwake(true);
        if (b2Fixture* head = b2->GetFixtureList()) head->SetSensor(false);
        b2->SetGravityScale(1.0f);
    }
    leftFoot->SetFixedRotation(false);
    rightFoot->SetFixedRotation(false);
    footCheckCount = 0;
}

void Player::UpdateMovement(float dt, const PlayerInput& input)
{
    movedThisFrame = true;
    body->SetAwake(true);
    CheckFeet();

    float v = 0.0f;
    if (!input.panelOpen)
    {
        bool moving = false;
        if (input.left || input.stickX < 0.0f)
        {
            v = -(1.0f + skills.speedBonus) * walkSpeed;
            moveDirection = -1;
            if (!attacking) facing = -1;
            moving = true;
        }
        else if (input.right || input.stickX > 0.0f)
        {
            v = (1.0f + skills.speedBonus) * walkSpeed;
            moveDirection = 1;
            if (!attacking) facing = 1;
            moving = true;
        }
        if (moving && onGround)
        {
            runParticleTimer += dt;
            stepSoundTimer += dt;
        }
    }

    const b2Vec2 p = body->GetPosition();
    if (runParticleTimer > 0.1f)
    {
        runParticleTimer = 0.0f;
        const uint16_t under = BlockIdAt(FeetCellX(), FeetCellY());
        if (under != BlockId::Air) EmitRunParticles(1, p.x, -p.y + 0.75f, TextureOf(Services().blocks, under), -moveDirection);
    }
    if (stepSoundTimer > 0.3f)
    {
        stepSoundTimer = 0.0f;
        const uint16_t under = BlockIdAt(FeetCellX(), FeetCellY());
        if (under != BlockId::Air && Services().blocks) PlaySound(Services().blocks->GetBlock(under).GetWalkSoundPath());
    }

    const b2Vec2 normal = onGround ? GroundNormal() : b2Vec2(0.0f, 0.0f);
    if (onGround && IsSlope(normal)) v *= std::cos(std::atan2(normal.x, normal.y));

    if (onGround && lastVerticalSpeed < kHardLandingSpeed && !landed && body->GetLinearVelocity().y >= 0.0f)
        HardLanding();

    b2Vec2 velocity = body->GetLinearVelocity();
    const float step = 20.0f * dt;
    if (velocity.x < v)
        velocity.x = std::min(v, velocity.x + step);
    else if (velocity.x > v)
        velocity.x = std::max(v, velocity.x - step);
    body->SetLinearVelocity(velocity);
    // The lean into a slope acts through the physics steps (BeforePhysicsStep).

    if (!input.panelOpen) UpdateJump(dt, input, body->GetLinearVelocity());

    const float vy = body->GetLinearVelocity().y;
    // A body that came down hard and still sinks into its feet's springs keeps the speed it came
    // down with until it stops: the landing is judged on that speed however many frames (or
    // physics steps in one slow frame) the stop takes.
    const bool settling = onGround && vy < 0.0f && lastVerticalSpeed < kHardLandingSpeed && lastVerticalSpeed < vy;
    if (!settling) lastVerticalSpeed = vy;
    if (vy >= 0.01f && !onGround && coyoteTimer > 0.0f)
    {
        airborne = false;
        airTime = 0.0f;
    }
    else
    {
        airborne = true;
        airTime += dt;
    }

    UpdateDash(dt, input, v);
}

void Player::HardLanding()
{
    int points = static_cast<int>((lastVerticalSpeed - kHardLandingSpeed) / -18.2f * 100.0f);
    if (points < 2) points = 1;

    const b2Vec2 p = body->GetPosition();
    const uint16_t under = BlockIdAt(FeetCellX(), FeetCellY());
    if (under != BlockId::Air)
    {
        const std::string texture = TextureOf(Services().blocks, under);
        EmitRunParticles(22, p.x - 0.5f, -p.y + 0.75f, texture, -1);
        EmitRunParticles(22, p.x, -p.y + 0.75f, texture, 1);
    }
    if (!fallDamageEnabled) return;

    TakeDamage((1.0f - skills.fallDamageReduction) * static_cast<float>(points));
    landed = true;
    state = PlayerState::Land;
    Restart(look.torsoAnimations, PlayerState::Land);
    if (look.chestplateIndex < look.chestplateAnimations.size())
        Restart(look.chestplateAnimations[look.chestplateIndex], PlayerState::Land);
    Restart(look.rightArmAnimations, armState);
}

void Player::StartJump()
{
    state = legState = PlayerState::Jump;
    for (AnimationMap* parts :
         {&look.headAnimations, &look.torsoAnimations, &look.leftArmAnimations, &look.rightLegAnimations, &look.leftLegAnimations})
        Restart(*parts, PlayerState::Jump);
    if (look.chestplateIndex < look.chestplateAnimations.size())
        Restart(look.chestplateAnimations[look.chestplateIndex], PlayerState::Jump);
    if (look.helmetIndex < look.helmetAnimations.size()) Restart(look.helmetAnimations[look.helmetIndex], PlayerState::Jump);
    Restart(look.rightArmAnimations, armState);

    body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x, 0.0f));
    body->ApplyLinearImpulseToCenter(b2Vec2(0.0f, 18.0f), true);
    jumpBoostTimer = 0.2f;
    coyoteTimer = 0.0f;
    landed = false;
    airborne = false;
    glideActive = true;
}

void Player::LoopGlideAnimation()
{
    Torvane::SpriteAnimation& torso = look.torsoAnimations[PlayerState::Glide];
    if (torso.frame != 4 || !torso.finished) return;
    // The wings stay spread: the parts go on from frame 2, so the flight loops frames 2-4.
    state = legState = PlayerState::Glide;
    gliderState = 0;
    Restart(look.gliderAnimations, 0);
    std::vector<AnimationMap*> parts = {&look.headAnimations,    &look.torsoAnimations,    &look.rightArmAnimations,
                                        &look.leftArmAnimations, &look.rightLegAnimations, &look.leftLegAnimations};
    if (look.chestplateIndex < look.chestplateAnimations.size())
        parts.push_back(&look.chestplateAnimations[look.chestplateIndex]);
    if (look.helmetIndex < look.helmetAnimations.size()) parts.push_back(&look.helmetAnimations[look.helmetIndex]);
    for (AnimationMap* m : parts)
    {
        Torvane::SpriteAnimation& a = (*m)[PlayerState::Glide];
        a.frame = 2;
        a.elapsed = 0.0f;
        a.finished = false;
    }
}

void Player::UpdateJump(float dt, const PlayerInput& input, b2Vec2 velocity)
{
    const bool held = input.JumpHeld();
    const float fullGlide = skills.glideTimeBonus + kFullGlideTime;
    const bool grounded = onGround || inWater || headInWater || coyoteTimer > 0.0f;
    if (grounded && !input.GlideHeld()) glideTime = fullGlide;
    if (grounded)
    {
        gliding = false;
        glideActive = false;
    }

    if (onGround)
    {
        coyoteTimer = 0.15f;
        jumpBoostTimer = 0.0f;
        jumpCount = 0;
    }
    else
        coyoteTimer -= dt;

    if (!held)
    {
        // Letting go early cuts the rise: the longer the key is held, the higher the jump.
        if (jumpHeld && velocity.y > 0.0f && !gliding)
            body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y * 0.6f));
        jumpHeld = false;
        return;
    }

    if (!jumpHeld)
    {
        // The jump from the ground is not one of the extra jumps: jumpCount counts the jumps made
        // in the air, so each extra jump bought is one more jump after leaving the ground.
        if ((onGround || coyoteTimer > 0.0f) && glideTime == fullGlide)
            StartJump();
        else if (jumpCount < skills.extraJumps)
        {
            if (!inWater)
            {
                ++jumpCount;
                const b2Vec2 p = body->GetPosition();
                worldlink::EmitJumpParticles(*world, 20, sf::Vector2f(p.x - 0.5f, -p.y + 0.75f));
            }
            StartJump();
        }
        else if (inWater)
            StartJump(); // swimming: as many strokes as the player likes
        else if (glideTime > 0.0f && !onGround && coyoteTimer < 0.0f)
        {
            if (!gliding && skills.canGlide)
            {
                state = legState = armState = PlayerState::Glide;
                std::vector<AnimationMap*> parts = {&look.headAnimations,     &look.torsoAnimations,
                                                    &look.rightArmAnimations, &look.leftArmAnimations,
                                                    &look.rightLegAnimations, &look.leftLegAnimations};
                if (look.chestplateIndex < look.chestplateAnimations.size())
                    parts.push_back(&look.chestplateAnimations[look.chestplateIndex]);
                if (look.helmetIndex < look.helmetAnimations.size()) parts.push_back(&look.helmetAnimations[look.helmetIndex]);
                for (AnimationMap* m : parts)
                    Restart(*m, PlayerState::Glide);
            }
            gliding = true;
            glideActive = true;
        }
    }

    // While the key is held, the jump's boost, flight's lift and the glide's drag push through
    // every physics step of the frame, each for the step's time (BeforePhysicsStep).
    jumpHeldThisFrame = true;

    if (!gliding)
    {
        jumpHeld = held;
        return;
    }

    if (glideTime > 0.0f && skills.canGlide)
        LoopGlideAnimation();
    else
    {
        if (glideActive && skills.canGlide) LoopGlideAnimation();
        if (onGround)
        {
            glideTime = kFullGlideTime;
            glideActive = false;
            gliding = false;
        }
    }
    jumpHeld = held;
}

void Player::UpdateDash(float dt, const PlayerInput& input, float targetSpeed)
{
    if (dashLatched && dashCooldown > 0.0f)
        dashCooldown -= dt;
    else if (!input.DashHeld() && dashCooldown <= 0.0f)
        dashLatched = false;

    const float vx = body->GetLinearVelocity().x;
    // No dash while already moving faster than the input asks (during another dash, say).
    const bool notAhead =
        (moveDirection == -1 && vx >= targetSpeed) || (moveDirection == 1 && targetSpeed >= vx);
    if (!input.DashHeld() || !skills.canDash || dashLatched || input.panelOpen || !notAhead) return;

    attacking = false;
    swingMotorStarted = false;
    look.rightArmAnimations[PlayerState::Attack].finished = true;
    state = PlayerState::Dash;
    Restart(look.torsoAnimations, PlayerState::Dash);
    if (look.chestplateIndex < look.chestplateAnimations.size())
        Restart(look.chestplateAnimations[look.chestplateIndex], PlayerState::Dash);
    Restart(look.rightArmAnimations, PlayerState::Dash);

    b2Vec2 d(static_cast<float>(moveDirection), 0.0f);
    const b2Vec2 p = body->GetPosition();
    if (onGround)
    {
        const b2Vec2 n = GroundNormal();
        if (IsSlope(n))
        {
            // Along the slope, in the direction of the input.
            d = b2Vec2(n.y, -n.x);
            if ((d.x < 0.0f) != (moveDirection < 0)) d = b2Vec2(-n.y, n.x);
            d.Normalize();
        }
        const uint16_t under = BlockIdAt(FeetCellX(), FeetCellY());
        if (under != BlockId::Air) EmitRunParticles(12, p.x, -p.y + 0.75f, TextureOf(Services().blocks, under), -moveDirection);
    }
    body->ApplyLinearImpulseToCenter(30.0f * d, true);
    dashLatched = true;
    dashCooldown = 1.0f - skills.dashCooldownReduction;
}

void Player::UpdateRegeneration(float dt)
{
    vitals.Regenerate(dt, MaxHealth(), skills.regenBonus + baseRegen);
    const float maxMana = MaxMana();
    if (maxMana > mana && vitals.Health() > 0.0f) mana += dt * skills.manaRegen;
    mana = std::min(maxMana, mana);
}

void Player::UpdateBreath(float dt)
{
    vitals.Breathe(dt, headInWater);
}

void Player::UpdateLevel()
{
    xpToNext = XpToNext(level);
    // One level a frame: a large gain rises over the next frames.
    if (level < INT32_MAX && vitals.SpendExperience(xpToNext))
    {
        ++level;
        ++skillPoints;
    }
}

void Player::UpdateSpeeds(float dt)
{
    if (poweredUp)
    {
        powerUpTime += dt;
        // Full power lasts its time, whatever happens to the player meanwhile.
        if (powerUpTime > kPowerUpTime)
        {
            poweredUp = false;
            powerUpTime = 0.0f;
        }
    }
    if (poweredUp)
    {
        if (!powerUpApplied)
        {
            swingSpeed *= powerUpFactor;
            powerUpApplied = true;
        }
    }
    else
    {
        swingSpeed = 5.0f;
        powerUpApplied = false;
    }
    const float base = poweredUp ? 8.0f * powerUpFactor : 8.0f;
    walkSpeed = gliding && skills.canGlide ? base * glideSpeedFactor : base;
}

void Player::UpdateGravitySpell()
{
    if (!gravitySpell) return;
    // Running out of mana ends the levitation, but this frame still floats.
    if (mana <= kLevitationFloor) gravitySpell = false;
    body->SetGravityScale(kLevitationGravity);
    mana -= kLevitationCost;
}

void Player::UpdateAnimationState(const PlayerInput& input)
{
    if (!body) return;
    const b2Vec2 v = body->GetLinearVelocity();

    // The vitals decide death; the body only lies down.
    if (vitals.Dead())
    {
        state = legState = armState = PlayerState::Dead;
        facing = 1;
        wasInLava = false;
        if (meleeBody) meleeBody->SetTransform(body->GetPosition() + b2Vec2(0.0f, -0.5f), kPi / 2.0f);
        attacking = false;
        swingMotorStarted = false;
        return;
    }

    bool kept = false;
    if (state == PlayerState::Attack && attacking)
        kept = true;
    else if (state == PlayerState::Land && !look.torsoAnimations[PlayerState::Land].finished)
    {
        legState = PlayerState::Land;
        kept = true;
    }
    else if (state == PlayerState::Dash && !look.torsoAnimations[PlayerState::Dash].finished)
    {
        legState = PlayerState::Dash;
        kept = true;
    }

    if (!kept)
    {
        if (!(gliding && skills.canGlide))
        {
            const bool falling = v.y < -0.1f && !onGround && coyoteTimer < 0.0f;
            if (v.y > 0.1f && !onGround && (input.JumpHeld() || coyoteTimer < 0.0f))
                state = legState = PlayerState::Jump;
            else if (!falling)
            {
                if (std::fabs(v.x) > 0.1f && (onGround || coyoteTimer > 0.0f))
                    state = legState = PlayerState::Run;
                else if (std::fabs(v.x) < 0.1f && std::fabs(v.y) < 0.01f)
                    state = legState = PlayerState::Idle;
            }
            else if (airTime > 0.8f)
            {
                landed = false; // a long fall may hurt again
                state = legState = PlayerState::Fall;
            }
        }
        else
            state = legState = PlayerState::Glide;
    }

    if (state == PlayerState::Attack && !look.torsoAnimations[PlayerState::Attack].finished)
        legState =
            std::fabs(v.x) > 0.1f && (onGround || airTime < 0.3f) ? PlayerState::Run : PlayerState::Attack;

    if (glideActive && gliding && skills.canGlide)
    {
        if (gliderState == 0 && look.torsoAnimations[state].finished)
        {
            gliderState = 1;
            Restart(look.gliderAnimations, 1);
        }
        if (input.GlideHeld() && glideTime >= 0.0f)
        {
            if (gliderState != 0) gliderState = 1;
        }
        else
            gliderState = 2;
        if (glideTime <= 0.0f) gliderState = 2;
    }

    // The right arm follows the body, in step with it, unless it is swinging.
    if (!attacking && armState != state)
    {
        look.rightArmAnimations[armState].finished = false;
        armState = state;
        Torvane::SpriteAnimation& arm = look.rightArmAnimations[armState];
        const Torvane::SpriteAnimation& torso = look.torsoAnimations[state];
        arm.frame = torso.frame;
        arm.elapsed = torso.elapsed;
    }
}

void Player::AdvanceAnimations(float dt)
{
    look.headAnimations[state].Update(dt);
    look.torsoAnimations[state].Update(dt);
    look.leftArmAnimations[state].Update(dt);
    look.rightArmAnimations[armState].Update(dt);
    look.rightLegAnimations[legState].Update(dt);
    look.leftLegAnimations[legState].Update(dt);
    for (AnimationMap& m : look.helmetAnimations)
        m[state].Update(dt);
    for (AnimationMap& m : look.chestplateAnimations)
        m[state].Update(dt);
    if (glideActive && gliding && skills.canGlide) look.gliderAnimations[gliderState].Update(dt);
}

void Player::UpdateHeldItem(Inventory* inventory)
{
    const Item* item = nullptr;
    if (inventory && inventory->selectedHotbar >= 0 &&
        inventory->selectedHotbar < static_cast<int>(inventory->hotbarSlots.size()))
        item = inventory->hotbarSlots[inventory->selectedHotbar].As<Item>();
    if (!item)
    {
        look.heldItemSprite = sf::Sprite();
        return;
    }
    const sf::Texture& texture = Services().resources.GetTexture(item->texturePath);
    look.heldItemSprite.setTexture(texture, true);
    look.heldItemSprite.setOrigin(texture.getSize().x / 2.0f, texture.getSize().y / 2.0f);
}

bool Player::Dodges(float chance, int roll)
{
    return chance != 0.0f && chance >= static_cast<float>(roll) * 0.01f;
}

void Player::TakeDamage(float damage)
{
    // A body on the ground is past hurting until it respawns: no health lost, no cry.
    if (vitals.Dead() || PlayerVitals::IsDeadHealth(vitals.Health())) return;
    if (Dodges(skills.dodgeChance, Services().random.Below(100))) return;
    vitals.Hit(damage, damageTakenFactor, invincible);
    PlaySound("Sounds/Effects/Player/Damage.ogg");
}
