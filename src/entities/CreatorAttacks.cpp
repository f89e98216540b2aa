// The Creator's six attacks and the projectiles they leave.
#include "entities/Creator.h"

#include "engine/Random.h"
#include "entities/EntityHost.h"
#include "entities/WorldPlayer.h"
#include "world/WorldView.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;

// A ratio from 0 to 1 (never the whole range of the C library's rand() over 32767, which aimed
// the star shots millions of cells past the player).
float RandomRatio(Torvane::Random& random)
{
    return random.Unit();
}

template <class T, class F> void WalkBackwards(std::vector<T>& list, F step)
{
    for (size_t i = list.size(); i-- > 0;)
        if (step(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

float Direction(b2Vec2 from, b2Vec2 to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}
} // namespace

// Three stretches of attackTimer. Up to 0.5 s the hands close in on points 15 units above the
// player and 15 to either side, and the target follows the player. Until 0.55 s they are not
// moved. Then each dives past the target, by now fixed, towards the opposite lower corner, hand 0
// from the upper right to the lower left. Past 1 s the attack ends wherever the hands are.
void Creator::UpdateClap(float dt, b2Vec2 p)
{
    attackTimer += dt;
    SetPose(3);
    b2Body* h1 = handBodies[0];
    b2Body* h2 = handBodies[1];
    if (attackTimer < 0.5f)
    {
        const float a1 = Turn(h1->GetAngle(), Direction(h1->GetPosition(), p), dt);
        handAngle[0] = a1 + kPi / 2.0f;
        Approach(h1, p + b2Vec2(15.0f, 15.0f), (p - h1->GetPosition()).Length(), 5.0f, dt, a1);
        const float a2 = Turn(h2->GetAngle(), Direction(h2->GetPosition(), p), dt);
        handAngle[1] = a2 - kPi / 2.0f;
        Approach(h2, p + b2Vec2(-15.0f, 15.0f), (p - h2->GetPosition()).Length(), 5.0f, dt, a2);
        attackTarget = p;
    }
    if (attackTimer > 0.55f)
    {
        const b2Vec2 goals[2] = {attackTarget + b2Vec2(-15.0f, -15.0f), attackTarget + b2Vec2(15.0f, -15.0f)};
        for (size_t i = 0; i < 2; ++i)
        {
            b2Body* hand = handBodies[i];
            const b2Vec2 before = hand->GetPosition();
            Approach(hand, goals[i], (attackTarget - before).Length(), 4.0f, dt, -handAngle[i]);
            trailDistance[i] += (hand->GetPosition() - before).Length();
            // Counts the distance covered, not time, so a slow hand leaves fewer stars. The count
            // goes back to zero instead of keeping the rest: a step of 14 units leaves one pair,
            // not two.
            if (trailDistance[i] >= trailSpacing)
            {
                SpawnTrailStars(hand);
                trailDistance[i] = 0.0f;
            }
        }
    }
    if (attackTimer > 1.0f)
    {
        clapActive = false;
        EndAttack(true);
    }
}

void Creator::SpawnTrailStars(b2Body* hand)
{
    const float a = hand->GetAngle();
    const b2Vec2 at = hand->GetPosition();
    trailStars.push_back({at, trailStarSpeed * b2Vec2(std::cos(a + kPi / 2.0f), std::sin(a + kPi / 2.0f)), 2.0f,
                          a - kPi / 2.0f});
    trailStars.push_back({at, trailStarSpeed * b2Vec2(std::cos(a - kPi / 2.0f), std::sin(a - kPi / 2.0f)), 2.0f,
                          a + kPi / 2.0f});
}

void Creator::UpdateStars(float dt, b2Vec2 p)
{
    attackTimer += dt;
    SetPose(2);
    b2Body* h1 = handBodies[0];
    b2Body* h2 = handBodies[1];
    if (attackTimer < 0.5f)
    {
        const float a1 = Turn(h1->GetAngle(), -kPi / 4.0f, dt);
        handAngle[0] = a1 - 3.0f * kPi / 4.0f;
        Approach(h1, p + b2Vec2(20.0f, -10.0f), (p - h1->GetPosition()).Length(), 5.0f, dt, a1);
        const float a2 = Turn(h2->GetAngle(), 5.0f * kPi / 4.0f, dt);
        handAngle[1] = a2 + 3.0f * kPi / 4.0f;
        Approach(h2, p + b2Vec2(-20.0f, -10.0f), (p - h2->GetPosition()).Length(), 5.0f, dt, a2);
        attackTarget = p;
    }
    if (attackTimer > 0.5f)
    {
        // Both hands shoot on every frame of this stretch, so the number of shots follows the
        // frame rate: at 60 frames a second, half a second gives about 60.
        ShootStar(h1, p);
        ShootStar(h2, p);
    }
    if (attackTimer > 1.0f)
    {
        starsActive = false;
        EndAttack(true);
    }
}

// Aims at a random point up to 40 units from the player. The distance itself is drawn evenly, so
// goals crowd near the middle: about half lie within 20 units, a quarter of the area. A goal right
// on the hand leaves the velocity at zero.
void Creator::ShootStar(b2Body* hand, b2Vec2 p)
{
    const float theta = RandomRatio(world->Services().random) * 2.0f * kPi;
    const float rho = RandomRatio(world->Services().random) * 40.0f;
    StarShot shot;
    shot.position = hand->GetPosition();
    shot.goal = p + rho * b2Vec2(std::cos(theta), std::sin(theta));
    b2Vec2 v = shot.goal - shot.position;
    if (v.Length() > 0.0f) v.Normalize();
    shot.velocity = 50.0f * v;
    starShots.push_back(shot);
}

void Creator::UpdateStarShots(float dt, b2Vec2 p)
{
    starShotSprite.rotate(90.0f * dt);
    starShotClock += dt;
    if (starShotShader) starShotShader->setUniform("time", starShotClock);
    WalkBackwards(starShots, [&](StarShot& shot) {
        if (shot.delay > 0.0f)
        {
            shot.delay -= dt;
            if (shot.delay <= 0.0f) shot.launched = true;
        }
        // Once its delay is over a shot flies to its goal and waits there until it is touched or
        // its lifetime ends. A 1/60 s step is 50 / 60 = 0.83 units, shorter than the 1-unit width
        // of the circle that counts as arrived; a longer step needs a wider circle, or it can pass
        // over it.
        if (shot.launched && !shot.arrived)
        {
            shot.position += dt * shot.velocity;
            if ((shot.goal - shot.position).LengthSquared() < 0.25f)
            {
                shot.position = shot.goal;
                shot.arrived = true;
                shot.velocity.SetZero();
            }
        }
        // A fresh shot does not hurt for its first two seconds.
        if ((p - shot.position).LengthSquared() < 1.0f && shot.lifetime < 8.0f)
        {
            Hurt(contactDamage);
            return true;
        }
        shot.lifetime -= dt;
        return shot.lifetime <= 0.0f;
    });
}

// The hands gather below the body and the hole appears at 1 s. Setting the timer back to zero
// repeats the gathering, and a second later the hovering begins, until UpdateBlackHoles ends the
// attack with the hole. When the timer reaches 1 again, blackHoleSpawned is what prevents a second
// hole.
void Creator::UpdateBlackHoleAttack(float dt, b2Vec2 p)
{
    attackTimer += dt;
    SetPose(3);
    const b2Vec2 b = body->GetPosition();
    if (attackTimer < 0.5f)
    {
        b2Body* h1 = handBodies[0];
        b2Body* h2 = handBodies[1];
        Approach(h1, b + b2Vec2(4.0f, -5.0f), (b - h1->GetPosition()).Length(), 5.0f, dt,
                 Turn(h1->GetAngle(), 7.0f * kPi / 6.0f, dt));
        Approach(h2, b + b2Vec2(-4.0f, -5.0f), (b - h2->GetPosition()).Length(), 5.0f, dt,
                 Turn(h2->GetAngle(), -kPi / 6.0f, dt));
        attackTarget = p;
    }
    if (!blackHoleSpawned && attackTimer >= 1.0f)
    {
        blackHoleSpawned = true;
        BlackHole hole;
        hole.position = b2Vec2(b.x, b.y - 3.0f);
        blackHoles.push_back(hole);
        attackTimer = 0.0f;
    }
    if (attackTimer >= 1.0f)
    {
        // The hole is out: the Creator hovers as when idle.
        const bool wasIdle = idle;
        // UpdateIdle returns at once unless idle is set, so it is set for this one call. Restoring
        // it keeps Update's own call from moving the body a second time in the next frame.
        idle = true;
        UpdateIdle(dt, p);
        idle = wasIdle;
    }
}

void Creator::UpdateBlackHoles(float dt, b2Vec2 p)
{
    WalkBackwards(blackHoles, [&](BlackHole& hole) {
        hole.lifetime -= dt;
        hole.time += dt * hole.timeSpeed;
        b2Vec2 v = p - hole.position;
        const float d = v.Length();
        // Beyond half a unit v becomes a direction and the hole moves at full speed. Nearer, it
        // stays the plain offset, so the hole slows as it closes in: at 0.4 units it moves at 17 x
        // 0.4 = 6.8 units a second.
        if (d > 0.5f) v.Normalize();
        hole.position += (hole.speed * dt) * v;
        if (hole.damageRadius > d) Hurt(hole.damage * dt);
        if (hole.reach > d)
            if (WorldPlayer* player = Player())
            {
                b2Body* target = player->GetBody();
                if (target->GetType() == b2_dynamicBody) target->SetAwake(true);
                // v points from the hole to the player, so the force pushes outward. It fades to
                // nothing at the edge of the reach: 1 unit away it is 0.8 x 50 x dt.
                target->ApplyForceToCenter(((1.0f - d / hole.reach) * hole.pushStrength * dt) * v, true);
            }
        if (hole.lifetime <= 0.0f)
        {
            blackHoleSpawned = false;
            blackHoleActive = false;
            EndAttack(false);
            return true;
        }
        return false;
    });
}

// Moves only hand 0, towards a point beside and below the target that StartAttack fixed. At 0.5 s
// the sun appears 5 units above that hand, and sunSpawned keeps it the only one. The attack stays
// active until UpdateSuns ends it with the sun, 7 s later, so the pause starts only then.
void Creator::UpdateSunAttack(float dt)
{
    attackTimer += dt;
    SetPose(3);
    b2Body* h1 = handBodies[0];
    const b2Vec2 b = body->GetPosition();
    Approach(h1, attackTarget + b2Vec2(4.0f, -10.0f), (b - h1->GetPosition()).Length(), 5.0f, dt,
             Turn(h1->GetAngle(), -kPi / 2.0f, dt));
    if (!sunSpawned && attackTimer >= 0.5f)
    {
        sunSpawned = true;
        Sun sun;
        sun.position = h1->GetPosition() + b2Vec2(0.0f, 5.0f);
        suns.push_back(sun);
        attackTimer = 0.0f;
    }
}

void Creator::UpdateSuns(float dt, b2Vec2 p)
{
    WalkBackwards(suns, [&](Sun& sun) {
        sun.lifetime -= dt;
        sun.time += dt * sun.timeSpeed;
        // For its first 2 s the sun stands still, does no damage and grows: size runs from 0.5
        // through 2.5 x 0.5 + 0.5 = 1.75 at half time to about 3. It then has 5 of its 7 s left to
        // follow the player.
        if (sun.growTime > 0.0f)
        {
            sun.growTime -= dt;
            sun.size = (sun.fullSize - 0.5f) * (1.0f - sun.growTime * 0.5f) + 0.5f;
        }
        else
        {
            b2Vec2 v = p - sun.position;
            const float d = v.Length();
            if (d > 0.1f) v.Normalize();
            sun.position += (sun.speed * dt) * v;
            sunRayTimer += dt;
            if (sunRayTimer > 0.5f)
            {
                const float first = RandomRatio(world->Services().random) * kPi / 6.0f;
                for (int i = 0; i < 12; ++i)
                {
                    const float a = first + static_cast<float>(i) * kPi / 6.0f;
                    StarRay ray;
                    ray.position = sun.position;
                    ray.direction = b2Vec2(std::cos(a), std::sin(a));
                    ray.lifetime = 1.0f;
                    sunRays.push_back(ray);
                }
                sunRayTimer = 0.0f;
            }
            if (sun.size * 0.8f > d) Hurt(sun.damage * dt);
        }
        if (sun.lifetime <= 0.0f)
        {
            sunSpawned = false;
            sunActive = false;
            EndAttack(true);
            return true;
        }
        return false;
    });
}

void Creator::UpdateSunRays(float dt, b2Vec2 p)
{
    WalkBackwards(sunRays, [&](StarRay& ray) {
        ray.lifetime -= dt;
        ray.position += (ray.speed * dt) * ray.direction;
        if (ray.hitRadius * ray.hitRadius >= (p - ray.position).LengthSquared())
        {
            Hurt(ray.damage);
            return true;
        }
        return ray.lifetime <= 0.0f;
    });
}

// Up to 0.5 s the hands make for places 20 units left and right of the player, and the target
// follows. After 0.8 s they rush together at the target, now fixed, and the rays leave it once
// hand 1 is within 1 unit. burstFired limits that to one ring and is cleared while aiming. Past
// 1.5 s the attack ends even if that hand has not got there.
void Creator::UpdateBurst(float dt, b2Vec2 p)
{
    attackTimer += dt;
    SetPose(3);
    b2Body* h1 = handBodies[0];
    b2Body* h2 = handBodies[1];
    if (attackTimer < 0.5f)
    {
        handAngle[0] = Turn(h1->GetAngle(), Direction(h1->GetPosition(), p), dt);
        handAngle[1] = Turn(h2->GetAngle(), Direction(h2->GetPosition(), p), dt);
        Approach(h1, p + b2Vec2(20.0f, 0.0f), (p - h1->GetPosition()).Length(), 5.0f, dt, handAngle[0]);
        Approach(h2, p + b2Vec2(-20.0f, 0.0f), (p - h2->GetPosition()).Length(), 5.0f, dt, handAngle[1]);
        attackTarget = p;
        burstFired = false;
    }
    if (attackTimer > 0.8f)
    {
        const float before = (attackTarget - h2->GetPosition()).Length();
        Approach(h1, attackTarget + b2Vec2(0.5f, 0.0f), (attackTarget - h1->GetPosition()).Length(), 6.0f, dt,
                 handAngle[0]);
        Approach(h2, attackTarget + b2Vec2(-0.5f, 0.0f), before, 6.0f, dt, handAngle[1]);
        if (before <= 1.0f && !burstFired)
        {
            const float first = RandomRatio(world->Services().random) * kPi / 12.0f;
            for (int i = 0; i < 24; ++i)
            {
                const float phi = first + static_cast<float>(i) * kPi / 12.0f;
                StarRay ray;
                ray.position = attackTarget;
                ray.direction = b2Vec2(std::cos(phi), std::sin(phi));
                ray.rotation = std::atan2(std::cos(phi), std::sin(phi));
                ray.lifetime = 3.0f;
                burstRays.push_back(ray);
            }
            burstFired = true;
        }
    }
    if (attackTimer > 1.5f)
    {
        burstActive = false;
        EndAttack(true);
    }
}

void Creator::UpdateBurstRays(float dt, b2Vec2 p)
{
    WalkBackwards(burstRays, [&](StarRay& ray) {
        ray.lifetime -= dt;
        ray.position += (ray.speed * dt) * ray.direction;
        if (ray.hitRadius * ray.hitRadius >= (p - ray.position).LengthSquared())
        {
            Hurt(ray.damage);
            return true;
        }
        if (ray.lifetime <= 0.0f)
        {
            // A ray that runs out, unlike one that hits, begins the pause again. Rays fired 1 s
            // into the burst end at 4 s, so the next attack comes at about 7 s instead of 4.5 s.
            readyForAttack = true;
            attackTimer = 0.0f;
            return true;
        }
        return false;
    });
}

void Creator::FireGammaRay(b2Body* from)
{
    const b2Vec2 origin = from->GetPosition();
    for (int i = 0; i < 2; ++i)
    {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = origin;
        def.awake = true;
        def.gravityScale = 0.0f; // the beam stays where it was fired
        b2Body* beamBody = world->GetB2World().CreateBody(&def);
        b2PolygonShape box;
        // The box reaches from the body's position 500 units along its x axis, so turning the body
        // swings the beam about its start. Both values of 250 are half of beam.length and have to
        // change with it.
        box.SetAsBox(250.0f, laserWidth * 0.5f, b2Vec2(250.0f, 0.0f), 0.0f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        fixture.density = 0.0f;
        fixture.friction = 0.2f;
        fixture.filter.categoryBits = 0x0001;
        fixture.filter.maskBits = 0xFFFF;
        beamBody->CreateFixture(&fixture);
        beamBody->SetTransform(origin, -kPi / 2.0f);

        GammaRayBeam beam;
        beam.body = beamBody;
        beam.origin = origin;
        beam.angle = -kPi / 2.0f;
        // From -90 degrees the first beam turns clockwise towards -260 and the second the other
        // way towards 180. At 0.5 radians a second, 5 s cover 2.5 radians, about 143 degrees, so
        // with these values they burn out near -233 and 53, before either goal.
        beam.goalAngle = i == 0 ? -260.0f * kPi / 180.0f : kPi;
        beam.direction = i == 0 ? -1.0f : 1.0f;
        beam.lifetime = laserLifetime;
        beam.length = 500.0f;
        beam.animation = laserAnimation;
        gammaRays.push_back(std::move(beam));
    }
}

// Turns a beam through its body, whose angle carries over to the next frame; beam.angle is the
// copy used for drawing. Damage is counted per second, 4 x 30 = 120 for one beam, so two on the
// player at once give 240.
void Creator::UpdateGammaRays(float dt, b2Vec2 p)
{
    WalkBackwards(gammaRays, [&](GammaRayBeam& beam) {
        if (!beam.active) return false;
        beam.lifetime -= dt;
        float a = beam.body->GetAngle();
        const bool reached = beam.direction < 0.0f ? a <= beam.goalAngle : a >= beam.goalAngle;
        a = reached ? beam.goalAngle : a + beam.direction * laserTurnSpeed * dt;
        beam.body->SetTransform(beam.body->GetPosition(), a);
        beam.angle = a;
        beam.animation.Update(dt);

        const b2Vec2 v = p - beam.origin;
        float delta = std::fabs(std::atan2(v.y, v.x) - a);
        if (delta > kPi) delta = 2.0f * kPi - delta;
        if (v.Length() <= beam.length && delta <= 0.1f) Hurt(dt * 4.0f * laserDamage);

        if (beam.lifetime > 0.0f) return false;
        beam.active = false;
        boss::DestroyOwnedBody(world->GetB2World(), beam.body);
        return true;
    });
    // laserStarted is set in the same Update that fires the beams, before this runs, so an empty
    // list here means both have burned out.
    if (laserStarted && gammaRays.empty())
    {
        laserStarted = false;
        laserActive = false;
        EndAttack(true);
    }
}

void Creator::DrawGammaRays(sf::RenderTarget& target, const WorldView& view)
{
    for (GammaRayBeam& beam : gammaRays)
    {
        if (!beam.active || !beam.body) continue;
        const sf::Vector2f start = boss::ToScreen(view, beam.body->GetPosition());
        const sf::Vector2f end =
            boss::ToScreen(view, beam.origin + beam.length * b2Vec2(std::cos(beam.angle), std::sin(beam.angle)));
        laserSprite.setPosition(start);
        laserOriginSprite.setPosition(start);
        // Both ends are taken to the screen first because y points down there. The negative
        // vertical scale makes the picture run upwards from its origin, and the extra 90 degrees
        // turn up to the right, where angle zero points: a beam straight down gets 90 + 90 = 180.
        laserSprite.setRotation(std::atan2(end.y - start.y, end.x - start.x) * 180.0f / kPi + 90.0f);
        laserSprite.setScale(view.zoom * 0.015625f, -view.zoom * 0.015625f * 30.0f);
        laserSprite.setTextureRect(beam.animation.FrameRect(beam.animation.frame));
        if (laserSprite.getTexture())
        {
            if (laserShader)
            {
                laserShader->setUniform("texture1", *laserSprite.getTexture());
                target.draw(laserSprite, laserShader.get());
            }
            else
                target.draw(laserSprite);
        }
        if (laserOriginSprite.getTexture()) target.draw(laserOriginSprite);
    }
}

void Creator::DrawSuns(sf::RenderTarget& target, const WorldView& view)
{
    const sf::Texture* texture = sunSprite.getTexture();
    if (!texture) return;
    const auto tw = static_cast<float>(texture->getSize().x);
    const auto th = static_cast<float>(texture->getSize().y);
    for (const Sun& sun : suns)
    {
        const float c = sun.size * 3.0f * view.zoom / std::min(th, tw);
        const sf::Vector2f at = boss::ToScreen(view, sun.position);
        sunSprite.setScale(c, c);
        sunSprite.setPosition(at.x - tw * c * 0.5f, at.y - th * c * 0.5f);
        // Chooses the colour: red below 0.3, pale below 0.6, then blue. While the sun grows, b
        // rises from 0 to 1. After that it starts at (2 - 5) / 10 + 0.5 = 0.2, reaches 0.3 with 4
        // s left and 0.6 with 1 s left.
        const float b = sun.growTime > 0.0f ? 1.0f - sun.growTime * 0.5f
                                            : std::min((2.0f - sun.lifetime) / 10.0f + 0.5f, 1.0f);
        const sf::Color colour = b < 0.3f ? sf::Color(255, 50, 0) : b < 0.6f ? sf::Color(255, 220, 180)
                                                                             : sf::Color(120, 160, 255);
        if (starShader)
        {
            starShader->setUniform("texture", *texture);
            starShader->setUniform("starPosition", sf::Glsl::Vec2(0.5f, 0.5f));
            starShader->setUniform("aspectRatio", th / tw);
            starShader->setUniform("starRadius", 0.35f);
            starShader->setUniform("time", sun.time);
            starShader->setUniform("starColor", sf::Glsl::Vec4(colour));
            target.draw(sunSprite, starShader.get());
        }
        else
        {
            sunSprite.setColor(colour);
            target.draw(sunSprite);
            sunSprite.setColor(sf::Color::White);
        }
        sunSprite.setScale(1.0f, 1.0f);
    }
}

void Creator::DrawBlackHoles(sf::RenderTarget& target, const WorldView& view)
{
    // The distortion reads back what was drawn so far: only possible on an off-screen texture
    // and with the shader; otherwise the hole shows as nothing but its effects.
    auto* scene = dynamic_cast<sf::RenderTexture*>(&target);
    if (blackHoles.empty() || !blackHoleShader || !scene) return;
    const sf::Vector2u size = scene->getSize();
    const auto w = static_cast<float>(size.x);
    const auto h = static_cast<float>(size.y);
    for (const BlackHole& hole : blackHoles)
    {
        // A shader cannot reliably read the texture it is drawing to, so the scene so far is
        // finished with display(), copied and drawn back through the shader. A new copy for each
        // hole lets a later one bend the result of an earlier one. The copy has to live until the
        // draw, since sprite and shader only refer to it.
        scene->display();
        sf::Texture copy(scene->getTexture());
        sf::Sprite shown(copy);
        const sf::Vector2f at = boss::ToScreen(view, hole.position);
        blackHoleShader->setUniform("texture", copy);
        blackHoleShader->setUniform("blackHolePosition", sf::Glsl::Vec2(at.x / w, at.y / h));
        blackHoleShader->setUniform("aspectRatio", h / w);
        blackHoleShader->setUniform("blackHoleRadius", view.zoom * hole.radius / h);
        blackHoleShader->setUniform("attractionRadius", view.zoom * hole.reach / h);
        blackHoleShader->setUniform("distortionStrength", 3.0f);
        blackHoleShader->setUniform("time", hole.time);
        scene->clear(sf::Color::Black);
        scene->draw(shown, blackHoleShader.get());
    }
}
