/*
 * Runs one fire ball from cast to burst. Init makes a floating Box2D circle ahead of the caster,
 * and Update then works through three phases: flames gather at the hand, the ball is launched, and
 * once the exploding flag is up Blast runs and the entity is marked dead. That flag is only read
 * here, so the collision itself is noticed elsewhere. Box2D points have y up while cells and
 * particles have y down, hence the sign changes wherever a position passes between them. Draw only
 * reads what Update left behind.
 */
#include "entities/FireSpell.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "entities/EntityHost.h"
#include "entities/EntityList.h"
#include "entities/FixtureTag.h"
#include "entities/SpellParticles.h"
#include "entities/WorldPlayer.h"
#include "world/WorldMap.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/Shader.hpp>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>

namespace
{
constexpr float kBallRadius = 0.8f;
constexpr float kHandReach = 3.0f; // cells ahead of the caster's body

// The embers' shader, loaded once on the drawing thread; null where shaders are not available
// or the file does not load (the embers are then drawn plain).
sf::Shader* EmberShader(Torvane::ResourceManager& resources)
{
    // The result of the first call is kept, success or failure, so a missing file costs one
    // attempt and not one per frame. SFML keeps a reference to a texture given as a uniform, so
    // the flame texture has to stay loaded as long as this shader is in use.
    static std::unique_ptr<sf::Shader> shader;
    static bool tried = false;
    if (tried) return shader.get();
    tried = true;
    if (!sf::Shader::isAvailable()) return nullptr;
    shader = std::make_unique<sf::Shader>();
    if (!shader->loadFromFile("Assets/Shaders/EmberTexture_Shader.frag", sf::Shader::Fragment))
    {
        shader.reset();
        return nullptr;
    }
    shader->setUniform("replacementTexture", resources.GetTexture("Sprites/Particles/Flamm.png"));
    return shader.get();
}
} // namespace

// Facing is reduced to -1 or 1 because it multiplies the reach, the speed and the sprite's scale;
// 0 counts as right.
FireSpell::FireSpell(sf::Vector2f position, int facing) : Entity(position), facing(facing < 0 ? -1 : 1)
{
    type = EntityType::FireSpell;
    health = 1.0f;
    sharesSprite = false;
    colliderRadius = kBlastRadius;
    // The ball must meet the walls around it too, not only the surface of the terrain.
    innerColliders = true;
    handEmitter.outlineColor = sf::Color(255, 0, 255, 255);
    handEmitter.backgroundTexture = "Spells/Fire.png";
    // The flames' shader runs on the time the frame has taken so far: from this spell's update
    // (early in the frame) to the draw.
    handEmitter.frameElapsed = [this] { return sinceUpdate.getElapsedTime().asSeconds(); };
}

// Follows the caster while the ball charges, so the flames move along if the caster walks. With
// the caster's body at Box2D (100, -40) and facing -1 the result is cell (97, 40). Without a
// world, player or body it falls back on the spawn position.
sf::Vector2f FireSpell::CastPoint() const
{
    const WorldPlayer* player = world ? world->GetPlayer() : nullptr;
    const b2Body* caster = player ? player->GetBody() : nullptr;
    const sf::Vector2f at =
        caster ? sf::Vector2f(caster->GetPosition().x, -caster->GetPosition().y) : spawnPosition;
    return sf::Vector2f(at.x + kHandReach * static_cast<float>(facing), at.y);
}

void FireSpell::Init()
{
    const WorldPlayer* player = world->GetPlayer();
    const b2Body* caster = player ? player->GetBody() : nullptr;
    const b2Vec2 from = caster ? caster->GetPosition() : b2Vec2(spawnPosition.x, -spawnPosition.y);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(from.x + kHandReach * static_cast<float>(facing), from.y + 0.1f);
    // A bullet gets continuous collision against moving bodies too, so a fast ball cannot step
    // over a creature between two physics steps.
    def.bullet = true;
    def.allowSleep = true;
    def.awake = true;
    def.gravityScale = 1.0f;
    body = world->GetB2World().CreateBody(&def);
    body->SetFixedRotation(true);

    b2CircleShape circle;
    circle.m_radius = kBallRadius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0.2f;
    fixture.restitution = 0.0f;
    fixture.restitutionThreshold = 1.0f;
    fixture.density = 0.0f;
    fixture.filter.categoryBits = 0x0008;
    // Box2D lets two fixtures touch only when each one's mask contains the other's category, so
    // this ball meets categories 0x0002 and 0x0004 and they must accept 0x0008 in return.
    fixture.filter.maskBits = 0x0006;
    TagOf(FixtureTag::FireBall).AttachTo(fixture);
    body->CreateFixture(&fixture);

    body->SetGravityScale(0.0f); // the ball floats
    chargeTimer = 0.0f;
    handEmitter.Use(world->Services());
    trailEmitter.Use(world->Services());
}

bool FireSpell::BreaksInBlast(uint16_t id)
{
    // This leans on the numeric order of the block ids: everything after Air up to Obsidian
    // breaks, except liquids that fall inside that range. A new id placed in the range becomes
    // breakable without any change here.
    return id != BlockId::Air && id <= BlockId::Obsidian &&
           std::find(LiquidBlocks.begin(), LiquidBlocks.end(), id) == LiquidBlocks.end();
}

