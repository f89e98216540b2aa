/*
 * Runs a boss that digs through soft soil, follows the player and attacks with its claw, with
 * bubbles or with a leap. Each Update digs and steps the state machine, moves the bubbles,
 * switches to Dying when health runs out, counts the cooldowns down and advances the animation
 * last. The state machine chooses the state, while frame events on the animations deal the claw
 * and landing damage, start and stop the bubbles and drop the loot. Dropping the loot clears alive
 * and destroys the body, so Update, Draw and the damage handlers check for a body first.
 */
#include "entities/CrabBoss.h"

#include "engine/Random.h"
#include "entities/CollectItem.h"
#include "entities/EffectParticles.h"
#include "entities/EntityHost.h"
#include "entities/EntityList.h"
#include "entities/FixtureTag.h"
#include "entities/ParticleEmitter.h"
#include "entities/WorldPlayer.h"
#include "events/GameEvents.h"
#include "world/WorldMap.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"
#include "world/blocks/BlockId.h"
#include "world/blocks/BlockRegistry.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>

namespace
{
const sf::Vector2u kSheet{2472, 1536}; // 12 x 8 frames of 206 x 192 texture pixels
const char* const kLandSound = "Sounds/Effects/Mobs/Crab_LandJump.ogg";
} // namespace

CrabBoss::CrabBoss(sf::Vector2f position) : Mob(position)
{
    type = EntityType::CrabBoss;
    colliderRadius = 1;
    innerColliders = true;
    sharesSprite = false;
}

sf::Sprite CrabBoss::LoadSprite()
{
    sf::Sprite loaded;
    if (const sf::Texture* texture =
            boss::Texture(world->Services().resources, "Sprites/Crab/Spritesheet.png"))
        loaded.setTexture(*texture);
    loaded.setOrigin(411.0f / kTexel, 730.2f / kTexel);
    return loaded;
}

void CrabBoss::Init()
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Cells count y downward and physics upward, hence the sign change. A spawn at cell (10, 20)
    // puts the body at (10.5, -21).
    def.position.Set(spawnPosition.x + 0.5f, -spawnPosition.y - 1.0f);
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1.0f;
    body = world->GetB2World().CreateBody(&def);
    body->SetFixedRotation(true);

    b2CircleShape circle;
    circle.m_radius = 2.5f;
    // The circle reaches from 0.5 below the body's position to 4.5 above it, so the position lies
    // near the feet, and distances to the player are measured from there.
    circle.m_p.Set(0.0f, 2.0f);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.5f;
    fixture.restitution = 0.0f;
    fixture.restitutionThreshold = 1.0f;
    fixture.filter.categoryBits = 0x0002;
    fixture.filter.maskBits = 0x000C;
    fixture.filter.groupIndex = 0;
    TagOf(FixtureTag::Entity).AttachTo(fixture);
    body->CreateFixture(&fixture);

    maxHealth = kMaxHealth;
    health = kMaxHealth;

    sprite = LoadSprite();
    UseSheet("Sprites/Crab/Spritesheet.png", kSheet);
    sprite.setOrigin(411.0f / kTexel, 730.2f / kTexel);
    const sf::Vector2i frame(static_cast<int>(static_cast<float>(SheetSize().x) / 12.0f),
                             static_cast<int>(static_cast<float>(SheetSize().y) * 0.125f));
    sprite.setTextureRect(sf::IntRect(0, 0, frame.x, frame.y));

    // Attack effects hang on frame events so that they match the picture, not the moment the state
    // is entered: the claw strikes at frame 8, bubbles flow from frame 5 to frame 9, and the loot
    // drops at frame 11 of Dying. The handlers capture this, so the crab must stay at one address.
    AddAnimation(Idle, frame, 0, Idle, 8, 5.0f, true, true);
    AddAnimation(Walk, frame, 0, Walk, 8, 10.0f, true, true);
    AddAnimation(WindUp, frame, 0, WindUp, 8, 5.0f, false, true);
    AddAnimation(Airborne, frame, 0, Airborne, 2, 5.0f, true, true);
    AddAnimation(Landing, frame, 0, Landing, 8, 10.0f, false, true)
        .AddFrameEvent(1, [this] { LandingShock(); });
    AddAnimation(Claw, frame, 0, Claw, 12, 5.0f, false, false).AddFrameEvent(8, [this] { ClawAttack(); });
    auto& blow = AddAnimation(Bubbles, frame, 0, Bubbles, 12, 5.0f, false, false);
    blow.AddFrameEvent(5, [this] { StartBubbles(); });
    blow.AddFrameEvent(9, [this] { StopBubbles(); });
    AddAnimation(Dying, frame, 0, Dying, 12, 5.0f, false, false).AddFrameEvent(11, [this] { DropLoot(); });
    SetAnimationState(Idle);

    boss::UseCentred(world->Services().resources, bubbleSprite, "Sprites/Crab/Bubble.png");
    bubbleAnimation =
        Torvane::SpriteAnimation(&bubbleSprite, 4, 10.0f, sf::IntRect(0, 0, 128, 256), true, false, true);
    bar.Load(world->Services().resources, boss::kCrabBar);

    canBurn = true;
    canDrown = false;
    canBePoisoned = true;
}

