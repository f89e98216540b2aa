/*
 * Steps through a strip by elapsed time and writes the current frame's rectangle to a target it
 * only points to, which must outlive the animation. Update adds the time, moves on at most one
 * frame, runs that frame's callbacks and then sets the rectangle, so a callback runs before its
 * frame reaches the target.
 */
#include "SpriteAnimation.h"

#include <utility>

namespace Torvane
{
SpriteAnimation::SpriteAnimation(sf::Sprite* sprite, uint32_t frameCount, float fps,
                                 const sf::IntRect& firstFrame, bool loop, bool flag, bool centreOrigin)
    : sprite(sprite), frameCount(frameCount), fps(fps), firstFrame(firstFrame), loop(loop), flag(flag),
      centreOrigin(centreOrigin)
{
    if (sprite) savedOrigin = sprite->getOrigin();
}

SpriteAnimation::SpriteAnimation(SpriteAnimation&& other) noexcept
{
    *this = std::move(other);
}

SpriteAnimation& SpriteAnimation::operator=(SpriteAnimation&& other) noexcept
{
    if (this == &other) return *this;
    // Fields are copied by hand: one added to the class but not here is lost on every move.
    sprite = other.sprite;
    shape = other.shape;
    frame = other.frame;
    frameCount = other.frameCount;
    fps = other.fps;
    firstFrame = other.firstFrame;
    loop = other.loop;
    flag = other.flag;
    centreOrigin = other.centreOrigin;
    finished = other.finished;
    elapsed = other.elapsed;
    frameEvents = std::move(other.frameEvents);
    other.frameEvents.clear();
    targetIsSprite = other.targetIsSprite;
    savedOrigin = other.savedOrigin;
    return *this;
}

void SpriteAnimation::AddFrameEvent(uint32_t frame, std::function<void()> callback)
{
    // Events run on arriving at a frame, so one on frame 0 waits until the strip wraps.
    frameEvents.push_back({frame, std::move(callback)});
}

sf::IntRect SpriteAnimation::FrameRect(uint32_t i) const
{
    // With left 10 and width 32, frame 3 starts at 106.
    return {firstFrame.left + static_cast<int>(i) * firstFrame.width, firstFrame.top, firstFrame.width,
            firstFrame.height};
}

void SpriteAnimation::Update(float dt)
{
    // A strip always has at least one frame; an empty one is shown as its first frame.
    const uint32_t count = frameCount == 0 ? 1 : frameCount;
    elapsed += dt;

    // With no positive frame rate the strip holds its frame rather than dividing by zero.
    if (fps > 0.0f)
    {
        const float frameTime = 1.0f / fps;
        if (elapsed > frameTime)
        {
            if (!finished || loop)
            {
                // The remainder is kept: at 10 fps a dt of 0.35 leaves 0.25, made up one frame per
                // call.
                elapsed -= frameTime;
                frame = (frame + 1) % count;
                // Index loop: a callback may register further events on this animation.
                for (size_t i = 0; i < frameEvents.size(); ++i)
                    if (frameEvents[i].frame == frame && frameEvents[i].callback)
                    {
                        // Copied because a callback that adds events can reallocate the vector and
                        // destroy the function being run.
                        auto callback = frameEvents[i].callback;
                        callback();
                    }
            }
            // With 4 frames this turns true on frame 3: a one-shot strip holds there, a looping
            // one clears it on wrapping.
            finished = frame + 1 >= count;
        }
    }
    if (frame >= count) frame %= count;

    const sf::IntRect rect = FrameRect(frame);
    if (targetIsSprite)
    {
        if (sprite)
        {
            sprite->setTextureRect(rect);
            if (centreOrigin) sprite->setOrigin(rect.width * 0.5f, sprite->getOrigin().y);
        }
    }
    else if (shape)
    {
        shape->setTextureRect(rect);
        if (centreOrigin) shape->setOrigin(rect.width * 0.5f, shape->getOrigin().y);
    }
}
} // namespace Torvane
