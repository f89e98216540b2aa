/*
 * Checks that SoundVolume scales the category's volume by the master as a percentage, so a master
 * of 70 with effects at 50 gives 70 * 50 / 100 = 35, and a master of 0 silences it.
 */
#include "engine/SoundPlayer.h"

#include <gtest/gtest.h>

TEST(SoundVolume, MasterTimesTheCategoryVolume)
{
    const struct
    {
        int32_t type;
        uint32_t master, ui, sfx;
        float expected;
    } cases[] = {
        {Torvane::SoundType::UI, 70, 100, 100, 70.0f},
        {Torvane::SoundType::SFX, 70, 100, 50, 35.0f},
        {Torvane::SoundType::UI, 70, 50, 100, 35.0f},
        {Torvane::SoundType::SFX, 0, 100, 100, 0.0f},
        {3, 70, 10, 10, 70.0f}, // unknown types get the master volume alone
        {0, 40, 10, 10, 40.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Torvane::SoundVolume(c.type, c.master, c.ui, c.sfx), c.expected)
            << c.type << " " << c.master << " " << c.ui << " " << c.sfx;
}
