// Opening stations tells the world's events which of them show the inventory beside them.
#include "stations/InteractableStore.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <variant>

namespace
{
TEST(InteractableStoreInGame, StationsOpenTheInventoryBesideThemButWarpsDoNot)
{
    testsupport::CaptureOutput quiet;
    EventQueue events;
    InteractableStore store(testsupport::Services(), &events);
    store.AddWarp(1, 1);
    store.AddChest(2, 1, 36, nullptr);
    store.AddMagicAltar(3, 1, nullptr);

    // A warp does stand at this cell, so the empty queue comes from the kind of station and not
    // from a failed lookup.
    store.OpenWarp(1, 1);
    EXPECT_TRUE(events.Empty());
    store.OpenFurnace(2, 1); // a chest stands there
    EXPECT_TRUE(events.Empty());
    store.OpenChest(2, 1);
    store.OpenMagicAltar(3, 1);

    const std::vector<GameEvent> told = events.Take();
    ASSERT_EQ(told.size(), 2u);
    // The chest at x 2 was opened first and the altar at x 3 second, so event i must name cell 2 +
    // i, which checks the order of the events too.
    for (size_t i = 0; i < told.size(); ++i)
    {
        const auto* opened = std::get_if<events::StationOpened>(&told[i]);
        ASSERT_NE(opened, nullptr) << i;
        EXPECT_EQ(opened->x, static_cast<int32_t>(2 + i));
        EXPECT_EQ(opened->y, 1);
    }
}
} // namespace
