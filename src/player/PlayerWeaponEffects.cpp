// The effects of the three named swords: spawning, moving, hitting and drawing them.
#include "player/Player.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "entities/FixtureTag.h"
#include "level/World.h"
#include "world/WorldView.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <cmath>
#include <memory>

namespace
{
constexpr float kPi = 3.14159265358979323846f;
// Degrees in one radian, since SFML turns sprites in degrees while the effects keep radians.
constexpr float kDegrees = 57.29578f;

// The caller keeps the returned body and has to destroy it through the same physics world; nothing
// here remembers it.
b2Body* MakeEffectBody(b2World& physics, b2Vec2 at, float radius, bool bullet)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.bullet = bullet;
    b2Body* body = physics.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    // A sensor reports overlaps without pushing, so an effect never shoves what it touches.
    fixture.isSensor = true;
    // Box2D lets two fixtures meet only when each one's mask holds the other's category, so this
    // one meets just 0x0002 and 0x0004, and their masks must hold 0x0008 in turn.
    fixture.filter.categoryBits = 0x0008;
    fixture.filter.maskBits = 0x0006;
    // The tag goes on the definition before CreateFixture copies it; added later it would not
    // reach the fixture.
    FixtureTag::MeleeWeapon.AttachTo(fixture);
    body->CreateFixture(&fixture);
    return body;
}

// Only fighters are hurt by the effects: never drops, Fenrir or fire spells.
bool IsTarget(const Entity& e)
{
    switch (e.type)
    {
    case EntityType::CrabBoss:
    case EntityType::HadesBoss:
    case EntityType::Slime:
    case EntityType::Crow:
    case EntityType::Creator:
        return true;
    // A type not listed above is passed over by HitNearbyContacts, so a new kind of fighter has to
    // be added here.
    default:
        return false;
    }
}

float Distance(b2Vec2 a, b2Vec2 b)
{
    return (a - b).Length();
}

// The shard clock runs for the whole game, shared by every player.
float shardClock = 0.0f;

// The effects' shaders, loaded on first use on the drawing thread; null where shaders are not
// available or do not load (the sprites are then drawn plain).
struct EffectShaders
{
    std::unique_ptr<sf::Shader> vanadium, tourmaline;
    bool tried = false;
};

EffectShaders& Shaders(Torvane::ResourceManager& resources)
{
    static EffectShaders shaders;
    if (shaders.tried) return shaders;
    // Set before loading, so a missing or broken shader is tried once and not again on every
    // frame.
    shaders.tried = true;
    if (!sf::Shader::isAvailable()) return shaders;
    auto load = [](const char* path)
    {
        auto shader = std::make_unique<sf::Shader>();
        if (!shader->loadFromFile(path, sf::Shader::Fragment)) shader.reset();
        return shader;
    };
    shaders.vanadium = load("Assets/Shaders/Vanadium_Shader.frag");
    // SFML keeps a pointer to this texture, not a copy, so it must stay alive as long as the
    // shader draws.
    if (shaders.vanadium)
        shaders.vanadium->setUniform("replacementTexture", resources.GetTexture(
                                                               "Sprites/Particles/Background_Fireball.png"));
    shaders.tourmaline = load("Assets/Shaders/Tourmaline_Shader.frag");
    return shaders;
}
} // namespace

// Records the effect and gives it a sensor body; UpdateWeaponEffects ages it from then on and
// destroys the body. A weapon with another name spawns nothing. The mouse cell has y down, the
// physics world y up.
void Player::SpawnWeaponEffect(const std::string& weapon, sf::Vector2f mouseCell)
{
    if (!world || !body) return;
    b2World& physics = world->GetB2World();
    const b2Vec2 p = body->GetPosition();
    if (weapon == "Sugilite_Sword")
    {
        for (int i = 0; i < 3; ++i)
        {
            // The blades start 120 degrees apart, 5 from the player: the second one at about
            // (-2.5, +4.33).
            const float a = static_cast<float>(i) * 2.0f * kPi / 3.0f;
            SugiliteBlade blade;
            blade.x = p.x + std::cos(a) * 5.0f;
            blade.y = p.y + std::sin(a) * 5.0f;
            blade.angle = a;
            blade.body = MakeEffectBody(physics, b2Vec2(blade.x, blade.y), 2.0f, true);
            blades.push_back(blade);
        }
    }
    else if (weapon == "Tourmaline_Sword")
    {
        // Whole cells, y up.
        const b2Vec2 at(std::trunc(mouseCell.x), std::trunc(-mouseCell.y));
        for (int i = 0; i < 3; ++i)
        {
            // A random direction and distance around the cell: draws of 90 and 50 put the shard 2
            // straight above it.
            const float a = static_cast<float>(Services().random.Below(360)) * kPi / 180.0f;
            const float d = static_cast<float>(Services().random.Below(100)) / 100.0f * 4.0f;
            TourmalineShard shard;
            shard.x = at.x + std::cos(a) * d;
            shard.y = at.y + std::sin(a) * d;
            shard.angle = a;
            shard.body = MakeEffectBody(physics, b2Vec2(shard.x, shard.y), 1.5f, false);
            shards.push_back(shard);
        }
    }
    else if (weapon == "Vanadium_Sword")
    {
        // The aim is the whole cell, cut toward zero: a mouse at (3.7, 2.4) gives (3, -2).
        const b2Vec2 at(std::trunc(mouseCell.x), std::trunc(-mouseCell.y));
        // Measured with y down, as on screen.
        const float a = std::atan2(-(at.y - p.y), at.x - p.x);
        VanadiumSlash slash;
        slash.x = p.x;
        slash.y = p.y;
        slash.angle = a;
        // The angle has y down, so the sine is negated to move with y up: aiming straight up gives
        // -90 degrees and vy = +24.
        slash.vx = std::cos(a) * 24.0f;
        slash.vy = -std::sin(a) * 24.0f;
        slash.body = MakeEffectBody(physics, p, 2.5f, true);
        slashes.push_back(slash);
    }
}

