/*
 * Helpers shared by the bosses: texts, sprites, sounds, movement and Box2D bodies. A Bar gets its
 * pictures from Load; each Draw then puts frame and fill on one centre, cuts the fill to the
 * health and writes the text over it. BarFrame works out the frame's rectangle without drawing,
 * from the same centre and scale, and BarsBottom takes the lowest edge among the running bosses.
 */
#include "entities/BossParts.h"

#include "engine/Random.h"
#include "engine/ResourceManager.h"
#include "engine/SoundPlayer.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "entities/Entity.h"
#include "entities/EntityList.h"
#include "entities/EntityText.h"
#include "entities/FixtureTag.h"
#include "world/WorldView.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace boss
{
// Relies on the stream's default of six significant digits: 12.5 stays 12.5, but 1234567 becomes
// 1.23457e+06.
std::string Shortest(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string BarText(float health, float maxHealth)
{
    return Shortest(std::max(health, 0.0f)) + " / " + Shortest(maxHealth);
}

std::string HoverLabel(const std::string& name, float health, float maxHealth)
{
    return name + " :\n " + Shortest(std::max(health, 0.0f)) + "/" + Shortest(maxHealth);
}

const sf::Texture* Texture(Torvane::ResourceManager& resources, const std::string& path)
{
    const sf::Texture& texture = resources.GetTexture(path);
    return texture.getSize().x > 0 ? &texture : nullptr;
}

void UseCentred(Torvane::ResourceManager& resources, sf::Sprite& sprite, const std::string& path)
{
    const sf::Texture* texture = Texture(resources, path);
    // Without a picture the sprite keeps what it had; for a new sprite that is no texture, which
    // Bar::Draw tests for.
    if (!texture) return;
    sprite.setTexture(*texture, true);
    sprite.setOrigin(static_cast<float>(texture->getSize().x) * 0.5f,
                     static_cast<float>(texture->getSize().y) * 0.5f);
}

void PlaySfx(Torvane::SoundPlayer& sounds, const std::string& path, float pitch)
{
    sounds.Play(path, Torvane::SFX, pitch);
}

float RandomPitch(Torvane::Random& random)
{
    return 0.8f + static_cast<float>(random.Below(4)) / 10.0f;
}

b2Vec2 FollowStep(b2Vec2 p, b2Vec2 t, float distance, float multiplier, float dt)
{
    // The speed grows with distance up to a cap: at 12 the factor is 2, from 60 on it is 6, each
    // times the multiplier.
    const float k = (std::min(distance / 12.0f, 5.0f) + 1.0f) * multiplier;
    // At most the whole way in one frame: a long frame (a few frames a second) would otherwise
    // carry the follower past its target, farther each frame.
    return p + std::min(k * dt, 1.0f) * (t - p);
}

float WrapAngle(float a)
{
    constexpr float pi = std::numbers::pi_v<float>;
    a = std::fmod(a + pi, 2.0f * pi);
    // fmod keeps the sign of its first argument, so a negative remainder is moved up one turn:
    // -3pi/2 becomes -pi/2 after the shift, then 3pi/2, and finally pi/2.
    if (a < 0.0f) a += 2.0f * pi;
    return a - pi;
}

sf::Vector2f ToScreen(const WorldView& view, b2Vec2 p)
{
    // Box2D's y grows upward and the cells' y downward, hence the sign change.
    return view.CellToScreen(sf::Vector2f(p.x, -p.y));
}

void DestroyOwnedBody(b2World& physics, b2Body*& body)
{
    // The pointer is taken by reference and cleared, so a second call does nothing. Box2D forbids
    // destroying bodies while the world is stepping, so don't call this from a contact callback.
    if (!body) return;
    physics.DestroyBody(body);
    body = nullptr;
}

const BarLook* BarLookOf(uint32_t entityType)
{
    switch (entityType)
    {
    case EntityType::CrabBoss:
        return &kCrabBar;
    case EntityType::HadesBoss:
        return &kHadesBar;
    case EntityType::Creator:
        return &kCreatorBar;
    default:
        return nullptr;
    }
}

namespace
{
// The bar's centre in the window: the middle of its width, at its height scaled like the bar.
sf::Vector2f BarCentre(const BarLook& look, sf::Vector2u viewport, float s)
{
    return {static_cast<float>(viewport.x) * 0.5f, look.barY * s};
}
} // namespace

sf::FloatRect BarFrame(Torvane::ResourceManager& resources, const BarLook& look, sf::Vector2u viewport,
                       float uiScale)
{
    const sf::Vector2u size = resources.TextureSize(look.emptyPath);
    // The empty rectangle has its bottom at 0, so a boss without a picture does not move the
    // result of BarsBottom.
    if (size.x == 0 || size.y == 0) return {};
    const float s = Torvane::UIScale(1.0f, viewport, uiScale);
    const sf::Vector2f scaled(static_cast<float>(size.x) * s, static_cast<float>(size.y) * s);
    return {BarCentre(look, viewport, s) - scaled * 0.5f, scaled};
}

float BarsBottom(const EntityList& entities, Torvane::ResourceManager& resources, sf::Vector2u viewport,
                 float uiScale)
{
    float bottom = 0.0f;
    for (const auto& entity : entities.Entities())
    {
        // The same rule as the list's drawing: a boss with a body that runs this frame.
        const BarLook* look = BarLookOf(entity->type);
        if (!look || !entity->body || !entities.IsActive(*entity)) continue;
        const sf::FloatRect frame = BarFrame(resources, *look, viewport, uiScale);
        bottom = std::max(bottom, frame.top + frame.height);
    }
    return bottom;
}

void Bar::Load(Torvane::ResourceManager& cache, const BarLook& barLook)
{
    // Only the address is kept, and Draw uses it for the text, so the cache must outlive the bar.
    resources = &cache;
    look = barLook;
    UseCentred(cache, empty, look.emptyPath);
    UseCentred(cache, fill, look.fillPath);
}

// For the crab bar at 8000 of 16000 health, 376 / 2 + 138 gives 326 pixels. Health above the
// maximum is not capped and gives a width beyond the full one.
int Bar::FillWidth(float health, float maxHealth) const
{
    // At no health the division gives infinity, and the fill keeps only its frame part.
    const float ratio = health > 0.0f ? static_cast<float>(look.fillSpan) / (maxHealth / health) : 0.0f;
    return static_cast<int>(ratio + static_cast<float>(look.fillMin));
}

void Bar::Draw(sf::RenderTarget& target, const WorldView& view, float health, float maxHealth)
{
    // Before Load, or when either picture is missing, nothing is drawn, not even the text.
    if (!resources || !empty.getTexture() || !fill.getTexture()) return;
    const float s = Torvane::UIScale(1.0f, view.viewport, view.uiScale);
    const sf::Vector2f at = BarCentre(look, view.viewport, s);
    empty.setPosition(at);
    empty.setScale(s, s);
    fill.setPosition(at);
    fill.setScale(s, s);
    // Only the right side is cut: the origin stays at the centre of the whole texture, so the
    // fill's left edge keeps its place as the width shrinks.
    fill.setTextureRect(sf::IntRect(0, 0, FillWidth(health, maxHealth), look.fillHeight));
    target.draw(empty);
    target.draw(fill);
    MakeEntityText(text, *resources);
    text->SetCharacterSize(Torvane::TextSize(30.0f * s, *text));
    text->SetString(BarText(health, maxHealth));
    text->SetPosition(sf::Vector2f(at.x, look.textY * s));
    text->Draw(target);
}

sf::FloatRect Bar::TextBounds() const
{
    // Empty until the first Draw has made the text.
    return text ? text->text.getGlobalBounds() : sf::FloatRect();
}

unsigned Bar::TextSize() const
{
    return text ? text->text.getCharacterSize() : 0u;
}

// The caller keeps the text between frames. In a 960 x 540 window at UI scale 1 the size would be
// 7.5, so TextSize raises it to the font's readable size.
void DrawHoverLabel(Torvane::ResourceManager& resources, sf::RenderTarget& target, const WorldView& view,
                    std::optional<Torvane::UIText>& text, const std::string& label, sf::Vector2f at)
{
    MakeEntityText(text, resources);
    text->SetCharacterSize(Torvane::TextSize(Torvane::UIScale(15.0f, view.viewport, view.uiScale), *text));
    text->SetString(label);
    text->SetPosition(at);
    text->Draw(target);
}
// The physics world owns the memory; the boss gives the body back through DestroyOwnedBody.
b2Body* MakeBody(b2World& physics, b2Vec2 at, bool fixedRotation)
{
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.allowSleep = true;
    def.awake = true;
    // Moved by transforms only; gravity would pull it away between moves.
    def.gravityScale = 0.0f;
    b2Body* body = physics.CreateBody(&def);
    body->SetFixedRotation(fixedRotation);
    return body;
}

void AddCircle(b2Body* body, float radius, bool sensor, uint16_t category, uint16_t mask, const FixtureTag* tag)
{
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    // With no density the circle adds no mass, so attaching more circles does not change how heavy
    // the body is.
    fixture.density = 0.0f;
    fixture.friction = 0.2f;
    fixture.restitution = 0.0f;
    fixture.restitutionThreshold = 1.0f;
    fixture.isSensor = sensor;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    if (tag) tag->AttachTo(fixture);
    // CreateFixture clones the shape, so the local circle may go out of scope here.
    body->CreateFixture(&fixture);
}

} // namespace boss
