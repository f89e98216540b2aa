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

// The panels go no smaller than Normal in the smallest window, and no larger than the limit (the
// texts' floor, which needs a font, is ReadableText's).
TEST(UIScale, PanelsKeepTheirFloorAndLimit)
{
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
