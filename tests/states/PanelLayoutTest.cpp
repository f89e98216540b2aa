// Where the inventory screen's and the crafting panel's cells are, as pure arithmetic: the hit
// test of each slot at its corners (left and top inside, right and bottom outside).
#include "states/FabricLayout.h"
#include "states/InventoryLayout.h"

#include <gtest/gtest.h>

namespace
{
using Group = SlotRef::Group;

// A 1920 x 1080 window at UI scale 1: s = 0.65, a hotbar picture 52 pixels high, the panel's
// picture 940 x 760.
InventoryLayout Screen()
{
    return {{1920.0f, 1080.0f}, 0.65f, 52.0f, {940.0f, 760.0f}};
}

TEST(InventoryLayout, EachCellIsHitFromItsTopLeftCornerToJustBeforeItsSide)
{
    const float s = 0.65f;
    struct Case
    {
        SlotRef slot;
        sf::Vector2f topLeft;
    };
    const Case cases[] = {
        {{Group::Inventory, 0}, {1920 - 35 * s - 900 * s, 1080 - 52 - 70 * s - 400 * s}},
        {{Group::Inventory, 8}, {1920 - 35 * s - 100 * s, 1080 - 52 - 70 * s - 400 * s}},
        {{Group::Inventory, 35}, {1920 - 35 * s - 100 * s, 1080 - 52 - 70 * s - 100 * s}},
        {{Group::Hotbar, 0}, {1920 - 129 * s, 1080 - 105 * s}},
        {{Group::Hotbar, 8}, {1920 - 129 * s - 800 * s, 1080 - 105 * s}},
        // On the panel's picture (940 x 760 at scale s, its corner at (1920 - 965 s, 1080 - 52 - 820 s)),
        // above its 36 cells.
        {{Group::Armor, 0}, {1920 - 965 * s + 630 * s, 1080 - 52 - 820 * s + 50 * s}},
        {{Group::Armor, 1}, {1920 - 965 * s + 230 * s, 1080 - 52 - 820 * s + 150 * s}},
        {{Group::Armor, 2}, {1920 - 965 * s + 230 * s, 1080 - 52 - 820 * s + 50 * s}},
        {{Group::Lantern, 0}, {1920 - 965 * s + 630 * s, 1080 - 52 - 820 * s + 150 * s}},
    };
    const InventoryLayout layout = Screen();
    const float side = 80 * s;
    for (const Case& c : cases)
    {
        const sf::FloatRect cell = layout.Cell(c.slot);
        EXPECT_FLOAT_EQ(cell.left, c.topLeft.x) << static_cast<int>(c.slot.group) << " " << c.slot.index;
        EXPECT_FLOAT_EQ(cell.top, c.topLeft.y) << static_cast<int>(c.slot.group) << " " << c.slot.index;
        EXPECT_EQ(layout.SlotAt(c.topLeft), c.slot);
        EXPECT_EQ(layout.SlotAt(c.topLeft + sf::Vector2f(side - 0.01f, side - 0.01f)), c.slot);
        EXPECT_NE(layout.SlotAt(c.topLeft + sf::Vector2f(side, 0)), c.slot);
        EXPECT_NE(layout.SlotAt(c.topLeft + sf::Vector2f(0, side)), c.slot);
    }
    // The 20 s gap between two cells belongs to neither.
    EXPECT_EQ(layout
                  .SlotAt(sf::Vector2f(layout.Cell({Group::Inventory, 0}).left + 85 * s,
                                       layout.Cell({Group::Inventory, 0}).top + 10))
                  .group,
              Group::None);
    EXPECT_EQ(layout.SlotAt({5, 5}).group, Group::None);
    EXPECT_EQ(layout.Cell({Group::Armor, 3}), sf::FloatRect());
}

TEST(FabricLayout, GridResultAndListCellsAreFoundFromThePanelCentre)
{
    const float s = 0.65f;
    const FabricLayout layout{{1920.0f, 1080.0f}, s};
    const sf::Vector2f centre(1920 - 500 * s, 270 - 50 * s);
    EXPECT_EQ(layout.Centre(), centre);
    for (int i = 0; i < 5; ++i)
    {
        const sf::Vector2f corner =
            centre + sf::Vector2f(-340 * s + 100 * s * static_cast<float>(i), 205 * s);
        EXPECT_EQ(layout.GridSlotAt(corner), i);
        EXPECT_EQ(layout.GridSlotAt(corner + sf::Vector2f(80 * s, 0)), -1);
    }
    EXPECT_TRUE(layout.OnResult(centre + sf::Vector2f(260 * s, 205 * s)));
    EXPECT_FALSE(layout.OnResult(centre + sf::Vector2f(340 * s, 205 * s)));
    // Cell 9 is row 1, column 2: its centre is inside, its square's corner too.
    const sf::Vector2f middle = centre + sf::Vector2f(-300 * s + 200 * s, -190 * s + 100 * s);
    EXPECT_EQ(layout.ListCentre(9), middle);
    EXPECT_EQ(layout.ListCellAt(middle), 9);
    EXPECT_EQ(layout.ListCellAt(middle - sf::Vector2f(40 * s, 40 * s)), 9);
    EXPECT_EQ(layout.ListCellAt(middle + sf::Vector2f(40 * s, 0)), -1);
}
} // namespace