// Hits each contact that is a living fighter within `radius` of `from`. The timer changes only
// when something was hit, so an effect that found nobody stays ready and tries again next frame.
void Player::HitNearbyContacts(b2Vec2 from, float radius, int critFactor, bool skipHit, float& hitTimer,
                               float timerAfterHit)
{
    if (!world) return;
    for (MeleeContact& contact : meleeContacts)
    {
        // Shards pass false and can strike the same contact again; slashes and blades leave out
        // those already marked hit.
        if (skipHit && contact.hit) continue;
        Entity* e = world->GetEntities().Find(contact.entity);
        if (!e || !e->alive || !e->body || !IsTarget(*e)) continue;
        if (Distance(e->body->GetPosition(), from) > radius) continue;
        // The loop is still walking meleeContacts, so HitEntity must not add or remove contacts.
        HitEntity(contact.entity, critFactor);
        hitTimer = timerAfterHit;
    }
}

// Call it outside the physics step, because Box2D does not allow bodies to be moved or destroyed
// while it is stepping.
void Player::UpdateWeaponEffects(float dt)
{
    if (!world || !body) return;
    b2World& physics = world->GetB2World();

    slashClock += 5.0f * dt;
    // Going backwards lets an erase shift only elements already visited.
    for (int i = static_cast<int>(slashes.size()) - 1; i >= 0; --i)
    {
        VanadiumSlash& s = slashes[i];
        s.x += s.vx * dt;
        s.y += s.vy * dt;
        s.hitTimer += dt;
        // The record decides the position and the body follows, so whatever the physics did to the
        // body is overwritten.
        s.body->SetTransform(b2Vec2(s.x, s.y), s.angle);
        s.life -= dt;
        if (s.life <= 0.0f)
        {
            // The body goes first: after the erase, `s` no longer refers to this slash and its
            // pointer is lost.
            physics.DestroyBody(s.body);
            slashes.erase(slashes.begin() + i);
            continue;
        }
        // This timer counts up: ready from 2 seconds, back to 0 after a hit.
        if (s.hitTimer >= 2.0f) HitNearbyContacts(s.body->GetPosition(), 6.0f, 5, true, s.hitTimer, 0.0f);
    }

    shardClock += 8.0f * dt;
    for (int i = static_cast<int>(shards.size()) - 1; i >= 0; --i)
    {
        TourmalineShard& s = shards[i];
        s.life -= dt;
        if (s.life <= 0.0f)
        {
            physics.DestroyBody(s.body);
            shards.erase(shards.begin() + i);
            continue;
        }
        s.hitTimer -= dt;
        // This one counts down instead: ready at zero, and a hit sets it to 1 second.
        if (s.hitTimer <= 0.0f) HitNearbyContacts(s.body->GetPosition(), 2.0f, 3, false, s.hitTimer, 1.0f);
    }

    const b2Vec2 p = body->GetPosition();
    EntityList& entities = world->GetEntities();
    for (int i = static_cast<int>(blades.size()) - 1; i >= 0; --i)
    {
        SugiliteBlade& b = blades[i];
        const b2Vec2 at(b.x, b.y);
        bool targetNear = false;
        for (Entity* e : entities.GetInRadius(at, 20.0f))
            if (e->Id() == b.target) targetNear = true;
        if (!targetNear) b.target = EntityId{};
        b.hitTimer += dt;
        b.retargetTimer += dt;

        // A failed lookup, a dead entity or type 0 clears the target; a living one is kept until
        // retargetTimer reaches 5 seconds.
        Entity* target = b.hasTarget ? entities.Find(b.target) : nullptr;
        bool needNew = true;
        if (target && target->alive && target->type != 0)
            needNew = b.retargetTimer >= 5.0f;
        else
            b.hasTarget = false;
        // A blade hunts only once 3 seconds have passed since its last hit. Until then it has no
        // target and circles the player, so every hit sends it back.
        if (b.hitTimer >= 3.0f)
        {
            if (needNew || b.retargetTimer >= 5.0f)
            {
                Entity* nearest = nullptr;
                float best = 0.0f;
                for (const auto& e : entities.Entities())
                {
                    if (!e->alive || !e->body) continue;
                    const b2Vec2 d = e->body->GetPosition() - at;
                    // The fraction is cut off before the comparison: an offset of (20, 0.9) gives
                    // 400 and is kept, (20, 1) gives 401 and is not.
                    const int squared = static_cast<int>(d.x * d.x + d.y * d.y);
                    if (squared >= 401) continue;
                    const float distance = d.Length();
                    if (!nearest || distance < best)
                    {
                        nearest = e.get();
                        best = distance;
                    }
                }
                b.hasTarget = nearest && best < 50.0f;
                b.target = b.hasTarget ? nearest->Id() : EntityId{};
                // Restarted even when nothing was found, but a blade without a target searches
                // again on the next frame anyway.
                b.retargetTimer = 0.0f;
            }
        }
        else
            b.hasTarget = false;

        // Looked up again, since the search above may have changed or cleared the target.
        target = b.hasTarget ? entities.Find(b.target) : nullptr;
        if (target && target->alive && target->body && b.hitTimer >= 3.0f)
        {
            const b2Vec2 d = target->body->GetPosition() - at;
            b.angle = std::atan2(d.y, d.x);
            b.vx = std::cos(b.angle) * 30.0f;
            b.vy = std::sin(b.angle) * 30.0f;
        }
        else if (!b.hasTarget)
        {
            // Circling the player.
            const float a = std::atan2(b.y - p.y, b.x - p.x) + 60.0f * dt;
            // Steers for a point on a ring of radius 6, ahead of the blade by 60 radians per
            // second: 0.96 radians for a dt of 0.016.
            b2Vec2 d = b2Vec2(p.x + 6.0f * std::cos(a), p.y + 6.0f * std::sin(a)) - at;
            // Beyond 0.5 the speed is a steady 20; closer in it shrinks with the distance, 0.3
            // giving 6, so the blade does not overshoot.
            if (d.Length() > 0.5f) d.Normalize();
            b.vx = 20.0f * d.x;
            b.vy = 20.0f * d.y;
            b.angle = std::atan2(d.y, d.x);
        }
        b.x += b.vx * dt;
        b.y += b.vy * dt;
        b.body->SetTransform(b2Vec2(b.x, b.y), b.angle);

        b.life -= dt;
        if (b.life <= 0.0f)
        {
            // The rest of the blades wait for the next frame.
            physics.DestroyBody(b.body);
            blades.erase(blades.begin() + i);
            break;
        }
        if (b.hitTimer >= 3.0f) HitNearbyContacts(b.body->GetPosition(), 2.0f, 5, true, b.hitTimer, 0.0f);
    }
}

