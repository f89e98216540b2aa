// Every piece the mold maker makes, against the golden table tests/data/molds.tsv: choosing the
// recipe at its place in the grid and taking the piece hands over that piece and takes exactly
// its cost in material.
#include "events/GameEvents.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/SpellTable.h"
#include "stations/InteractableStore.h"
#include "stations/MoldMaker.h"
#include "stations/MoldTables.h"
#include "support/GoldenTable.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>

using testsupport::JoinRow;
using testsupport::ReadGoldenTable;

// The table is checked from both sides: the recipe total must equal the row count, then each row
// is played through a new mold maker with its own inventory, so no material or held piece carries
// over to the next row.
TEST(MoldGolden, EveryPieceCostsItsTableValue)
{
    {
        // The block limits the capture's lifetime to the spell setup.
        testsupport::CaptureOutput quiet;
        InitializeSpells();
    }
    const std::map<std::string, MoldCategory> categories = {
        {"Magic", MoldCategory::Magic}, {"Tool", MoldCategory::Tool}, {"Armor", MoldCategory::Armor}};
    const PanelPoint display(1280.f, 720.f);
    const float s = 0.65f * 2.0f / 3.0f; // the panel unit at 1280 x 720
    const auto centre = [](const PanelRect& r) { return r.Centre(); };

    const auto rows = ReadGoldenTable("molds.tsv");
    size_t recipes = 0;
    // Each material maps to a list of maps, and each map entry counts as one recipe.
    for (const auto* table : {&MoldToolRecipes, &MoldArmorRecipes, &MoldMagicRecipes})
        for (const auto& [material, list] : *table)
            for (const auto& map : list)
                recipes += map.size();
    EXPECT_EQ(recipes, rows.size()) << "every recipe has its row";

    for (const auto& row : rows)
    {
        SCOPED_TRACE(JoinRow(row));
        // An unknown category name makes at() throw, so a mistyped row fails instead of adding an
        // entry.
        const MoldCategory category = categories.at(row.at(0));
        const std::string& material = row.at(1);
        const int index = std::stoi(row.at(2));
        const std::string& result = row.at(3);
        const int cost = std::stoi(row.at(4));
        EXPECT_EQ(GetMoldCost(result), cost);

        EventQueue events;
        InteractableStore store{testsupport::Services(), &events};
        Inventory inventory{testsupport::Items()};
        MoldMaker mold(&inventory);
        mold.store = &store;
        mold.s = s;
        mold.display = display;
        // The click points use the same display and unit as the mold maker; with other values they
        // could miss their slots.
        const MoldMaker::Layout layout = MoldMaker::LayoutFor(display, s);
        mold.startSlot = ItemStack::Of(testsupport::Items(), material, 1);
        // A failed ASSERT ends the whole test, so later rows are not tried.
        ASSERT_FALSE(mold.startSlot.Empty());
        mold.startSlot.count = 40;
        mold.category = category;
        mold.Refresh();
        mold.LeftClick(centre(layout.Recipe(index)));
        mold.LeftClick(centre(layout.result));
        EXPECT_EQ(inventory.heldStack.Name(), result);
        EXPECT_EQ(inventory.heldStack.count, 1);
        // With a cost of 3, for example, 37 of the 40 must remain.
        EXPECT_EQ(mold.startSlot.count, 40 - cost);
    }
}
