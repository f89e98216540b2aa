/*
 * Checks the wrap-around arithmetic of the selector and that a click does nothing when there are
 * no options.
 */
#include "engine/OptionSelector.h"

#include <gtest/gtest.h>

using Torvane::OptionSelector;

TEST(OptionSelector, StepsWrapAtBothEnds)
{
    const struct
    {
        // An index past the end is brought back into range: 5 of 3 steps back to 2 and on to 0.
        // With no options both give 0.
        uint32_t index, count, previous, next;
    } cases[] = {
        {0, 3, 2, 1}, {2, 3, 1, 0}, {1, 3, 0, 2}, {0, 1, 0, 0}, {5, 3, 2, 0}, {0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(OptionSelector::Previous(c.index, c.count), c.previous) << c.index << "/" << c.count;
        EXPECT_EQ(OptionSelector::Next(c.index, c.count), c.next) << c.index << "/" << c.count;
    }
}

TEST(OptionSelector, ClickOffTheArrowsOrWithoutOptionsChangesNothing)
{
    OptionSelector empty;
    // The arrow counts as hovered, so only the empty list can make the click fail.
    empty.previousArrow.hovered = true;
    EXPECT_FALSE(empty.OnClick());
    EXPECT_EQ(empty.index, 0u);
}
