/*
 * Drives SpriteAnimation with hand-picked time steps and checks the frame, the texture rectangle
 * and the callbacks that result. Update adds the step to the elapsed time, moves on by at most one
 * frame once that exceeds 1 / fps, fires the events of the frame it enters and writes the
 * rectangle to its target. The target is held by pointer, so it is declared before the animation
 * and outlives it.
 */
#include "engine/SpriteAnimation.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Torvane::SpriteAnimation;

namespace
{
// A sprite and the record of which frames fired which events.
struct Fixture
{
    sf::Sprite sprite;
    // Callbacks append here through a reference to the fixture, so tests can compare the order of
    // firing as well as the count.
    std::vector<std::string> fired;

    SpriteAnimation Make(uint32_t frames, float fps, bool loop, bool centre = false)
    {
        return SpriteAnimation(&sprite, frames, fps, {10, 20, 48, 32}, loop, false, centre);
    }
};
} // namespace

TEST(SpriteAnimation, OneFramePerUpdateWithTheRemainderCarried)
{
    Fixture f;
    auto anim = f.Make(6, 5.0f, true);
    // At 5 fps a frame lasts 0.2 s. The first step leaves 0.05 over, the second makes 0.30 and
    // leaves 0.10, the third makes 1.10 and leaves 0.90, which is why a step of 0 can still
    // advance.
    const struct
    {
        float dt;
        uint32_t frame;
    } steps[] = {
        {0.25f, 1},
        {0.25f, 2},
        {1.0f, 3}, // a long frame still advances only one frame
        {0.0f, 4}, // the backlog keeps advancing one per update
    };
    for (const auto& s : steps)
    {
        anim.Update(s.dt);
        EXPECT_EQ(anim.frame, s.frame) << "dt " << s.dt;
        EXPECT_EQ(f.sprite.getTextureRect(), anim.FrameRect(s.frame));
    }
    EXPECT_EQ(anim.FrameRect(3), sf::IntRect(10 + 3 * 48, 20, 48, 32));
}

TEST(SpriteAnimation, ElapsedExactlyOneFrameDoesNotAdvance)
{
    Fixture f;
    auto anim = f.Make(4, 4.0f, true);
    // 1 / 4 is exact in binary, so elapsed equals the frame time with no rounding. The comparison
    // has to be strictly greater for the frame to hold.
    anim.Update(0.25f);
    EXPECT_EQ(anim.frame, 0u);
    // The rectangle is set on every update, even without a frame change.
    EXPECT_EQ(f.sprite.getTextureRect(), sf::IntRect(10, 20, 48, 32));
}

TEST(SpriteAnimation, NonLoopingStopsOnItsLastFrame)
{
    Fixture f;
    auto anim = f.Make(3, 10.0f, false);
    // The frame number is captured by value because the loop variable is gone by the time the
    // callback runs.
    for (uint32_t frame : {0u, 1u, 2u})
        anim.AddFrameEvent(frame, [&f, frame] { f.fired.push_back("f" + std::to_string(frame)); });
    anim.Update(0.11f);
    anim.Update(0.11f);
    EXPECT_EQ(anim.frame, 2u);
    EXPECT_TRUE(anim.finished);
    // Further updates must neither wrap to frame 0 nor fire f2 again. f0 is absent from the record
    // because the strip starts on frame 0 and never enters it.
    for (int i = 0; i < 5; ++i)
        anim.Update(0.5f);
    EXPECT_EQ(anim.frame, 2u);
    EXPECT_EQ(f.fired, (std::vector<std::string>{"f1", "f2"}));
}

TEST(SpriteAnimation, LoopingFiresFrameZeroOnlyOnTheWrap)
{
    Fixture f;
    auto anim = f.Make(3, 10.0f, true);
    anim.AddFrameEvent(0, [&f] { f.fired.push_back("a"); });
    anim.AddFrameEvent(0, [&f] { f.fired.push_back("b"); });
    // Calling an empty std::function throws std::bad_function_call, so Update has to test for it
    // first.
    anim.AddFrameEvent(1, {}); // an empty callback is skipped
    anim.Update(0.11f);
    anim.Update(0.11f);
    EXPECT_TRUE(f.fired.empty());
    EXPECT_TRUE(anim.finished); // a looping strip also reports its last frame
    anim.Update(0.11f);
    EXPECT_EQ(anim.frame, 0u);
    EXPECT_FALSE(anim.finished);
    EXPECT_EQ(f.fired, (std::vector<std::string>{"a", "b"}));
}

