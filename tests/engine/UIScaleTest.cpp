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
