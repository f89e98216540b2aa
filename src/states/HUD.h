#pragma once
// The sandbox's head-up display: the mana, health and experience rings with their numbers at the
// bottom left, the inventory and skill tree icons with their keys, a red flash while the player is
// hurt, a pulsing danger overlay at low health, the dash and breath rings beside the player, and
// the respawn button while the player is dead. It copies what it shows from the player once per
// frame and never changes the player: the sandbox asks it whether a press is on the respawn button.
// It learns of the player's death and return from the events the sandbox hands it.
#include "engine/SpriteAnimation.h"
#include "engine/TextButton.h"
#include "events/GameEvents.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <cstdint>

class Player;
struct WorldView;
namespace Torvane
{
class ResourceManager;
}

class HUD
{
public:
    // Loads the pictures, texts and the respawn button for a screen of `screen` pixels.
    void Load(const Player* player, Torvane::ResourceManager& resources, sf::Vector2u screen);
    // The window changed size (fullscreen and back): everything is laid out for the new one.
    void SetScreen(sf::Vector2u screen);
    // Copies the player's values and runs the flash, the pulse and the respawn button's hover.
    void Update(float dt, sf::Vector2i mouse);
    // Whether a left press that begins at `at` (window pixels) is on the respawn button while it is
    // shown. Only a press is asked, never a button held: one held since before the death (an
    // attack) must not send the player back before the death was even seen.
    bool RespawnPressed(sf::Vector2i at) const;
    // The model's events: events::PlayerDied shows the respawn button, events::PlayerRespawned
    // takes it away.
    void On(const GameEvent& event);
    bool RespawnShown() const { return playerDead; }
    void Draw(sf::RenderTarget& target, const WorldView& view);

    // A ring segment as a triangle strip: (int)(fraction x 100) + 1 pairs of outer and inner
    // points from `startAngle` toward `endAngle` (degrees). A negative fraction (or one that is no
    // number) gives nothing; a fraction above 1 runs past the end, ten turns of the span at most.
    static void BuildArc(sf::VertexArray& arc, float radius, float thickness, float fraction, sf::Color color,
                         float startAngle, float endAngle);

    // The unit of the gauges, their numbers and the icons at the bottom left: the interface's, or
    // in a small window the larger one at which their numbers are readable.
    static constexpr float kNumberSize = 18.0f;
    float GaugesUnit() const;

    // Health in percent of the player's maximum.
    float HealthPercent() const;
    // The danger overlay's alpha: pulsing below 20 % once the hurt flash is over, opaque otherwise.
    void UpdateDanger(float dt);
    bool DangerShown() const;

    const Player* player = nullptr;
    bool playerDead = false;
    float health = 100.0f;
    float mana = 100.0f;
    float xp = 0.0f;
    float xpToNext = 0.0f;
    float dashCooldown = 0.0f;
    float breath = 30.0f;
    float hurtTimer = 0.0f;

    sf::Sprite lifebar, lifebarBackground;
    Torvane::TextButton respawnButton;
    sf::Sprite inventoryIcon, skillTreeIcon;
    sf::Text inventoryKeyText, skillTreeKeyText;
    sf::Sprite damageSprite;
    Torvane::SpriteAnimation damageAnimation;
    sf::Sprite dangerSprite;
    float dangerAlpha = 0.0f;
    bool dangerRising = true;
    float dangerPulseSpeed = 500.0f;
    float ringStartAngle = 99.0f;
    float ringEndAngle = 432.0f;
    sf::VertexArray healthRing, manaRing, xpRing, dashRing, breathRing;
    sf::Text manaText, healthText, xpText, levelText;

    // The full-screen effect pictures, read when first shown (the sandbox has them read ahead in
    // the background once play has started). They are kept as strips of kEffectStripRows rows,
    // about a megabyte each in the flash's sheet (five screens side by side): made whole, one of
    // them would hold up the frame that makes it well past its time.
    static constexpr const char* kDamageFlash = "UI/HUD/Fx_Damage.png";
    static constexpr const char* kDangerOverlay = "UI/HUD/Fx_DangerZone.png";
    static constexpr unsigned kEffectStripRows = 27;
    // Names the effects' strip sheets (only their headers are read): a read-ahead of them then
    // reads them strip by strip. Done by the first frame that shows one, at the latest.
    void LoadEffects();

private:
    Torvane::ResourceManager* resources = nullptr;
    bool effectsLoaded = false;
    sf::Vector2f screenSize{1280.0f, 720.0f};
    bool loaded = false;
    // GaugesUnit for the interface scale it was worked out at, and the unit the texts are sized for.
    mutable float unitScale = -1.0f;
    mutable float unit = 1.0f;
    float textsUnit = 0.0f;
};