// Restarts the animation even when the state is already current. Clearing finished matters: the
// state machine leaves an attack once its animation is finished, so a flag left from the last run
// would end the next attack at once.
void CrabBoss::EnterState(uint32_t state)
{
    animationState = state;
    auto it = animations.find(state);
    if (it == animations.end()) return;
    it->second.frame = 0;
    it->second.finished = false;
}

bool CrabBoss::HoldsItsChunks() const
{
    if (!alive || !body) return false;
    // The kill counts whether or not the player stays to see the loot drop.
    if (IsDying()) return true;
    const auto player = TargetPosition();
    // Without a player to measure against, a crab that is not dying lets go of its chunks, and
    // ChunkNotLoaded then removes it.
    if (!player) return false;
    const float d = (*player - body->GetPosition()).Length();
    // A leap at a player high above carries it past them, out of reach for a moment.
    return d <= detectRange || (hasJumped && d <= kLeapHold * detectRange);
}

void CrabBoss::ChunkNotLoaded()
{
    if (!body) return;
    // The dying case must be tested first. HoldsItsChunks is also true for a dying crab with a
    // body, which would then be paused here instead of dropping its loot.
    if (IsDying())
    {
        // Its chunk could not be kept: the loot lies where it died, kept with the world's items on
        // the ground until the player comes by.
        DropLoot();
        return;
    }
    if (HoldsItsChunks())
    {
        // In the fight: its chunk comes in with the next streaming, meanwhile it waits.
        body->SetEnabled(false);
        return;
    }
    // Left behind, out of sight: it goes (no loot), or it would bar the next summon for good.
    alive = false;
}

// Cuts the death animation short and drops the loot now; a crab that is not dying is left alone.
// RemoveLivingBosses calls this before it looks at alive again, so a crab that has just dropped
// its loot is not counted as removed.
void CrabBoss::FinishDying()
{
    if (IsDying()) DropLoot();
}

b2Vec2 CrabBoss::PlayerPoint() const
{
    const auto p = TargetPosition();
    // With no player the answer is a point so far away that the range tests fail: the crab goes
    // idle and its claw and landing hit nothing, without a separate case in each of them.
    return p ? *p : b2Vec2(1.0e6f, 1.0e6f);
}

void CrabBoss::Update(float dt, const WorldView&, sf::Sprite*)
{
    if (!body) return;
    const b2Vec2 player = PlayerPoint();
    const float d = (player - body->GetPosition()).Length();

    if (animationState == Dying)
    {
        // A crab killed in the middle of a leap is still a sensor and would fall through the
        // ground, so it is made solid again before its death plays out.
        SetSensor(false);
        if (Grounded()) SetHorizontalVelocity(0.0f);
    }
    else
    {
        Dig();
        RunStateMachine(dt, player, d);
        if (bubbling)
        {
            bubbleTimer -= dt;
            // The timer restarts from the full interval, so one update makes at most one bubble,
            // however long the step was.
            if (bubbleTimer <= 0.0f)
            {
                SpawnBubble();
                bubbleTimer = bubbleInterval;
            }
        }
    }
    UpdateBubbles(dt);
    // This runs after the state machine, so death overrides whatever state was chosen in this
    // step. The test for Dying keeps the animation from restarting on every update, which would
    // hold it short of frame 11 and the loot.
    if (health <= 0.0f && animationState != Dying) EnterState(Dying);

    clawCooldown -= dt;
    bubbleCooldown -= dt;
    jumpCooldown -= dt;
    CountDownTimers(dt);
    AdvanceAnimation(dt); // may run DropLoot, which takes the body away
}

