// Every station panel draws with its own pictures: the panel is updated and drawn into a window-
// sized texture and its pictures must come from the generated tree, not the fallback.
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "stations/Chest.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "items/SpellTable.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace
{
// About 0.433. The chest, furnace, mold maker and altar get it assigned to s by hand before they
// are opened.
constexpr float kS = 0.65f * 2.0f / 3.0f;

// Settings, input display and render texture must all agree on 1280 x 720, or a panel would be
// laid out for one size and drawn into another.
class StationPanelsOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeSpells();
        // Settings is a single shared instance, so these values outlive the test and are set again
        // before each one.
        Torvane::Settings::Instance().WindowWidth = 1280;
        Torvane::Settings::Instance().WindowHeight = 720;
        Torvane::Settings::Instance().UIScale = 1.0f;
        store.input.display = {1280.f, 720.f};
        store.input.mouse = {640.f, 360.f};
        // A fatal failure in SetUp makes the test framework skip the test body, so nothing is
        // drawn into a texture that could not be created.
        ASSERT_TRUE(target.create(1280, 720));
    }
    // Draws the open station twice (the first frame builds it) and counts the pixels it changed.
    int Drawn(Interactable& station)
    {
        // With the two updates in the loop this makes three steps, 0.048 s in all, which is also
        // the time the furnace gets to light its coal.
        station.Update(0.016f);
        for (int frame = 0; frame < 2; ++frame)
        {
            // Clearing each frame leaves just the second frame's drawing to be counted.
            target.clear(sf::Color::Black);
            station.Update(0.016f);
            station.Draw(target);
        }
        // A render texture has to be finished with display() before its contents are read back.
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        int changed = 0;
        // Samples one pixel in each 8 x 8 block: 160 x 90 = 14400 samples. A limit of 100
        // therefore asks for under 1% of the window, and anything painted pure black is not
        // counted.
        for (unsigned y = 0; y < 720; y += 8)
            for (unsigned x = 0; x < 1280; x += 8)
                changed += image.getPixel(x, y) != sf::Color::Black;
        return changed;
    }
    // Called after the panels have been drawn, when they have had the chance to ask for their
    // pictures. The check is not fatal, so one run reports every path that fell back.
    void ExpectLoaded(std::initializer_list<const char*> paths)
    {
        for (const char* path : paths)
            EXPECT_FALSE(Torvane::ResourceManager::Instance().IsFallback(path)) << path;
    }

    // Members are built in this order and destroyed in reverse: the work folder comes before
    // whatever might load from it, the capture is already running when the store is built, and the
    // event queue outlives the store that points to it.
    testsupport::TempWorkDir dir; // with the asset tree
    testsupport::CaptureOutput quiet;
    EventQueue events;
    InteractableStore store{testsupport::Services(), &events};
    Inventory inventory{testsupport::Items()};
    sf::RenderTexture target;
};