TEST(SpriteAnimation, CentreOriginKeepsTheOwnersY)
{
    Fixture f;
    f.sprite.setOrigin(3.0f, 17.0f);
    auto anim = f.Make(2, 10.0f, true, true);
    EXPECT_EQ(anim.savedOrigin, sf::Vector2f(3.0f, 17.0f));
    for (int i = 0; i < 3; ++i)
    {
        anim.Update(0.11f);
        // X becomes half the frame width, 48 / 2 = 24. Y stays at the owner's 17 rather than half
        // the height, 16, and repeated updates do not shift it.
        EXPECT_EQ(f.sprite.getOrigin(), sf::Vector2f(24.0f, 17.0f));
    }
}

TEST(SpriteAnimation, MoveTakesTheEventsCopyDuplicatesThem)
{
    Fixture f;
    auto source = f.Make(3, 10.0f, true);
    source.AddFrameEvent(1, [&f] { f.fired.push_back("hit"); });
    source.frame = 2;
    source.elapsed = 0.05f;

    SpriteAnimation copy = source;
    EXPECT_EQ(copy.frameEvents.size(), 1u);
    EXPECT_EQ(source.frameEvents.size(), 1u);

    SpriteAnimation moved;
    moved = std::move(source);
    EXPECT_EQ(moved.sprite, &f.sprite);
    EXPECT_EQ(moved.frame, 2u);
    EXPECT_FLOAT_EQ(moved.elapsed, 0.05f);
    EXPECT_EQ(moved.frameEvents.size(), 1u);
    EXPECT_TRUE(source.frameEvents.empty());

    // The carried 0.05 plus 0.11 passes the 0.1 s frame time, so frame 1 is entered once. The
    // single hit shows that the moved events still work and were not doubled by the copy.
    moved.frame = 0;
    moved.Update(0.11f);
    EXPECT_EQ(f.fired, (std::vector<std::string>{"hit"}));
}

TEST(SpriteAnimation, EventMayAddEventsWhileRunning)
{
    Fixture f;
    auto anim = f.Make(4, 10.0f, true);
    // The callback grows frameEvents twenty times while Update is still firing frame 1, so Update
    // must not rely on iterators or references that such growth invalidates. The additions are for
    // frame 3, reached two updates later.
    anim.AddFrameEvent(1,
                       [&]
                       {
                           for (int i = 0; i < 20; ++i)
                               anim.AddFrameEvent(3, [&f] { f.fired.push_back("late"); });
                       });
    anim.Update(0.11f);
    anim.Update(0.11f);
    anim.Update(0.11f);
    EXPECT_EQ(f.fired.size(), 20u);
}

TEST(SpriteAnimation, BadRatesAndCountsHoldTheFrame)
{
    Fixture f;
    // Dividing by a rate of 0 gives no usable frame time, and -5 gives a negative one that any
    // elapsed time would exceed, so both have to hold frame 0 even after ten seconds.
    for (float fps : {0.0f, -5.0f})
    {
        auto anim = f.Make(3, fps, true);
        anim.Update(10.0f);
        EXPECT_EQ(anim.frame, 0u) << fps;
    }
    // The count is unsigned, so taking 1 from 0 would wrap to a huge last frame. The strip has to
    // stay on frame 0 and still show its first rectangle.
    auto empty = f.Make(0, 10.0f, true);
    for (int i = 0; i < 3; ++i)
        empty.Update(0.2f);
    EXPECT_EQ(empty.frame, 0u);
    EXPECT_EQ(f.sprite.getTextureRect(), sf::IntRect(10, 20, 48, 32));
}

TEST(SpriteAnimation, DrivesAShapeWhenToldTo)
{
    sf::RectangleShape shape({48.0f, 32.0f});
    SpriteAnimation anim(nullptr, 3, 10.0f, {0, 0, 48, 32}, true, false, false);
    anim.shape = &shape;
    // The flag picks which pointer Update writes through. The sprite is null here, so touching it
    // would crash.
    anim.targetIsSprite = false;
    anim.Update(0.11f);
    EXPECT_EQ(shape.getTextureRect(), sf::IntRect(48, 0, 48, 32));
}