void CrabBoss::Dig()
{
    const b2Vec2 b = body->GetPosition();
    const int ix = static_cast<int>(std::trunc(b.x));
    // Above the world's top edge the rows are negative: nothing there to dig (never the cells as
    // far below the edge).
    const int iy = static_cast<int>(std::trunc(-b.y));
    for (int y = iy - 5; y <= iy; ++y)
        for (int x = ix - 5; x <= ix + 5; ++x)
        {
            // Keeps a half disc of radius 5 above the body's row: an offset of 3 across and 4 up
            // gives 25 and is dug, 4 and 4 gives 32 and is not. Rows below the body are left
            // alone, so the crab does not dig away its own floor.
            if ((x - ix) * (x - ix) + (iy - y) * (iy - y) > 25) continue;
            // Only cells that are in memory: digging never reaches past the world's edge or into
            // chunks that are not loaded.
            const CellRead cell = world->Map().Read(x, y, 0);
            if (!cell.Loaded()) continue;
            if (cell.id == BlockId::Dirt || cell.id == BlockId::Sand || cell.id == BlockId::Grass)
                world->BreakBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 0);
        }
}

void CrabBoss::RunStateMachine(float dt, b2Vec2 player, float d)
{
    const b2Vec2 b = body->GetPosition();
    if (!Grounded())
    {
        // A wind-up may play to its end off the ground, at walking pace. Any other state becomes
        // Airborne, so losing the ground breaks off a claw or bubble attack without setting its
        // cooldown.
        if (animationState == WindUp && !animations[WindUp].finished)
            SetHorizontalVelocity(-static_cast<float>(facing) * walkSpeed * kPaceFrame);
        else
            EnterState(Airborne);
        return;
    }

    switch (animationState)
    {
    case Landing:
        SetHorizontalVelocity(0.0f);
        // The cooldown starts when the landing is over, not at the leap, so the flight takes
        // nothing off it. Claw and bubbles work the same way with their own cooldowns.
        if (animations[Landing].finished)
        {
            boss::PlaySfx(world->Services().sounds, kLandSound);
            EnterState(Idle);
            jumpCooldown = jumpCooldownTime;
        }
        break;
    case Airborne:
        // hasJumped tells a leap from a plain fall. Only a leap leads to Landing, whose frame 1
        // calls LandingShock, and to making the crab solid again.
        if (hasJumped)
        {
            EnterState(Landing);
            hasJumped = false;
            SetSensor(false);
            boss::PlaySfx(world->Services().sounds, kLandSound);
        }
        else
            animationState = Idle; // a fall without a leap: no landing, no shock, no cooldown
        SetHorizontalVelocity(0.0f);
        break;
    case Idle:
    case Walk:
        if (d > detectRange)
        {
            if (animationState == Walk)
            {
                EnterState(Idle);
                SetHorizontalVelocity(0.0f);
            }
            break;
        }
        // Facing 1 means left, which is why velocities use its negative. The 3-cell margin stops
        // the crab from flipping back and forth under a player overhead: at x 20 it turns left for
        // a player below 17 and right for one beyond 23.
        if (player.x < b.x - 3.0f)
            facing = 1;
        else if (player.x > b.x + 3.0f)
            facing = -1;
        // The order sets the priority when several attacks are ready: claw, then bubbles, then
        // leap. The crab walks only when none is both in range and off cooldown.
        if (d <= clawRange && clawCooldown <= 0.0f)
            EnterState(Claw);
        else if (d <= bubbleRange && bubbleCooldown <= 0.0f)
            EnterState(Bubbles);
        else if (d <= jumpRange && jumpCooldown <= 0.0f)
            EnterState(WindUp);
        else
        {
            walkSoundTimer += dt;
            if (walkSoundTimer >= 0.25f)
            {
                walkSoundTimer = 0.0f;
                Footstep();
            }
            SetHorizontalVelocity(-static_cast<float>(facing) * walkSpeed * kPaceFrame);
            if (animationState != Walk) EnterState(Walk);
        }
        break;
    case WindUp:
        // Frame 3 can last for several updates; hasJumped makes sure the impulse is given only
        // once.
        if (animations[WindUp].frame == 3 && !hasJumped) Leap(player);
        if (animations[WindUp].finished) EnterState(Airborne);
        break;
    case Claw:
        if (animations[Claw].finished)
        {
            EnterState(Idle);
            clawCooldown = clawCooldownTime;
        }
        break;
    case Bubbles:
        if (animations[Bubbles].finished)
        {
            EnterState(Idle);
            bubbleCooldown = bubbleCooldownTime;
        }
        break;
    default:
        break;
    }
}

