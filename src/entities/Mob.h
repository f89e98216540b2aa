#pragma once
// The common frame of the three mobs (slime, fenrir, crow): a round body that collides with
// terrain, a sprite sheet played by animation state with callbacks on chosen frames, a facing, a
// health label shown while the mouse is over the sprite, and a death step that drops loot,
// grants experience and leaves a cloud.
//
// Mobs reach the player only through the world's WorldPlayer, asked afresh every frame.
#include "engine/SpriteAnimation.h"
#include "engine/UIText.h"
#include "entities/Entity.h"

#include <SFML/Graphics/Sprite.hpp>

#include <box2d/b2_math.h>

#include <map>
#include <optional>
#include <string>

class WorldPlayer;

class Mob : public Entity
{
public:
    using Entity::Entity;

    // Shows the state's animation from its first frame.
    void SetAnimationState(uint32_t state);
    uint32_t AnimationState() const { return animationState; }
    const Torvane::SpriteAnimation* Animation(uint32_t state) const;

    // Whether a window point lies on the sprite as last drawn.
    bool Contains(sf::Vector2f point) override;

    // The label shown under the mouse: "{name} :\n {health}/{maxHealth}", never a negative health.
    std::string HealthLabel(const std::string& name) const;

    // Lets the body pass through terrain (a leap past a ledge) or not.
    void SetSensor(bool sensor);

    // Whether the body (its circle, less a small margin) reaches into the collider of a solid cell
    // of the main layer: half a slab, a stair's triangle, a door's panel, or a whole cell.
    bool InSolidCells() const;
    // A mob found in solid cells (spawned into a floor, left in a wall, come down inside the
    // terrain a leap let it pass) goes back to the last place it stood free, else to the nearest
    // free place at most four cells straight above or below, and is removed when there is none.
    // A leap still rising through terrain is left alone. False when the mob was removed.
    bool LeaveSolidCells();

    b2Vec2 lastFreePosition{0.0f, 0.0f}; // the body's last position clear of solid cells
    bool hasLastFree = false;

    int32_t facing = -1; // +1 looks left (the player is to its left), -1 looks right
    float maxHealth = 1.0f;
    sf::Sprite sprite;

protected:
    // The mobs' paces were set at 60 frames a second, their speeds a frame of that: a velocity of
    // speed * kPaceFrame is their pace in cells a second whatever the frame takes. Taken from the
    // frame's own length, they crawled on a fast screen and raced on a slow one, and one slow frame
    // (a hitch of half a second on a busy machine) flung them cells away at once.
    static constexpr float kPaceFrame = 1.0f / 60.0f;

    // The body every mob has: dynamic at (spawn x + 0.5, -spawn y - 1), fixed rotation, a circle
    // of radius 0.45 that collides with terrain, tagged "Entity".
    void CreateMobBody();
    // The world's player with a body, or null.
    WorldPlayer* Target() const;
    // The player's body position and its distance from the mob; none without a player.
    std::optional<b2Vec2> TargetPosition() const;
    float TargetDistance() const;

    // Builds a strip of `frames` frames of the sheet, starting at (column, row).
    Torvane::SpriteAnimation& AddAnimation(uint32_t state, sf::Vector2i frameSize, int column, int row,
                                           uint32_t frames, float fps, bool loop, bool flag);
    // The sheet's texture; null where no resources are kept (tests without a window). Frames are
    // measured on it, or on `fallbackSheet` without it.
    void UseSheet(const std::string& path, sf::Vector2u fallbackSheet);
    sf::Vector2u SheetSize() const { return sheetSize; }

    void AdvanceAnimation(float dt);
    void SetHorizontalVelocity(float vx);
    void CountDownTimers(float dt);

    // The death step: each loot item once at the body, experience for the player, a cloud of 10
    // particles; the mob is gone and its body destroyed.
    void Die(std::initializer_list<const char*> loot, bool rewards);
    // Draws the sprite at the body (flipped by facing), the hurt flash and, under the mouse, the
    // health label.
    void DrawMob(sf::RenderTarget& target, const WorldView& view, const std::string& name);
    void PlaySound(const std::string& path);

    std::map<uint32_t, Torvane::SpriteAnimation> animations;
    uint32_t animationState = 0;

private:
    sf::Vector2u sheetSize;
    std::optional<Torvane::UIText> healthText; // made on the first draw
};
