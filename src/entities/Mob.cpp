#include "entities/Mob.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "entities/CollectItem.h"
#include "entities/EffectParticles.h"
#include "entities/EntityHost.h"
#include "entities/EntityList.h"
#include "entities/EntityText.h"
#include "entities/FixtureTag.h"
#include "entities/ParticleEmitter.h"
#include "entities/WorldPlayer.h"
#include "world/WorldMap.h"
#include "world/WorldView.h"
#include "world/blocks/Block.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace
{
// A float in its shortest form: 200 rather than 200.000000.
std::string Shortest(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}
} // namespace

void Mob::SetAnimationState(uint32_t state)
{
    animationState = state;
    auto it = animations.find(state);
    if (it == animations.end()) return;
    it->second.frame = 0;
    it->second.elapsed = 0.0f;
    it->second.finished = false;
}

const Torvane::SpriteAnimation* Mob::Animation(uint32_t state) const
{
    auto it = animations.find(state);
    return it == animations.end() ? nullptr : &it->second;
}

bool Mob::Contains(sf::Vector2f point)
{
    return sprite.getTexture() && sprite.getGlobalBounds().contains(point);
}

std::string Mob::HealthLabel(const std::string& name) const
{
    return name + " :\n " + Shortest(std::max(0.0f, health)) + "/" + Shortest(maxHealth);
}

void Mob::CreateMobBody()
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(spawnPosition.x + 0.5f, -spawnPosition.y - 1.0f);
    def.allowSleep = true;
    def.awake = true;
    def.enabled = true;
    def.gravityScale = 1.0f;
    def.fixedRotation = true;
    body = world->GetB2World().CreateBody(&def);

    b2CircleShape circle;
    circle.m_radius = 0.45f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    fixture.restitution = 0.0f;
    fixture.restitutionThreshold = 1.0f;
    fixture.filter.categoryBits = 0x0002;
    fixture.filter.maskBits = 0x000C;
    fixture.filter.groupIndex = 0;
    TagOf(FixtureTag::Entity).AttachTo(fixture);
    body->CreateFixture(&fixture);
}

WorldPlayer* Mob::Target() const
{
    WorldPlayer* player = world ? world->GetPlayer() : nullptr;
    return player && player->GetBody() ? player : nullptr;
}

std::optional<b2Vec2> Mob::TargetPosition() const
{
    const WorldPlayer* player = Target();
    if (!player) return std::nullopt;
    return player->GetBody()->GetPosition();
}

float Mob::TargetDistance() const
{
    const auto p = TargetPosition();
    // Without a player nobody is near: the mob wanders.
    if (!p || !body) return 1.0e9f;
    return (*p - body->GetPosition()).Length();
}

void Mob::UseSheet(const std::string& path, sf::Vector2u fallbackSheet)
{
    sheetSize = fallbackSheet;
    const sf::Texture& texture = world->Services().resources.GetTexture(path);
    sprite.setTexture(texture);
    if (texture.getSize().x > 0 && texture.getSize().y > 0) sheetSize = texture.getSize();
}

Torvane::SpriteAnimation& Mob::AddAnimation(uint32_t state, sf::Vector2i frameSize, int column, int row,
                                            uint32_t frames, float fps, bool loop, bool flag)
{
    const sf::IntRect first(column * frameSize.x, row * frameSize.y, frameSize.x, frameSize.y);
    animations[state] = Torvane::SpriteAnimation(&sprite, frames, fps, first, loop, flag, false);
    return animations[state];
}

void Mob::AdvanceAnimation(float dt)
{
    auto it = animations.find(animationState);
    if (it != animations.end()) it->second.Update(dt);
}

void Mob::SetSensor(bool sensor)
{
    if (!body) return;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        f->SetSensor(sensor);
}