void CrabBoss::Footstep()
{
    boss::PlaySfx(world->Services().sounds, "Sounds/Effects/Mobs/Crab_Walk.ogg");
    const b2Vec2 b = body->GetPosition();
    const int x = static_cast<int>(std::trunc(b.x));
    const int y = static_cast<int>(std::trunc(-b.y)) + 3;
    const CellRead cell = world->Map().Read(x, y, 0);
    BlockRegistry* registry = world->Services().blocks;
    // On air, in an unloaded cell or without a registry, only the crab's own step sound is heard.
    if (!cell.Loaded() || cell.id == BlockId::Air || !registry) return;
    boss::PlaySfx(world->Services().sounds, registry->GetBlock(cell.id).GetWalkSoundPath(),
                  boss::RandomPitch(world->Services().random));
}

void CrabBoss::Leap(b2Vec2 player)
{
    const b2Vec2 b = body->GetPosition();
    const float dx = player.x - b.x;
    const float dy = player.y - b.y;
    const float g = world->GetB2World().GetGravity().y;
    SetSensor(true); // passes through blocks until it lands
    hasJumped = true;
    boss::PlaySfx(world->Services().sounds, kLandSound);
    const float m = body->GetMass();
    // The impulse is mass times the wanted velocity, chosen so that free flight from rest reaches
    // the player's present position after one second. With gravity 10 and a player 6 across and 2
    // up, the velocity is (6, 7); in that second the rise is 7 - 5 = 2.
    body->ApplyLinearImpulseToCenter(b2Vec2(m * dx, m * (std::fabs(g) * 0.5f + dy)), true);
}

void CrabBoss::LandingShock()
{
    if (!body) return;
    const b2Vec2 player = PlayerPoint();
    const b2Vec2 b = body->GetPosition();
    // Physics y grows upward, so a player more than 1.5 above the crab's position escapes the
    // shock: with the crab at -40, one at -38.5 is hit and one at -38 is not.
    if ((player - b).Length() <= 12.0f && static_cast<double>(player.y) <= static_cast<double>(b.y) + 1.5)
        if (WorldPlayer* target = Target()) target->TakeDamage(landingDamage);
}

void CrabBoss::ClawAttack()
{
    if (!body) return;
    boss::PlaySfx(world->Services().sounds, "Sounds/Effects/Mobs/Crab_Claw.ogg");
    // The range is measured again at the moment of the strike, so a player who has stepped away
    // since the claw was raised takes no damage.
    if ((PlayerPoint() - body->GetPosition()).Length() <= clawRange)
        if (WorldPlayer* target = Target()) target->TakeDamage(clawDamage);
}

void CrabBoss::StartBubbles()
{
    bubbling = true;
    // Starting from a full interval delays the first bubble by that long after the sound.
    bubbleTimer = bubbleInterval;
    boss::PlaySfx(world->Services().sounds, "Sounds/Effects/Mobs/Crab_Bubbles.ogg");
}

void CrabBoss::StopBubbles()
{
    bubbling = false;
}

void CrabBoss::SpawnBubble()
{
    if (!body) return;
    const b2Vec2 b = body->GetPosition();
    CrabBubble bubble;
    bubble.x = b.x + 0.5f;
    bubble.y = b.y + 2.5f;
    bubble.vx = -static_cast<float>(facing) * bubbleSpeed;
    bubble.vy = static_cast<float>(5 - world->Services().random.Below(10));
    bubble.animation = bubbleAnimation;
    bubbles.push_back(std::move(bubble));
}