void Player::DrawWeaponEffects(sf::RenderTarget& target, const WorldView& view)
{
    // Also puts off loading the shaders until there is an effect to draw.
    if (slashes.empty() && shards.empty() && blades.empty()) return;
    Torvane::ResourceManager& resources = Services().resources;
    EffectShaders& shaders = Shaders(resources);
    const auto draw =
        [&](const char* texture, float x, float y, float rotation, float scale, sf::Shader* shader)
    {
        sf::Sprite sprite(resources.GetTexture(texture));
        const sf::Vector2u size = sprite.getTexture()->getSize();
        // The origin is the middle of the texture, so the sprite turns and scales around the
        // effect's position.
        sprite.setOrigin(static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) / 2.0f);
        sprite.setPosition(view.CellToScreen(sf::Vector2f(x, -y)));
        sprite.setRotation(rotation);
        // At scale 1 a texture 128 pixels wide is drawn view.zoom wide.
        sprite.setScale(scale * view.zoom / 128.0f, scale * view.zoom / 128.0f);
        if (shader) shader->setUniform("texture", sf::Shader::CurrentTexture);
        target.draw(sprite, shader);
    };
    for (const VanadiumSlash& s : slashes)
    {
        // The slashes share one shader, so its uniforms are set again before each draw.
        if (shaders.vanadium)
        {
            shaders.vanadium->setUniform("time", slashClock);
            shaders.vanadium->setUniform("bodyPosition", sf::Glsl::Vec2(s.x, s.y));
        }
        draw("Sprites/Player/Attack_Vanadium.png", s.x, s.y, s.angle * kDegrees, 1.0f,
             shaders.vanadium.get());
    }
    for (const TourmalineShard& s : shards)
    {
        if (shaders.tourmaline)
        {
            shaders.tourmaline->setUniform("time", shardClock);
            // Swings between 0.4 and 1.0 with the life left, so shards of different ages shimmer
            // out of step; the scale below swings between 0.3 and 0.7.
            shaders.tourmaline->setUniform("shimmerIntensity", std::sin(s.life * 8.0f) * 0.3f + 0.7f);
        }
        draw("Sprites/Player/Tourmaline.png", s.x, s.y, s.angle * kDegrees,
             std::sin(s.life * 5.0f) * 0.2f + 0.5f, shaders.tourmaline.get());
    }
    // Blade angles have y up and SFML turns clockwise, hence the minus: flying right gives 90
    // degrees, flying up gives 0.
    for (const SugiliteBlade& b : blades)
        draw("Sprites/Player/Sugilite.png", b.x, b.y, 90.0f - b.angle * kDegrees, 1.0f, nullptr);
}