namespace
{
constexpr float kBodyRadius = 0.45f;
// Resting on the ground or against a wall, the circle may sink into it by a hair.
constexpr float kOverlapMargin = 0.1f;
constexpr float kLiftStep = 0.5f;
constexpr int kLiftSteps = 8; // four cells

// Whether the body's circle, less the margin, reaches into the collider of a cell around it. A
// cell is judged by the collider its block has for its data byte, so a mob may rest on a slab, a
// stair, a corner or against a closed door's panel in the same cell; a full block fills its cell.
bool SolidCellsUnder(const EntityHost& world, b2Vec2 centre)
{
    const float r = kBodyRadius - kOverlapMargin;
    const int x0 = static_cast<int>(std::floor(centre.x - r)),
              x1 = static_cast<int>(std::floor(centre.x + r));
    const int y0 = static_cast<int>(std::floor(-centre.y - r)),
              y1 = static_cast<int>(std::floor(-centre.y + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const CellRead cell = world.Map().Read(x, y, 0);
            if (!cell.Loaded() || !cell.block) continue;
            const std::optional<CellCollider> collider = cell.block->SolidCollider(cell.data);
            if (collider && collider->Overlaps({x, y}, centre, r)) return true;
        }
    return false;
}
} // namespace

bool Mob::InSolidCells() const
{
    return body && world && SolidCellsUnder(*world, body->GetPosition());
}

bool Mob::LeaveSolidCells()
{
    if (!body || !world || !alive) return alive;
    const b2Vec2 at = body->GetPosition();
    if (!SolidCellsUnder(*world, at))
    {
        lastFreePosition = at;
        hasLastFree = true;
        return true;
    }
    // A leap passes through the cells it jumps past while it rises; once it comes down inside
    // them (or a body is simply found in them) it goes back to where it last stood free.
    bool sensor = false;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        sensor = sensor || f->IsSensor();
    if (sensor && body->GetLinearVelocity().y > 0.0f) return true;
    if (sensor) SetSensor(false);
    if (hasLastFree && !SolidCellsUnder(*world, lastFreePosition))
    {
        body->SetTransform(lastFreePosition, body->GetAngle());
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        return true;
    }
    // The nearest free place straight above or below, above first at equal distance.
    for (int step = 1; step <= kLiftSteps; ++step)
        for (const float sign : {1.0f, -1.0f})
        {
            const b2Vec2 to(at.x, at.y + sign * kLiftStep * static_cast<float>(step));
            if (SolidCellsUnder(*world, to)) continue;
            body->SetTransform(to, body->GetAngle());
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            return true;
        }
    // Buried: gone without loot.
    alive = false;
    return false;
}

void Mob::SetHorizontalVelocity(float vx)
{
    if (!body) return;
    body->SetLinearVelocity(b2Vec2(vx, body->GetLinearVelocity().y));
}

void Mob::CountDownTimers(float dt)
{
    groundGraceTimer = onGround ? 0.15f : groundGraceTimer - dt;
    if (hurtFlash > 0.0f) hurtFlash -= dt;
}

void Mob::Die(std::initializer_list<const char*> loot, bool rewards)
{
    // Frame events can come more than once only if the animation were restarted; a mob that is
    // already gone drops nothing more.
    if (!alive || !body) return;
    const b2Vec2 b = body->GetPosition();
    const sf::Vector2f p(b.x, -b.y);
    if (rewards)
    {
        for (const char* item : loot)
            list->Add<CollectItem>(p.x, p.y, world->Services().items, std::string(item), 1);
        if (WorldPlayer* player = world->GetPlayer())
            player->GainExperience(world->Services().random.Below(5) + 5);
    }
    alive = false;
    if (rewards) world->GetParticles().Emit<DeathParticle>(p.x, p.y, 10, 1.0f);
    SetSensor(false);
    DestroyBody();
}

void Mob::DrawMob(sf::RenderTarget& target, const WorldView& view, const std::string& name)
{
    if (!body) return;
    const b2Vec2 b = body->GetPosition();
    const float s = view.zoom * 0.0078125f;
    sprite.setPosition(view.CellToScreen(sf::Vector2f(b.x, -b.y)));
    sprite.setScale(static_cast<float>(facing) * s, s);
    sprite.setColor(sf::Color::White);
    target.draw(sprite);
    if (hurtFlash > 0.0f)
    {
        sprite.setColor(sf::Color(0, 0, 0, 170));
        target.draw(sprite);
        sprite.setColor(sf::Color::White);
    }
    if (!list || !list->pointer) return;
    const sf::Vector2f mouse(static_cast<float>(list->pointer->x), static_cast<float>(list->pointer->y));
    if (!sprite.getGlobalBounds().contains(mouse)) return;
    MakeEntityText(healthText, world->Services().resources);
    healthText->SetCharacterSize(
        Torvane::TextSize(Torvane::UIScale(15.0f, view.viewport, view.uiScale), *healthText));
    healthText->SetString(HealthLabel(name));
    healthText->SetPosition(sprite.getPosition());
    healthText->Draw(target);
}

void Mob::PlaySound(const std::string& path)
{
    world->Services().sounds.Play(path, Torvane::SFX);
}
