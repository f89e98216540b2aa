#pragma once
// Pieces the three bosses share: the boss bar at the top of the screen with its "health / max"
// text, the hover label, the follow rule their bodies and hands move by, angle wrapping, sounds
// and the textures they draw with. Textures, sounds and pitches come from the services the boss's
// world was given.
#include "engine/UIText.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <box2d/b2_math.h>

#include <cstdint>
#include <optional>
#include <string>

class b2Body;
class b2World;
class EntityList;
namespace Torvane
{
class Random;
class ResourceManager;
class SoundPlayer;
} // namespace Torvane
struct WorldView;
struct FixtureTag;

namespace boss
{
// A float in its shortest form: 16000 rather than 16000.000000.
std::string Shortest(float value);
// "{health} / {max}" with the health never below 0.
std::string BarText(float health, float maxHealth);
// "{name} :\n {health}/{max}" with the health never below 0.
std::string HoverLabel(const std::string& name, float health, float maxHealth);

// The texture at a path of the asset tree, or null when it has no pixels.
const sf::Texture* Texture(Torvane::ResourceManager& resources, const std::string& path);
// Gives the sprite the texture when there is one, with the origin at the texture's centre.
void UseCentred(Torvane::ResourceManager& resources, sf::Sprite& sprite, const std::string& path);
// Plays a sound effect at a pitch.
void PlaySfx(Torvane::SoundPlayer& sounds, const std::string& path, float pitch = 1.0f);
// The pitch every mob sound gets: 0.8 + (one draw below 4) / 10.
float RandomPitch(Torvane::Random& random);

// One step of the follow rule: p moves towards t by (t - p) * (min(|d| / 12, 5) + 1) * m * dt.
b2Vec2 FollowStep(b2Vec2 p, b2Vec2 t, float distance, float multiplier, float dt);
// An angle brought into [-pi, pi].
float WrapAngle(float a);

// A dynamic body moved by transforms only: no gravity, which would pull it away between moves.
b2Body* MakeBody(b2World& physics, b2Vec2 at, bool fixedRotation);
// A massless circle fixture with the boss parts' friction and filter, tagged with its owner.
void AddCircle(b2Body* body, float radius, bool sensor, uint16_t category, uint16_t mask, const FixtureTag* tag);
// Box2D point to window pixels.
sf::Vector2f ToScreen(const WorldView& view, b2Vec2 p);
// Destroys a body the boss owns and clears the pointer; nothing when it is already gone.
void DestroyOwnedBody(b2World& physics, b2Body*& body);

// How one boss's bar looks and where it sits: its frame and fill pictures, the fill's width in
// texture pixels at no health and the width it gains at full health, the fill's height, and the
// heights of the bar's centre and of its text's centre in UI pixels (scaled like the bar).
struct BarLook
{
    const char* emptyPath;
    const char* fillPath;
    int fillMin, fillSpan, fillHeight;
    float barY, textY;
};
inline constexpr BarLook kCrabBar{
    "Sprites/Crab/HealthBarEmpty.png", "Sprites/Crab/Health.png", 138, 376, 241, 120.5f, 151.0f};
inline constexpr BarLook kHadesBar{
    "Sprites/Hades/HealthBarEmpty.png", "Sprites/Hades/Health.png", 251, 376, 245, 122.5f, 115.0f};
inline constexpr BarLook kCreatorBar{
    "Sprites/Creator/HealthBarEmpty.png", "Sprites/Creator/HealthBarFull.png", 207, 374, 193, 96.5f, 80.0f};
// The bar of an entity type; null for a type that shows none.
const BarLook* BarLookOf(uint32_t entityType);
// Where a bar's frame is drawn in a window of `viewport` pixels at interface size `uiScale`; empty
// when its picture cannot be read. What else is laid out at the top of the window keeps clear of it.
sf::FloatRect BarFrame(Torvane::ResourceManager& resources, const BarLook& look, sf::Vector2u viewport,
                       float uiScale);

// The lowest edge of the boss bars the list draws (those of the bosses it runs); 0 when it draws
// none.
float BarsBottom(const EntityList& entities, Torvane::ResourceManager& resources, sf::Vector2u viewport,
                 float uiScale);

// The bar: its frame and fill at the top centre of the window, the fill cut to show the health
// left, and the "health / max" text on it.
class Bar
{
public:
    // Loads the two pictures; the resources are kept for the text.
    void Load(Torvane::ResourceManager& resources, const BarLook& look);
    // The fill's width in texture pixels for a health.
    int FillWidth(float health, float maxHealth) const;
    // Draws frame, fill and text.
    void Draw(sf::RenderTarget& target, const WorldView& view, float health, float maxHealth);
    // The frame's rectangle, and the text's bounds and character size, as last drawn.
    sf::FloatRect Frame() const { return empty.getGlobalBounds(); }
    sf::FloatRect TextBounds() const;
    unsigned TextSize() const;

private:
    sf::Sprite empty, fill;
    BarLook look{};
    Torvane::ResourceManager* resources = nullptr;
    std::optional<Torvane::UIText> text;
};

// The name label shown while the mouse is over the boss.
void DrawHoverLabel(Torvane::ResourceManager& resources, sf::RenderTarget& target, const WorldView& view,
                    std::optional<Torvane::UIText>& text, const std::string& label, sf::Vector2f at);
} // namespace boss
