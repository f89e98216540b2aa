#include "engine/UIScale.h"

#include <gtest/gtest.h>

TEST(UIScale, SmallerRatioOfTheWindowTimesTheSetting)
{
    const struct
    {
        unsigned w, h;
        float uiScale, x, expected;
    } cases[] = {
        {1920, 1080, 1.0f, 30.0f, 30.0f},  {1280, 720, 1.0f, 30.0f, 20.0f},
        {1920, 720, 1.0f, 30.0f, 20.0f},   {1280, 1080, 1.0f, 30.0f, 20.0f},
        {1920, 1080, 0.65f, 30.0f, 19.5f}, {3840, 2160, 1.25f, 10.0f, 25.0f},
        {0, 0, 1.0f, 30.0f, 0.0f},         {1920, 1080, 1.0f, -8.0f, -8.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Torvane::UIScale(c.x, {c.w, c.h}, c.uiScale), c.expected)
            << c.w << "x" << c.h << " scale " << c.uiScale;
}

// A text's size never goes below the readable one; a box whose smallest text would is laid out in
// the larger unit that keeps it readable; the panels go no smaller than Normal in the smallest
// window, and no larger than the limit.
TEST(UIScale, TextsStayReadableAndPanelsKeepTheirFloorAndLimit)
{
    const struct
    {
        float scaled;
        unsigned size;
    } texts[] = {{3.4f, 10}, {9.99f, 10}, {10.0f, 10}, {16.9f, 16}, {10.0f / 22.0f * 22.0f, 10}};
    for (const auto& t : texts)
        EXPECT_EQ(Torvane::TextSize(t.scaled), t.size) << t.scaled;

    EXPECT_FLOAT_EQ(Torvane::ReadableUnit(0.3125f, 20.0f), 0.5f);
    EXPECT_FLOAT_EQ(Torvane::ReadableUnit(0.75f, 20.0f), 0.75f);
    EXPECT_FLOAT_EQ(Torvane::ReadableUnit(0.3f, 0.0f), 0.3f) << "no text, no floor";

    const struct
    {
        unsigned w, h;
        float uiScale, expected;
    } panels[] = {
        {1920, 1080, 1.0f, 0.65f},
        {1920, 1080, 0.75f, 0.65f * 0.75f},
        {1920, 1080, 1.25f, 0.65f},                  // the limit
        {800, 600, 0.75f, 0.65f * 800.0f / 1920.0f}, // the floor: Normal in the smallest window
        {1280, 720, 0.5f, 0.65f * 800.0f / 1920.0f},
        {1280, 720, 0.75f, 0.65f * 0.5f},
        {0, 0, 1.0f, 0.0f}, // no window, nothing laid out
    };
    for (const auto& p : panels)
        EXPECT_FLOAT_EQ(Torvane::PanelUIScale(0.65f, {p.w, p.h}, p.uiScale), p.expected)
            << p.w << "x" << p.h << " scale " << p.uiScale;
}
