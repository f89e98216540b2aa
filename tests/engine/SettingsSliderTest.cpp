/*
 * Checks how a settings slider turns a mouse x into a position on its bar, snaps the value found
 * there and keeps the result as a ratio. Bar() fills in the fields directly and Press() fakes a
 * left click, so a test can feed in pixels and read the value back through ValueFromRatio(ratio).
 * A press counts only while hovered is set, and a drag only after a press was accepted.
 */
#include "engine/SettingsSlider.h"

#include <gtest/gtest.h>

#include <cmath>

using Torvane::SettingsSlider;

namespace
{
// A slider whose bar is drawn 300 pixels long from x = 100, without any texture.
SettingsSlider Bar(float minimum, float maximum, float step, uint8_t decimals)
{
    SettingsSlider s;
    s.minimum = minimum;
    s.maximum = maximum;
    s.step = step;
    s.decimals = decimals;
    s.scale = 1.5f;
    s.barWidth = 300.0f;
    s.anchor = {100.0f, 50.0f};
    return s;
}

sf::Event::MouseButtonEvent Press(int x)
{
    return {sf::Mouse::Left, x, 60};
}
} // namespace

TEST(SettingsSlider, PressSnapsToTheStepAndMovesTheThumbThere)
{
    SettingsSlider s = Bar(0.0f, 100.0f, 5.0f, 0);
    s.hovered = true;
    EXPECT_TRUE(s.OnMousePressed(Press(100 + 129))); // 43 % of the bar
    EXPECT_TRUE(s.dragging);
    // 43 is 8.6 steps of 5, which rounds to 9 steps, so 45. The stored ratio follows the snapped
    // value, not the mouse.
    EXPECT_FLOAT_EQ(s.ValueFromRatio(s.ratio), 45.0f);
    EXPECT_FLOAT_EQ(s.ratio, 0.45f);
}

TEST(SettingsSlider, DragBeyondTheEndsClamps)
{
    SettingsSlider s = Bar(0.0f, 100.0f, 5.0f, 0);
    s.hovered = true;
    ASSERT_TRUE(s.OnMousePressed(Press(250)));
    s.hovered = false; // a drag goes on off the bar
    // One step is 15 pixels here: 7 pixels give 2.33, under half a step, so 0, while 8 give 2.67
    // and go up to 5.
    const struct
    {
        int x;
        float value;
    } moves[] = {{5000, 100.0f}, {-5000, 0.0f}, {100 + 150, 50.0f}, {100 + 7, 0.0f}, {100 + 8, 5.0f}};
    for (const auto& m : moves)
    {
        EXPECT_TRUE(s.DragToX(m.x));
        EXPECT_FLOAT_EQ(s.ValueFromRatio(s.ratio), m.value) << m.x;
    }
}

TEST(SettingsSlider, PressOffTheBarOrDragWithoutPressDoesNothing)
{
    SettingsSlider s = Bar(0.0f, 100.0f, 5.0f, 0);
    s.ratio = 0.3f;
    EXPECT_FALSE(s.OnMousePressed(Press(250)));
    EXPECT_FALSE(s.dragging);
    EXPECT_FALSE(s.DragToX(250));
    EXPECT_FLOAT_EQ(s.ratio, 0.3f);
}

TEST(SettingsSlider, SnappingRoundsHalvesAwayFromZeroAndClamps)
{
    // A step of 0 turns snapping off but not clamping: 1.234 passes unchanged, even with one
    // decimal, while 7 becomes 2.
    const struct
    {
        float minimum, maximum, step, in, snapped;
    } cases[] = {
        {0, 100, 5, 42.5f, 45}, {0, 100, 5, 42.4f, 40},      {-100, 100, 10, -15, -20},
        {0, 100, 5, 140, 100},  {0, 100, 5, -3, 0},          {0.5f, 2, 0, 1.234f, 1.234f},
        {0.5f, 2, 0, 7, 2},     {0, 1, 0.25f, 0.376f, 0.5f},
    };
    for (const auto& c : cases)
    {
        SettingsSlider s = Bar(c.minimum, c.maximum, c.step, 1);
        EXPECT_FLOAT_EQ(s.Snap(c.in), c.snapped) << c.in;
    }
}

TEST(SettingsSlider, WholeNumberSliderRoundsTheInput)
{
    SettingsSlider s = Bar(0.0f, 10.0f, 0.0f, 0);
    s.hovered = true;
    s.OnMousePressed(Press(100 + 116)); // 3.87
    EXPECT_FLOAT_EQ(s.ValueFromRatio(s.ratio), 4.0f);
}

TEST(SettingsSlider, EmptyRangeNeverGivesNaN)
{
    // With equal ends the range is 0, so a plain division for the ratio would be 0/0.
    SettingsSlider s = Bar(3.0f, 3.0f, 0.0f, 1);
    s.hovered = true;
    s.OnMousePressed(Press(200));
    EXPECT_FALSE(std::isnan(s.ratio));
    EXPECT_FLOAT_EQ(s.ValueFromRatio(s.ratio), 3.0f);
    EXPECT_FLOAT_EQ(s.RatioOf(3.0f), 0.0f);
    EXPECT_FLOAT_EQ(s.ValueFromRatio(std::nanf("")), 3.0f);
}