void CrabBoss::UpdateBubbles(float dt)
{
    const b2Vec2 p = PlayerPoint();
    WorldPlayer* target = Target();
    // Going backwards lets a bubble be erased without skipping the one that follows it.
    for (size_t i = bubbles.size(); i-- > 0;)
    {
        CrabBubble& bubble = bubbles[i];
        bubble.x += bubble.vx * dt;
        bubble.y += bubble.vy * dt;
        bubble.animation.Update(dt);
        bubble.age += dt;
        const float dx = p.x - bubble.x;
        const float dy = p.y - bubble.y;
        // The hit radius in cells equals the bubble's age in seconds, compared as squares: at age
        // 2 it hits within 2 cells. A hit sets life to zero, so the bubble is erased below in the
        // same step and cannot hurt twice.
        if (target && bubble.age * bubble.age > dy * dy + dx * dx)
        {
            target->TakeDamage(bubbleDamage);
            bubble.life = 0.0f;
        }
        bubble.life -= dt;
        if (bubble.life <= 0.0f) bubbles.erase(bubbles.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CrabBoss::DropLoot()
{
    // The loot can be asked for by the animation, by ChunkNotLoaded or by FinishDying. Clearing
    // alive on the first call makes later ones do nothing.
    if (!alive || !body) return;
    alive = false;
    const b2Vec2 b = body->GetPosition();
    const sf::Vector2f p(b.x, -b.y);
    world->GetParticles().Emit<DeathParticle>(p.x, p.y, 30, 2.0f);
    list->Add<CollectItem>(p.x, p.y, world->Services().items, std::string("Forgotten_Coin"), 1);
    list->Add<CollectItem>(p.x, p.y, world->Services().items, std::string("Shell"), 1);
    if (WorldPlayer* player = world->GetPlayer())
        player->GainExperience(world->Services().random.Below(50) + 100);
    world->Events().Emit(events::MobKilled{EntityType::CrabBoss});
    // Comes last because the body's position is needed above; afterwards body must not be used by
    // the caller either.
    DestroyBody();
}

void CrabBoss::Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite*)
{
    if (!body) return;
    const float z = view.zoom;
    const sf::Vector2f at = boss::ToScreen(view, body->GetPosition());
    // A facing of -1 makes the horizontal scale negative, which mirrors the sprite about its
    // origin.
    sprite.setScale(static_cast<float>(facing) * z / 96.0f * kTexel, z / 96.0f * kTexel);
    sprite.setPosition(at);
    if (sprite.getTexture())
    {
        sprite.setColor(sf::Color::White);
        target.draw(sprite);
        if (hurtFlash > 0.0f)
        {
            // Drawing the same frame again in black at alpha 170 of 255 darkens the crab to about
            // a third of its brightness. The colour is then set back to white.
            sprite.setColor(sf::Color(0, 0, 0, 170));
            target.draw(sprite);
            sprite.setColor(sf::Color::White);
        }
    }
    if (bubbleSprite.getTexture())
        for (const CrabBubble& bubble : bubbles)
        {
            // The picture grows with age: at zoom 64 and age 2 the scale is 1, so the 128 by 256
            // frame covers 2 by 4 cells. One sprite serves all bubbles, so each sets its own
            // frame, place and scale before drawing.
            const float a = bubble.age * 0.5f * z * 0.015625f;
            bubbleSprite.setTextureRect(bubble.animation.FrameRect(bubble.animation.frame));
            bubbleSprite.setOrigin(64.0f, 128.0f);
            bubbleSprite.setPosition(boss::ToScreen(view, b2Vec2(bubble.x, bubble.y)));
            bubbleSprite.setScale(a, a);
            target.draw(bubbleSprite);
        }
    bar.Draw(target, view, health, maxHealth);
    if (list && list->pointer)
    {
        const sf::Vector2f mouse(static_cast<float>(list->pointer->x), static_cast<float>(list->pointer->y));
        if (Contains(mouse))
            boss::DrawHoverLabel(world->Services().resources, target, view, hoverText,
                                 boss::HoverLabel("Carsinus", health, maxHealth), at);
    }
}
