/*
 * Runs a boss fight from set-up to death and draws it. Init makes the bodies, pictures and
 * optional shaders. After that, an Update with a living Creator and a player moves the body and
 * hands, advances the attack in progress and then ages the projectiles, which sit in their own
 * lists and can outlast the attack that made them. One timer, attackTimer, serves both the pause
 * between attacks and the progress within one, and readyForAttack tells which. StartAttack and
 * EndAttack switch between the two, and death goes through OnDeath.
 */
#include "entities/Creator.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "entities/CollectItem.h"
#include "entities/EntityHost.h"
#include "entities/EntityList.h"
#include "entities/FixtureTag.h"
#include "entities/ParticleEmitter.h"
#include "entities/SpellParticles.h"
#include "entities/WorldPlayer.h"
#include "events/GameEvents.h"
#include "world/WorldView.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
// The common pivot of eye, rings and hands, in pixels of the full-size layout and divided by
// kTexel for the half-size pictures: 482 becomes 241 and 362 becomes 181. Sharing it makes the
// rings turn about the eye.
constexpr float kOriginX = 482.0f / Creator::kTexel;
constexpr float kOriginY = 362.0f / Creator::kTexel;

// Gives null where shaders are not supported or the file does not load, so a user of the result
// has to test it and draw plainly, or not at all, without it.
std::unique_ptr<sf::Shader> LoadShader(const std::string& path)
{
    if (!sf::Shader::isAvailable()) return nullptr;
    auto shader = std::make_unique<sf::Shader>();
    if (!shader->loadFromFile(path, sf::Shader::Fragment)) return nullptr;
    return shader;
}

void UseTexture(Torvane::ResourceManager& resources, sf::Sprite& sprite, const std::string& path,
                sf::Vector2f origin)
{
    if (const sf::Texture* texture = boss::Texture(resources, path)) sprite.setTexture(*texture, true);
    sprite.setOrigin(origin);
}

