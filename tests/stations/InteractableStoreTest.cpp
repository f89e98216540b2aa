/*
 * Exercises the store that maps world cells to stations: adding, replacing, finding, opening and
 * erasing. A cell is cut to the low 16 bits of each coordinate before it becomes a key, so cells
 * far apart can share one, and a key holds one station at a time. Beside the map the store keeps a
 * list of furnaces, an open flag and the open cell, and the tests check that these stay in step
 * with the map as stations come and go. Each test builds its own store, and printed lines are
 * compared through an output capture.
 */
#include "stations/InteractableStore.h"
#include "items/Item.h"
#include "items/ItemRegistry.h"
#include "stations/Chest.h"
#include "stations/DataInteractables.h"
#include "stations/Furnace.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testsupport::CaptureOutput;

namespace
{
// Copies the keys in the order the store iterates them, so a comparison with a fixed list checks
// the sorting as well as the content.
std::vector<TilePos> Keys(const InteractableStore& store)
{
    std::vector<TilePos> keys;
    for (const auto& [key, station] : store.Stations())
        keys.push_back(key);
    return keys;
}

TEST(InteractableStoreTest, CellsAreKeyedByTheirLow16BitsInXThenYOrder)
{
    InteractableStore store{testsupport::Services()};
    store.AddXpDropper(4, 1);
    store.AddXpDropper(3, 9);
    store.AddXpDropper(4, 0);
    EXPECT_EQ(Keys(store), (std::vector<TilePos>{{3, 9}, {4, 0}, {4, 1}}));

    // 65536 cells apart is the same key: the second replaces the first.
    store.AddChest(70000, 5, 36, nullptr);
    // 70000 - 65536 is 4464 and 5 + 65536 wraps to 5, so both calls use the key (4464, 5) and the
    // furnace ends up where the chest was.
    store.AddFurnace(70000 - 65536, 5 + 65536, 5, nullptr);
    // Three droppers plus the one shared cell.
    EXPECT_EQ(store.Stations().size(), 4u);
    EXPECT_NE(store.FindAs<Furnace>(4464, 5), nullptr);
    EXPECT_NE(store.FindAs<Furnace>(70000, 5), nullptr);
    EXPECT_EQ(store.FindAs<Chest>(70000, 5), nullptr);
    // Negative cells wrap the same way.
    store.AddSpawner(-1, -2);
    // -1 becomes 65535 and -2 becomes 65534.
    EXPECT_NE(store.FindAs<Spawner>(65535, 65534), nullptr);
}

// The furnaces list is kept beside the map: every change of the map must reach it.
TEST(InteractableStoreTest, TheFurnaceListFollowsEveryChangeOfTheStations)
{
    InteractableStore store{testsupport::Services()};
    // Turns the furnace list into cells by matching each pointer against the map. The listed
    // pointer is only compared, never followed, so an entry left behind by a removed furnace shows
    // up as a wrong cell.
    const auto furnaceCells = [&store]
    {
        std::vector<TilePos> cells;
        for (const Furnace* furnace : store.Furnaces())
        {
            TilePos cell{65535, 65535}; // a furnace the store no longer holds
            for (const auto& [key, station] : store.Stations())
                if (station.get() == furnace) cell = key;
            cells.push_back(cell);
        }
        return cells;
    };
    store.AddFurnace(5, 1, 5, nullptr);
    store.AddChest(2, 1, 36, nullptr);
    store.AddFurnace(3, 1, 5, nullptr);
    // The list is in key order, not in order of adding: x 3 comes before x 5 although it was added
    // last.
    EXPECT_EQ(furnaceCells(), (std::vector<TilePos>{{3, 1}, {5, 1}}));
    store.AddChest(3, 1, 36, nullptr); // a chest takes a furnace's place
    EXPECT_EQ(furnaceCells(), (std::vector<TilePos>{{5, 1}}));
    store.AddFurnace(2, 1, 5, nullptr); // a furnace takes a chest's
    EXPECT_EQ(furnaceCells(), (std::vector<TilePos>{{2, 1}, {5, 1}}));
    EXPECT_TRUE(store.Erase(5, 1));
    EXPECT_EQ(furnaceCells(), (std::vector<TilePos>{{2, 1}}));

}

TEST(InteractableStoreTest, CreateOperationsBuildEachStationEmpty)
{
    InteractableStore store{testsupport::Services()};
    store.AddChest(1, 1, 36, nullptr);
    store.AddChest(2, 1, 80, nullptr); // a panel shows 36 slots at most
    store.AddFurnace(3, 1, 5, nullptr);
    store.AddMoldMaker(4, 1, nullptr);
    store.AddMagicAltar(5, 1, nullptr);
    store.AddWarp(6, 1);
    store.AddItemDropper(7, 1);

    EXPECT_EQ(store.FindAs<Chest>(1, 1)->slots.Size(), 36u);
    EXPECT_EQ(store.FindAs<Chest>(2, 1)->slots.Size(), 36u);
    EXPECT_EQ(store.FindAs<Chest>(1, 1)->slots.Size(), 36u);
    const Furnace& furnace = *store.FindAs<Furnace>(3, 1);
    EXPECT_EQ(furnace.preCombustion.Size(), 5u);
    EXPECT_EQ(furnace.combustion.Size(), 5u);
    EXPECT_EQ(furnace.postCombustion.Size(), 5u);
    // The 5 passed to AddFurnace sizes the three smelting lists; the coal list has 3 slots.
    EXPECT_EQ(furnace.coal.Size(), 3u);
    EXPECT_TRUE(store.FindAs<MoldMaker>(4, 1)->startSlot.Empty());
    EXPECT_TRUE(store.FindAs<MagiqueModule>(5, 1)->slot.Empty());
    const Warp& warp = *store.FindAs<Warp>(6, 1);
    EXPECT_EQ(warp.name, "");
    // AddWarp does not copy its coordinates into the warp, so a new one reads (0, 0) until its
    // cell is set.
    EXPECT_EQ(warp.cell, (StationCell{0, 0}));
    EXPECT_FALSE(warp.placed);
    EXPECT_FALSE(warp.discover);
    EXPECT_EQ(store.FindAs<ItemDropper>(7, 1)->amount, 0);
    EXPECT_FALSE(store.open);
}

// Each open operation against each class of station at the cell.
TEST(InteractableStoreTest, OpeningAStationOfAnotherClassPrintsItsLineAndChangesNothing)
{
    using Open = bool (InteractableStore::*)(int32_t, int32_t);
    // A pointer to a member function lets one loop run each open operation the same way, with
    // place building the station that operation accepts.
    struct Opener
    {
        const char* name;
        Open open;
        std::function<void(InteractableStore&)> place; // the right station at (12, 34)
        const char* line;                              // printed when another class stands there
    };
    // The altar's empty line means it refuses another class in silence, though it does print when
    // the cell has no station at all.
    const Opener openers[] = {
        {"chest", &InteractableStore::OpenChest,
         [](InteractableStore& s) { s.AddChest(12, 34, 36, nullptr); }, "No chest at 12 : 34\n"},
        {"furnace", &InteractableStore::OpenFurnace,
         [](InteractableStore& s) { s.AddFurnace(12, 34, 5, nullptr); }, "No furnace at 12 : 34\n"},
        {"mold", &InteractableStore::OpenMoldMaker,
         [](InteractableStore& s) { s.AddMoldMaker(12, 34, nullptr); }, "No mold at 12 : 34\n"},
        {"altar", &InteractableStore::OpenMagicAltar,
         [](InteractableStore& s) { s.AddMagicAltar(12, 34, nullptr); }, ""},
        {"warp", &InteractableStore::OpenWarp, [](InteractableStore& s) { s.AddWarp(12, 34); },
         "No warp at 12 : 34\n"},
    };
    for (const Opener& opener : openers)
    {
        for (const Opener& other : openers)
        {
            if (&other == &opener) continue;
            InteractableStore store{testsupport::Services()};
            other.place(store);
            // An open chest elsewhere gives the failed call something to spoil: if it cleared the
            // flag or moved the open cell, the checks below would see it.
            store.AddChest(1, 2, 36, nullptr);
            store.OpenChest(1, 2); // already open elsewhere
            // Capturing starts after the chest is opened, so only the output of the call under
            // test is compared.
            CaptureOutput output;
            EXPECT_FALSE((store.*opener.open)(12, 34)) << opener.name << " over " << other.name;
            EXPECT_EQ(output.Out(), opener.line) << opener.name << " over " << other.name;
            EXPECT_TRUE(store.open) << opener.name << " over " << other.name;
            EXPECT_EQ(store.openCell, (StationCell{1, 2})) << opener.name << " over " << other.name;
        }

        // The right class opens the store on the cell.
        InteractableStore store{testsupport::Services()};
        opener.place(store);
        CaptureOutput output;
        EXPECT_TRUE((store.*opener.open)(12, 34)) << opener.name;
        EXPECT_TRUE(store.open) << opener.name;
        EXPECT_EQ(store.openCell, (StationCell{12, 34})) << opener.name;
        EXPECT_EQ(output.Out(), std::string(opener.name) == "warp" ? "Open warp at 12 : 34\n" : "")
            << opener.name;
    }
}

TEST(InteractableStoreTest, OpeningACellWithoutAStationOpensNothing)
{
    // A station block whose record was lost with the world's file.
    InteractableStore store{testsupport::Services()};
    CaptureOutput output;
    EXPECT_FALSE(store.OpenChest(-1, 7));
    EXPECT_FALSE(store.OpenFurnace(5, 7));
    EXPECT_FALSE(store.OpenMoldMaker(5, 7));
    EXPECT_FALSE(store.OpenMagicAltar(5, 7));
    EXPECT_FALSE(store.OpenWarp(5, 7));
    EXPECT_FALSE(store.open);
    // A failed open must not leave an empty record behind.
    EXPECT_TRUE(store.Stations().empty());
    // The cell is written as unsigned numbers.
    EXPECT_EQ(output.Out(), "No chest at 4294967295 : 7\nNo furnace at 5 : 7\nNo mold at 5 : 7\n"
                            "No magic altar at 5 : 7\nNo warp at 5 : 7\n");
}

TEST(InteractableStoreTest, RemovingOrReplacingTheOpenStationClosesTheStore)
{
    InteractableStore store{testsupport::Services()};
    store.AddChest(8, 8, 36, nullptr);
    store.AddFurnace(9, 8, 5, nullptr);
    store.OpenChest(8, 8);

    EXPECT_TRUE(store.Erase(9, 8)); // another cell: the chest stays open
    EXPECT_TRUE(store.open);
    EXPECT_NE(store.OpenStation(), nullptr);
    // Nothing is left at the cell, so the second erase reports false.
    EXPECT_FALSE(store.Erase(9, 8));

    EXPECT_TRUE(store.Erase(8 + 65536, 8)); // the open chest, by an aliasing cell
    EXPECT_FALSE(store.open);
    EXPECT_EQ(store.OpenStation(), nullptr);

    store.AddChest(8, 8, 36, nullptr);
    store.OpenChest(8, 8);
    store.AddFurnace(8, 8, 5, nullptr); // a furnace built where the open chest stood
    // Replacing closes the store instead of leaving it open on the furnace that now has the key.
    EXPECT_FALSE(store.open);
    EXPECT_NE(store.FindAs<Furnace>(8, 8), nullptr);
}

TEST(InteractableStoreTest, DestroyingAStationDestroysWhatItHolds)
{
    // Replacing a chest frees its stacks (the sanitizer build reports a leak otherwise).
    InteractableStore store{testsupport::Services()};
    store.AddChest(1, 1, 36, nullptr);
    // The slots are filled because an empty station would own no stack whose release could be
    // missed.
    ASSERT_TRUE(store.FindAs<Chest>(1, 1)->slots.items[4].Add(testsupport::Items(), "Raw_Iron", 12));
    store.AddFurnace(1, 1, 5, nullptr);
    ASSERT_TRUE(store.FindAs<Furnace>(1, 1)->coal.items[0].Add(testsupport::Items(), "Raw_Coal", 3));
    store.AddMoldMaker(1, 1, nullptr);
    EXPECT_EQ(store.FindAs<Chest>(1, 1), nullptr);
    EXPECT_EQ(store.FindAs<Furnace>(1, 1), nullptr);
}
} // namespace
