#include "engine/ToolControllerInput.h"

#include <gtest/gtest.h>

using Arms = Torvane::ToolControllerInput::DPadArms;
using Torvane::ToolControllerInput;

TEST(ToolControllerInput, DPadArmsLightWhereTheRawAxesPointBeyondTheDeadZone)
{
    const struct
    {
        float povX, povY, deadZone;
        Arms lit;
    } cases[] = {
        {0, 0, 50, {}},
        {100, 0, 50, {.right = true}},
        {-100, 0, 50, {.left = true}},
        {0, 100, 50, {.up = true}}, // a vertical axis above the zone lights the upper arm
        {0, -100, 50, {.down = true}},
        {50, -50, 50, {.right = true, .down = true}}, // the zone's bounds are outside it
        {49.9f, 49.9f, 50, {}},
        {-49.9f, -49.9f, 50, {}},
        {100, 100, 50, {.right = true, .up = true}},
        {0, 0, 0, {}}, // no dead zone: a centred pad still lights nothing
        {1, -1, 0, {.right = true, .down = true}},
    };
    for (const auto& c : cases)
    {
        const Arms lit = ToolControllerInput::LitArms(c.povX, c.povY, c.deadZone);
        EXPECT_EQ(lit, c.lit) << c.povX << ", " << c.povY << " zone " << c.deadZone << ": " << lit.right
                              << lit.left << lit.up << lit.down;
    }
}
