#pragma once
// Plays a horizontal strip of equally sized frames on a sprite (or a shape) owned by someone
// else, at a fixed frame rate, with callbacks on chosen frames.
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Shape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace Torvane
{
struct FrameEvent
{
    uint32_t frame = 0;
    std::function<void()> callback;
};

class SpriteAnimation
{
public:
    SpriteAnimation() = default;
    // Does not touch the sprite's texture rectangle; the first Update does.
    SpriteAnimation(sf::Sprite* sprite, uint32_t frameCount, float fps, const sf::IntRect& firstFrame,
                    bool loop, bool flag, bool centreOrigin);

    SpriteAnimation(const SpriteAnimation&) = default;
    SpriteAnimation& operator=(const SpriteAnimation&) = default;
    SpriteAnimation(SpriteAnimation&& other) noexcept;
    // Takes every field and moves the frame events over; the source keeps none.
    SpriteAnimation& operator=(SpriteAnimation&& other) noexcept;

    // Several events may name one frame; they run in the order they were added.
    void AddFrameEvent(uint32_t frame, std::function<void()> callback);
    // Advances at most one frame per call and sets the frame's rectangle on the target.
    void Update(float dt);

    // The texture rectangle of frame i of the strip.
    sf::IntRect FrameRect(uint32_t i) const;

    // Restarting is the owner's job: frame = 0, elapsed = 0, finished = false.
    sf::Sprite* sprite = nullptr;
    sf::Shape* shape = nullptr; // driven instead of the sprite when targetIsSprite is false
    uint32_t frame = 0;
    uint32_t frameCount = 1;
    float fps = 1.0f;
    sf::IntRect firstFrame;
    bool loop = false;
    bool flag = false; // kept for the owner; the animation itself does not read it
    bool centreOrigin = false;
    bool finished = false;
    float elapsed = 0.0f;
    std::vector<FrameEvent> frameEvents;
    bool targetIsSprite = true;
    sf::Vector2f savedOrigin;
};
} // namespace Torvane