void FireSpell::Blast(EntityHost& world, b2Vec2 centre)
{
    for (Entity* entity : world.GetEntities().GetInRadius(centre, static_cast<float>(kBlastRadius)))
        entity->TakeHit(kBlastDamage);

    const int cx = static_cast<int>(centre.x);
    const int cy = static_cast<int>(-centre.y);
    constexpr int r = kBlastRadius;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
        {
            const int x = cx + dx;
            const int y = cy + dy;
            // Negative cells must be dropped before the casts to uint16_t below, which would wrap
            // them to the far side of the map.
            if (x < 0 || y < 0) continue;
            // Keeps the square scan to a disc: offset (3, 4) gives 25 and is in, (4, 4) gives 32
            // and is out.
            if (static_cast<float>(dx * dx + dy * dy) > static_cast<float>(r * r)) continue;
            for (uint8_t layer = 0; layer < 2; ++layer)
            {
                // Cells that are not in memory are left alone: nothing there can be broken.
                const CellRead cell = world.Map().Read(x, y, layer);
                if (!cell.Loaded() || !BreaksInBlast(cell.id)) continue;
                world.BreakBlock(static_cast<uint16_t>(x), static_cast<uint16_t>(y), layer);
            }
        }
}

void FireSpell::Update(float dt, const WorldView& view, sf::Sprite*)
{
    sinceUpdate.restart();
    time += 4.0f * dt;
    const sf::Vector2f hand = CastPoint();
    Torvane::Random& random = world->Services().random;

    if (!launched)
    {
        chargeTimer += dt;
        // Two flames are added per update, so their number follows the update rate and not dt.
        if (chargeTimer < kHandFlameTime)
            for (int i = 0; i < 2; ++i)
            {
                auto flame = std::make_unique<FireBallPlayer>(1.0f);
                flame->Init(hand, random);
                flame->target = hand;
                handEmitter.Append(std::move(flame));
            }
        if (chargeTimer >= kGlowStart)
        {
            auto glow = std::make_unique<FireBallCenter>();
            glow->Init(hand, random);
            handEmitter.Append(std::move(glow));
            centreStarted = true;
        }
    }
    handEmitter.Update(dt, view);
    trailEmitter.Update(dt, view);

    if (chargeTimer >= kChargeTime && !launched)
    {
        chargeTimer = 0.0f;
        body->SetLinearVelocity(b2Vec2(kSpeed * static_cast<float>(facing), 0.0f));
        // The ball hangs still while charging and is allowed to sleep, so it is woken for the
        // flight.
        body->SetAwake(true);
        launched = true;
    }

    // Tested whether or not the ball has been launched, so one that is touched while still
    // charging bursts at the hand. Breaking blocks from here, and not from a contact callback,
    // matters because Box2D forbids creating or destroying bodies during its step.
    if (exploding)
    {
        Blast(*world, body->GetPosition());
        alive = false;
        return;
    }

    if (launched && body)
    {
        // The trail is left in window pixels, a little jittered up and down.
        const b2Vec2 p = body->GetPosition();
        sf::Vector2f at = view.CellToScreen(sf::Vector2f(p.x, -p.y));
        at.y -= static_cast<float>(10 - random.Below(20));
        if (random.Below(2) == 0)
        {
            auto spark = std::make_unique<FireBallNextCenter>(1.0f, 1.5f);
            spark->Init(at, random);
            trailEmitter.Append(std::move(spark));
        }
    }
}

void FireSpell::Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite*)
{
    handEmitter.RenderToTexture(target, view);
    trailEmitter.Draw(target, view);
    if (launched) DrawEmbers(target, view);
}

void FireSpell::DrawEmbers(sf::RenderTarget& target, const WorldView& view)
{
    if (!body) return;
    // The texture is fetched at the first draw after launch and kept; the origin is put in the
    // middle so that the negative x scale mirrors the sprite in place.
    if (!embersSprite.getTexture())
    {
        const sf::Texture& texture = world->Services().resources.GetTexture("Spells/embers2.png");
        embersSprite.setTexture(texture, true);
        embersSprite.setOrigin(static_cast<float>(texture.getSize().x) / 2.0f,
                               static_cast<float>(texture.getSize().y) / 2.0f);
    }
    const float k = view.zoom * 3.0f / 128.0f;
    const b2Vec2 p = body->GetPosition();
    embersSprite.setScale(static_cast<float>(facing) * k, k);
    embersSprite.setRotation(-body->GetAngle() * 180.0f / 3.14159f);
    sf::Vector2f at = view.CellToScreen(sf::Vector2f(p.x, -p.y));
    at.y -= view.zoom * 4.0f / 128.0f;
    embersSprite.setPosition(at);

    sf::Shader* shader = EmberShader(world->Services().resources);
    if (shader)
    {
        // The shader object is shared by all fire balls, so each one sets its own values right
        // before its draw.
        shader->setUniform("texture1", *embersSprite.getTexture());
        shader->setUniform("bodyPosition", p.y);
        shader->setUniform("time", time);
    }
    target.draw(embersSprite, sf::RenderStates(shader));
}