// Walks a list from its last element to its first; `step` answers whether to remove the element.
template <class T, class F> void WalkBackwards(std::vector<T>& list, F step)
{
    // Going backwards, an erase shifts only elements already visited: with three elements,
    // removing index 1 moves the old index 2 down and the walk goes on at 0. The step holds a
    // reference into the vector, so it must not add to that same list.
    for (size_t i = list.size(); i-- > 0;)
        if (step(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}
} // namespace

Creator::Creator(sf::Vector2f spawnPosition) : Entity(spawnPosition)
{
    type = EntityType::Creator;
    air = 30.0f;
    sharesSprite = false;
}

// Covers a Creator removed alive: OnDeath has already emptied the beam list, but an undefeated one
// may still have its hands and burning beams in the physics world.
Creator::~Creator()
{
    if (!world) return;
    b2World& physics = world->GetB2World();
    for (b2Body*& hand : handBodies)
        boss::DestroyOwnedBody(physics, hand);
    for (GammaRayBeam& beam : gammaRays)
        boss::DestroyOwnedBody(physics, beam.body);
}

sf::Sprite Creator::LoadSprite()
{
    sf::Sprite eye;
    UseTexture(world->Services().resources, eye, "Sprites/Creator/Boss_3_-_2_Yeux.png",
               sf::Vector2f(kOriginX, kOriginY));
    return eye;
}

void Creator::Init()
{
    b2World& physics = world->GetB2World();
    body = boss::MakeBody(physics, b2Vec2(spawnPosition.x, -spawnPosition.y), true);
    boss::AddCircle(body, 6.0f, false, 0x0002, 0x000C, &TagOf(FixtureTag::Entity));
    for (b2Body*& hand : handBodies)
    {
        hand = boss::MakeBody(physics, body->GetPosition(), false);
        boss::AddCircle(hand, 3.5f, true, 0x0001, 0xFFFF, nullptr);
    }
    health = maxHealth = kMaxHealth;
    Torvane::ResourceManager& resources = world->Services().resources;
    emitter.Use(world->Services());

    eyeSprite = LoadSprite();
    const char* rings[3] = {"Sprites/Creator/Boss_3_-_1_Cercle_Divin.png",
                            "Sprites/Creator/Boss_3_-_1_Cercle_Divin_2B.png",
                            "Sprites/Creator/Boss_3_-_1_Cercle_Divin_1.png"};
    for (int i = 0; i < 3; ++i)
        UseTexture(resources, ringSprites[i], rings[i], sf::Vector2f(kOriginX, kOriginY));
    const char* hands[4] = {"Sprites/Creator/Boss_3_-_3_Main_1.png", "Sprites/Creator/Boss_3_-_3_Main_2.png",
                            "Sprites/Creator/Boss_3_-_3_Main_3.png", "Sprites/Creator/Boss_3_-_3_Main_4.png"};
    for (int i = 0; i < 4; ++i)
        handTextures[i] = boss::Texture(resources, hands[i]);
    // handPose starts as {4, 4}, so SetPose(4) would return early and leave the hands without a
    // picture. A pose that does not exist forces the first call through.
    handPose = {0, 0};
    SetPose(4);
    for (sf::Sprite& hand : handSprites)
        hand.setOrigin(kOriginX, kOriginY);

    if ((handsShader = LoadShader("Assets/Shaders/Hands_Shader.frag")))
        if (const sf::Texture* t = boss::Texture(resources, "Sprites/Particles/Creator1.png"))
            handsShader->setUniform("replacementTexture", *t);
    bar.Load(resources, boss::kCreatorBar);
    floatTween = Torvane::Tween(3, 0.0f, 1.0f, 1.0f);

    boss::UseCentred(resources, cosmicSprite, "Sprites/Particles/Cosmic1.png");
    boss::UseCentred(resources, starShotSprite, "Sprites/Particles/FireBallHades.png");
    boss::UseCentred(resources, laserOriginSprite, "Sprites/Particles/Star.png");
    if ((starShotShader = LoadShader("Assets/Shaders/StarProjectiles.frag")))
        starShotShader->setUniform("texture", sf::Shader::CurrentTexture);
    blackHoleShader = LoadShader("Assets/Shaders/BlackHole_Shader.frag");
    UseTexture(resources, sunSprite, "Sprites/Particles/FireBallHades.png", sf::Vector2f(0.0f, 0.0f));
    starShader = LoadShader("Assets/Shaders/Star_Shader.frag");

    emitter.backgroundTexture = "Sprites/Particles/Creator1.png";
    emitter.outlineColor = sf::Color(255, 0, 255, 255);
    emitter.outlineThickness = 20.0f;

    UseTexture(resources, laserSprite, "Sprites/Hades/Laser.png", sf::Vector2f(250.0f, 0.0f));
    laserAnimation =
        Torvane::SpriteAnimation(&laserSprite, 12, 24.0f, sf::IntRect(0, 500, 500, 500), true, false, true);
    if ((laserShader = LoadShader("Assets/Shaders/Laser_Shader.frag")))
        if (const sf::Texture* t = boss::Texture(resources, "Sprites/Particles/Creator1.png"))
            laserShader->setUniform("replacementTexture", *t);
}

WorldPlayer* Creator::Player() const
{
    WorldPlayer* player = world ? world->GetPlayer() : nullptr;
    return player && player->GetBody() ? player : nullptr;
}

void Creator::Hurt(float damage)
{
    if (WorldPlayer* player = Player()) player->TakeDamage(damage);
}

// Three tables by health, with strict limits. Of 640000, above 480000 only clap and stars come,
// each on half the rolls; above 320000 those two get 15 rolls in 100 each, black hole and sun 35
// each; from there down the shares are 10, 10, 15, 15, 25 and 25. Exactly 480000 already uses the
// second table. A roll of 60 gives stars, then black hole, then burst as health falls.
Creator::Attack Creator::ChooseAttack(float h, float m, int r)
{
    if (h > 0.75f * m) return r > 50 ? Attack::Stars : Attack::Clap;
    if (h > 0.5f * m)
    {
        if (r <= 15) return Attack::Clap;
        if (r <= 30) return Attack::Stars;
        if (r <= 65) return Attack::BlackHole;
        return Attack::Sun;
    }
    if (r <= 10) return Attack::Clap;
    if (r <= 20) return Attack::Stars;
    if (r <= 35) return Attack::BlackHole;
    if (r <= 50) return Attack::Sun;
    if (r <= 75) return Attack::Burst;
    return Attack::Laser;
}

// Sets the flag that Update acts on from the next frame, since the attack calls there come before
// this one. Clearing readyForAttack stops the pause count, and attackTimer starts from zero as the
// attack's own clock.
void Creator::StartAttack(Attack attack, b2Vec2 player)
{
    const char* sound = "Sounds/Effects/Mobs/Creator_Clap.ogg";
    switch (attack)
    {
    case Attack::Clap:
        clapActive = true;
        break;
    case Attack::Stars:
        starsActive = true;
        sound = "Sounds/Effects/Mobs/Creator_Stars.ogg";
        break;
    case Attack::BlackHole:
        blackHoleActive = true;
        sound = "Sounds/Effects/Mobs/Creator_Black_Hole.ogg";
        break;
    case Attack::Sun:
        sunActive = true;
        // UpdateSunAttack is not given the player's position, so the sun's target is fixed here;
        // clap and burst refresh theirs while they aim.
        attackTarget = player;
        sound = "Sounds/Effects/Mobs/Creator_Sun.ogg";
        break;
    case Attack::Burst:
        burstActive = true;
        break;
    case Attack::Laser:
        laserActive = true;
        sound = "Sounds/Effects/Mobs/Hades_Laser.ogg";
        break;
    }
    boss::PlaySfx(world->Services().sounds, sound, boss::RandomPitch(world->Services().random));
    idle = false;
    readyForAttack = false;
    attackTimer = 0.0f;
}

void Creator::Update(float dt, const WorldView& view, sf::Sprite*)
{
    if (health <= 0.0f)
    {
        OnDeath();
        return;
    }
    if (!body) return;
    // Without a player everything below stands still: timers, projectiles and beams keep their
    // state and go on from there once a player is back.
    WorldPlayer* player = Player();
    if (!player) return; // nobody to fight: it waits where it is
    const b2Vec2 p = player->GetBody()->GetPosition();

    if (hurtFlash > 0.0f) hurtFlash -= dt;
    floatTween.Update(dt);
    if (floatTween.IsFinished()) floatTween.Reverse();
    clock += dt;

    UpdateIdle(dt, p);
    if (clapActive) UpdateClap(dt, p);
    if (starsActive) UpdateStars(dt, p);
    if (blackHoleActive) UpdateBlackHoleAttack(dt, p);
    if (sunActive) UpdateSunAttack(dt);
    if (burstActive) UpdateBurst(dt, p);
    // The beams are fired once; laserStarted then stays set until UpdateGammaRays finds the beam
    // list empty and ends the attack.
    if (laserActive && !laserStarted)
    {
        laserStarted = true;
        FireGammaRay(body);
    }
    if (readyForAttack)
    {
        attackTimer += dt;
        if (attackTimer >= 3.0f)
            StartAttack(ChooseAttack(health, maxHealth, world->Services().random.Below(100) + 1), p);
    }

    for (const TrailStar& star : trailStars)
        emitter.Emit<CosmicParticule>(star.position.x, -star.position.y, 1);
    for (const StarRay& ray : burstRays)
        emitter.Emit<CosmicParticule>(ray.position.x, -ray.position.y, 1);
    emitter.Update(dt, view);

    // A hit counts within the square root of 2, about 1.41 units. Setting the lifetime to zero
    // there removes the star in the same step, so it hurts just once.
    WalkBackwards(trailStars,
                  [&](TrailStar& star)
                  {
                      star.position += dt * star.velocity;
                      if ((p - star.position).LengthSquared() < 2.0f)
                      {
                          Hurt(contactDamage);
                          star.lifetime = 0.0f;
                      }
                      star.lifetime -= dt;
                      return star.lifetime <= 0.0f;
                  });

    UpdateStarShots(dt, p);
    UpdateBlackHoles(dt, p);
    UpdateSuns(dt, p);
    UpdateSunRays(dt, p);
    UpdateBurstRays(dt, p);
    UpdateGammaRays(dt, p);

    ringSprites[0].rotate(100.0f * dt);
    ringSprites[1].rotate(-100.0f * dt);
    ringSprites[2].rotate(250.0f * dt);
    if (health <= 0.0f) OnDeath();
}

// Gives both hands the same pose, 1 to 4. The attacks call this every frame, so an unchanged pose
// returns at once. A missing picture leaves the previous one in place.
void Creator::SetPose(int pose)
{
    if (handPose[0] == pose && handPose[1] == pose) return;
    handPose = {pose, pose};
    const sf::Texture* texture = handTextures[static_cast<size_t>(pose - 1)];
    for (sf::Sprite& hand : handSprites)
        if (texture) hand.setTexture(*texture, true);
}

// SetTransform places the body outright, whatever lies in between. The distance d need not be the
// one to the goal: callers measure it to the player, the attack target or the Creator's body.
void Creator::Approach(b2Body* b, b2Vec2 goal, float d, float gain, float dt, float angle)
{
    b->SetTransform(boss::FollowStep(b->GetPosition(), goal, d, gain, dt), angle);
}

// Takes the shorter way round and covers a share of it. From 170 to -170 degrees the difference of
// -340 becomes 20, and a 1/60 s frame covers a twelfth of that, giving about 171.7. The result is
// not brought back into range; one correction is enough while the two angles are less than three
// half turns apart.
float Creator::Turn(float a, float aim, float dt)
{
    float w = aim - a;
    if (w > kPi)
        w -= 2.0f * kPi;
    else if (w <= -kPi)
        w += 2.0f * kPi;
    return a + w * std::min(5.0f * dt, 1.0f);
}

// Starts the three-second pause. The caller clears the attack's own flag; with backToIdle false,
// idle keeps its value.
void Creator::EndAttack(bool backToIdle)
{
    attackTimer = 0.0f;
    readyForAttack = true;
    if (backToIdle) idle = true;
}

void Creator::UpdateIdle(float dt, b2Vec2 p)
{
    if (!idle) return;
    SetPose(4);
    const b2Vec2 b0 = body->GetPosition();
    const float angle1 = handBodies[0]->GetPosition().x >= b0.x ? kPi : 0.0f;
    const float angle2 = handBodies[1]->GetPosition().x >= b0.x ? kPi : 0.0f;
    // The further away the player, the faster the approach: the rate runs from 3 right at the
    // player to 18 at 60 units or more. At 24 units it is 9, so a 1/60 s frame covers 0.15 of the
    // way.
    const float k = (std::min((p - b0).Length() / 12.0f, 5.0f) + 1.0f) * 3.0f;
    const float step = std::min(k * dt, 1.0f); // never past the goal, however long the frame
    const b2Vec2 b(b0.x + (p.x - b0.x) * step, b0.y + (p.y - b0.y + floatTween.value + 10.0f) * step);
    body->SetTransform(b, 0.0f);
    Approach(handBodies[0], b2Vec2(b.x + 5.0f, b.y - 3.0f), (b - handBodies[0]->GetPosition()).Length(), 5.0f,
             dt, angle1);
    Approach(handBodies[1], b2Vec2(b.x - 5.0f, b.y - 3.0f), (b - handBodies[1]->GetPosition()).Length(), 5.0f,
             dt, angle2);
}

void Creator::FinishDying()
{
    if (health <= 0.0f) OnDeath();
}

void Creator::OnDeath()
{
    // Update can get here at its start and at its end, and FinishDying as well, so dead lets the
    // drop, the experience and the event happen once. The position has to be read before
    // DestroyBody.
    if (dead || !body) return;
    dead = true;
    const b2Vec2 b = body->GetPosition();
    list->Add<CollectItem>(b.x, -b.y, world->Services().items, std::string("DEBUG_Sword"), 1);
    if (WorldPlayer* player = world->GetPlayer())
        player->GainExperience(world->Services().random.Below(250) + 500);
    alive = false;
    DestroyBody();
    b2World& physics = world->GetB2World();
    for (b2Body*& hand : handBodies)
        boss::DestroyOwnedBody(physics, hand);
    for (GammaRayBeam& beam : gammaRays)
        boss::DestroyOwnedBody(physics, beam.body);
    gammaRays.clear();
    world->Events().Emit(events::MobKilled{EntityType::Creator});
}

void Creator::Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite*)
{
    if (!body || !handBodies[0] || !handBodies[1]) return;
    const float s = view.zoom * 0.015625f * kTexel;
    const sf::Vector2f at = boss::ToScreen(view, body->GetPosition());
    eyeSprite.setPosition(at);
    eyeSprite.setScale(s, s);
    for (sf::Sprite& ring : ringSprites)
    {
        ring.setPosition(at);
        ring.setScale(s, s);
    }
    handSprites[0].setScale(-s, -s);
    handSprites[1].setScale(-s, s);
    for (size_t i = 0; i < 2; ++i)
    {
        handSprites[i].setPosition(boss::ToScreen(view, handBodies[i]->GetPosition()));
        handSprites[i].setRotation(handBodies[i]->GetAngle() * 57.29578f);
    }

    DrawGammaRays(target, view);
    for (sf::Sprite& ring : ringSprites)
        if (ring.getTexture()) target.draw(ring);
    if (eyeSprite.getTexture())
    {
        eyeSprite.setColor(sf::Color::White);
        target.draw(eyeSprite);
        if (hurtFlash > 0.0f)
        {
            // The colour multiplies the picture, so black at alpha 170 lays a silhouette of two
            // thirds strength over the eye while hurtFlash runs.
            eyeSprite.setColor(sf::Color(0, 0, 0, 170));
            target.draw(eyeSprite);
            eyeSprite.setColor(sf::Color::White);
        }
    }
    sf::RenderStates handStates;
    if (handsShader && handSprites[0].getTexture())
    {
        // One shader state serves both hands. Its texture comes from hand 0 and fits hand 1 only
        // because SetPose gives both the same picture.
        handsShader->setUniform("texture1", *handSprites[0].getTexture());
        const b2Vec2 h = handBodies[0]->GetPosition();
        handsShader->setUniform("bodyPosition", sf::Glsl::Vec2(h.x, h.y));
        handsShader->setUniform("time", clock);
        handStates.shader = handsShader.get();
    }
    if (cosmicSprite.getTexture())
    {
        for (const TrailStar& star : trailStars)
        {
            cosmicSprite.setPosition(boss::ToScreen(view, star.position));
            cosmicSprite.setRotation(star.angle * 180.0f / kPi);
            target.draw(cosmicSprite);
        }
        for (const StarRay& ray : burstRays)
        {
            cosmicSprite.setPosition(boss::ToScreen(view, ray.position));
            cosmicSprite.setRotation(ray.rotation * 180.0f / kPi);
            target.draw(cosmicSprite);
        }
    }
    emitter.RenderToTexture(target, view);
    for (const sf::Sprite& hand : handSprites)
        if (hand.getTexture()) target.draw(hand, handStates);
    if (starShotSprite.getTexture())
    {
        const float shotScale = view.zoom * 0.0625f;
        starShotSprite.setScale(shotScale, shotScale);
        for (const StarShot& shot : starShots)
        {
            starShotSprite.setPosition(boss::ToScreen(view, shot.position));
            if (starShotShader)
                target.draw(starShotSprite, starShotShader.get());
            else
                target.draw(starShotSprite);
        }
    }
    if (sunSprite.getTexture())
        for (const StarRay& ray : sunRays)
        {
            sunSprite.setScale(1.0f, 1.0f);
            sunSprite.setPosition(boss::ToScreen(view, ray.position));
            if (starShader)
                target.draw(sunSprite, starShader.get());
            else
                target.draw(sunSprite);
        }
    DrawSuns(target, view);
    // The holes bend the picture drawn so far, so their place in the order matters: the label and
    // the health bar, drawn afterwards, stay undistorted.
    DrawBlackHoles(target, view);
    if (list && list->pointer && eyeSprite.getTexture())
    {
        const sf::Vector2f mouse(static_cast<float>(list->pointer->x), static_cast<float>(list->pointer->y));
        if (eyeSprite.getGlobalBounds().contains(mouse))
            boss::DrawHoverLabel(world->Services().resources, target, view, hoverText,
                                 boss::HoverLabel("The Creator", health, maxHealth),
                                 at + sf::Vector2f(0.0f, 222.25f));
    }
    bar.Draw(target, view, health, maxHealth);
}