TEST_F(StationPanelsOnScreen, ChestFurnaceMouldAndAltarDrawTheirPicturesAndStacks)
{
    store.AddChest(1, 1, 36, &inventory);
    Chest& chest = *store.FindAs<Chest>(1, 1);
    chest.s = kS;
    chest.slots.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 12);
    store.OpenChest(1, 1);
    EXPECT_GT(Drawn(chest), 100);

    store.AddFurnace(2, 1, 5, &inventory);
    Furnace& furnace = *store.FindAs<Furnace>(2, 1);
    furnace.s = kS;
    furnace.coal.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Coal", 2);
    furnace.preCombustion.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 2);
    store.OpenFurnace(2, 1);
    EXPECT_GT(Drawn(furnace), 100);
    // Nothing here sets the timer, so a positive value shows that the updates ran the furnace's
    // burning and not just its drawing.
    EXPECT_GT(furnace.burnTimer, 0.f);

    store.AddMoldMaker(3, 1, &inventory);
    MoldMaker& mold = *store.FindAs<MoldMaker>(3, 1);
    mold.s = kS;
    mold.startSlot = ItemStack::Of(testsupport::Items(), "Ingot_Iron", 9);
    // Category and choice are set directly instead of by clicks. The updates must fill the result
    // slot from them: cell 0 of the iron tools is the bucket, and 9 ingots are enough to pay for
    // it.
    mold.category = MoldCategory::Tool;
    mold.selected = 0;
    store.OpenMoldMaker(3, 1);
    EXPECT_GT(Drawn(mold), 100);
    EXPECT_EQ(mold.resultSlot.Name(), "Bucket_Empty");

    store.AddMagicAltar(4, 1, &inventory);
    MagiqueModule& altar = *store.FindAs<MagiqueModule>(4, 1);
    altar.s = kS;
    altar.slot = ItemStack::Of(testsupport::Items(), "Magical_Stick_Vanadium", 1);
    // Marks one row and leaves the others unmarked, so the panel has both states to show.
    altar.ToggleRow(3);
    store.OpenMagicAltar(4, 1);
    EXPECT_GT(Drawn(altar), 100);

    ExpectLoaded({"UI/Chest/UI_Chest.png", "UI/Furnace/Furnace.png", "UI/Furnace/Furnace_BG.png",
                  "UI/Furnace/Furnace_Fuel_1.png", "UI/Furnace/Furnace_Fuel_2.png", "UI/Furnace/Furnace_Fuel_3.png",
                  "UI/Furnace/Furnace_Melt.png", "UI/Mold/Molt_Base.png", "UI/Mold/Molt_Categorie_Button.png",
                  "UI/UI_Button.png", "UI/Magie/Etharia_Base.png", "UI/Magie/Etheria_Notselect.png",
                  "UI/Magie/Etheria_Select.png", "UI/Magie/Etheria_Fire.png", "UI/Magie/Etheria_Gravity.png",
                  "UI/Magie/Etheria_Lazer.png", "UI/Magie/Etheria_Power.png", "UI/Magie/Validate_Button.png",
                  "UI/Magie/Validate_Button_2.png"});
}

TEST_F(StationPanelsOnScreen, AWarpShowsItsNamingPanelThenItsList)
{
    for (int i = 0; i < 3; ++i)
    {
        store.AddWarp(10 + i, 5);
        Warp& warp = *store.FindAs<Warp>(10 + i, 5);
        warp.cell = {10 + i, 5};
        // Warp 0 stays unnamed, which is what makes it open with the naming panel first.
        if (i > 0) warp.Name("warp " + std::to_string(i));
    }
    Warp& fresh = *store.FindAs<Warp>(10, 5);
    store.OpenWarp(10, 5);
    fresh.Open();
    EXPECT_GT(Drawn(fresh), 10);
    sf::Event typed;
    typed.type = sf::Event::TextEntered;
    typed.text.unicode = 'A';
    fresh.HandleEvent(typed); // the field has no focus yet: nothing typed
    EXPECT_EQ(fresh.typedName, "");

    // Naming a warp closes the open station, so it must be opened again; the second Open then
    // builds the list with all three named warps.
    fresh.Name("home");
    store.OpenWarp(10, 5);
    fresh.Open();
    ASSERT_EQ(fresh.rows.size(), 3u);
    EXPECT_GT(Drawn(fresh), 100);

    // Clicking away from a row being renamed keeps the name typed into it.
    Warp* renamed = fresh.RowWarp(1);
    ASSERT_NE(renamed, nullptr);
    // Puts the row into editing by hand, as if its rename button had been pressed and text typed.
    fresh.rows[1].editing = true;
    fresh.rows[1].text = "cave";
    // The point (5, 5) is in the window's corner, away from the row.
    sf::Event::MouseButtonEvent away{sf::Mouse::Left, 5, 5};
    fresh.OnMouseButtonPressed(away);
    EXPECT_EQ(renamed->name, "cave");
    EXPECT_FALSE(fresh.rows[1].editing);
    ExpectLoaded({"UI/SelectCreateWorld/Background.png", "UI/SelectCreateWorld/Title.png",
                  "UI/SelectCreateWorld/Valid.png", "UI/SelectCreateWorld/Up.png", "UI/SelectCreateWorld/Down.png",
                  "UI/SelectCreateWorld/Save.png", "UI/SelectCreateWorld/Rename.png"});
}
} // namespace
