// Every station panel draws with its own pictures: the panel is updated and drawn into a window-
// sized texture and its pictures must come from the generated tree, not the fallback.
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "states/StationPanelSet.h"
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

#include <vector>

namespace
{
// An off-screen scene at 1280 by 720: a store of stations, an inventory and the panel set, drawn
// into a render texture whose pixels the tests read back. Tests add the stations they need, set
// the stations' fields directly and open them through the store, so no press is needed to reach a
// given state.
class StationPanelsOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeSpells();
        // Settings is one shared instance, so the values written here would outlast the test
        // without keepSettings.
        Torvane::Settings::Instance().WindowWidth = 1280;
        Torvane::Settings::Instance().WindowHeight = 720;
        Torvane::Settings::Instance().UIScale = 1.0f;
        screen.display = {1280.f, 720.f};
        screen.mouse = {640.f, 360.f};
        // Creating the texture needs a working graphics context. ASSERT ends the test here when
        // there is none, since no later pixel count would mean anything.
        ASSERT_TRUE(target.create(1280, 720));
    }
    // Draws the open station's panel twice and counts the pixels it changed.
    int Drawn(Interactable& station)
    {
        // With this extra Frame a station has had two updates before its first Draw and three,
        // 0.048 s in all, before its second.
        panels.Frame(station, screen, 0.016f);
        for (int frame = 0; frame < 2; ++frame)
        {
            // Clearing on both passes leaves just the second drawing in the texture, so the count
            // is not a sum of two frames.
            target.clear(sf::Color::Black);
            panels.Frame(station, screen, 0.016f);
            panels.Draw(target, station, screen);
        }
        // A render texture has to be finished with display() before its texture is read, or the
        // copy may lack what was just drawn.
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        int changed = 0;
        // Samples every eighth pixel both ways, 160 by 90 or 14,400 in all, so the result counts
        // samples: a solid block of 80 by 80 pixels adds 100. Black parts of a picture add
        // nothing, as they match the cleared background.
        for (unsigned y = 0; y < 720; y += 8)
            for (unsigned x = 0; x < 1280; x += 8)
                changed += image.getPixel(x, y) != sf::Color::Black;
        return changed;
    }
    void ExpectLoaded(std::initializer_list<const char*> paths)
    {
        // EXPECT rather than ASSERT lets the loop go on, so one run names all the pictures that
        // fell back.
        for (const char* path : paths)
            EXPECT_FALSE(Torvane::ResourceManager::Instance().IsFallback(path)) << path;
    }

    // The order of these members matters, as they are built downwards and destroyed upwards:
    // settings are kept before SetUp changes them, events exists before the store is given its
    // address, and the store exists before the panels are given its services.
    testsupport::KeepSettings keepSettings; // the window and interface sizes set for the test
    testsupport::TempWorkDir dir; // with the asset tree
    testsupport::CaptureOutput quiet;
    EventQueue events;
    InteractableStore store{testsupport::Services(), &events};
    Inventory inventory{testsupport::Items()};
    StationPanelSet panels{store.Services().resources, store.Services().sounds, testsupport::Items()};
    PanelScreen screen;
    sf::RenderTexture target;
};

TEST_F(StationPanelsOnScreen, ChestFurnaceMouldAndAltarDrawTheirPicturesAndStacks)
{
    store.AddChest(1, 1, 36, &inventory);
    Chest& chest = *store.FindAs<Chest>(1, 1);
    chest.slots.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 12);
    store.OpenChest(1, 1);
    EXPECT_GT(Drawn(chest), 100);

    store.AddFurnace(2, 1, 5, &inventory);
    Furnace& furnace = *store.FindAs<Furnace>(2, 1);
    furnace.coal.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Coal", 2);
    furnace.preCombustion.items[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 2);
    store.OpenFurnace(2, 1);
    EXPECT_GT(Drawn(furnace), 100);
    // The test never lights the furnace itself: with coal and ore in place, opening it and running
    // the frames inside Drawn must have started the burn.
    EXPECT_GT(furnace.burnTimer, 0.f);

    store.AddMoldMaker(3, 1, &inventory);
    MoldMaker& mold = *store.FindAs<MoldMaker>(3, 1);
    mold.startSlot = ItemStack::Of(testsupport::Items(), "Ingot_Iron", 9);
    mold.category = MoldCategory::Tool;
    mold.selected = 0;
    store.OpenMoldMaker(3, 1);
    EXPECT_GT(Drawn(mold), 100);
    // Nothing here writes resultSlot. It has to follow from the nine ingots, the Tool category and
    // choice 0 set above.
    EXPECT_EQ(mold.resultSlot.Name(), "Bucket_Empty");

    store.AddMagicAltar(4, 1, &inventory);
    MagiqueModule& altar = *store.FindAs<MagiqueModule>(4, 1);
    altar.slot = ItemStack::Of(testsupport::Items(), "Magical_Stick_Vanadium", 1);
    altar.ToggleRow(3);
    store.OpenMagicAltar(4, 1);
    EXPECT_GT(Drawn(altar), 100);

    // Asked after all four panels have drawn, so it covers the pictures those drawings used.
    ExpectLoaded({"UI/Chest/UI_Chest.png", "UI/Furnace/Furnace.png", "UI/Furnace/Furnace_BG.png",
                  "UI/Furnace/Furnace_Fuel_1.png", "UI/Furnace/Furnace_Fuel_2.png", "UI/Furnace/Furnace_Fuel_3.png",
                  "UI/Furnace/Furnace_Melt.png", "UI/Mold/Molt_Base.png", "UI/Mold/Molt_Categorie_Button.png",
                  "UI/UI_Button.png", "UI/Magie/Etharia_Base.png", "UI/Magie/Etheria_Notselect.png",
                  "UI/Magie/Etheria_Select.png", "UI/Magie/Etheria_Fire.png", "UI/Magie/Etheria_Gravity.png",
                  "UI/Magie/Etheria_Lazer.png", "UI/Magie/Etheria_Power.png", "UI/Magie/Validate_Button.png",
                  "UI/Magie/Validate_Button_2.png"});
}

TEST_F(StationPanelsOnScreen, APanelShowsTheStacksOfTheStationItIsHanded)
{
    // The panel holds no item: what a square shows is what the const station holds in it, and
    // pointing at a stack asks for the hand and shows its tooltip.
    store.AddChest(1, 1, 36, &inventory);
    Chest& chest = *store.FindAs<Chest>(1, 1);
    store.OpenChest(1, 1);
    // Draws the chest afresh and returns the colours inside one square, in a fixed order, so two
    // results can be compared index by index. The zero time step keeps the passage of time out of
    // the comparison.
    const auto square = [&](int slot)
    {
        panels.Frame(chest, screen, 0.f);
        target.clear(sf::Color::Black);
        // The cast hands Draw a const chest, so this compiles only while drawing needs no right to
        // change the station.
        panels.Draw(target, static_cast<const Chest&>(chest), screen);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        const PanelPoint corner = Chest::Corners(screen.display, chest.s)[static_cast<size_t>(slot)];
        std::vector<sf::Color> pixels;
        // Offsets 10 to 68 in steps of 2 give 30 by 30, or 900, samples and keep clear of the
        // square's edge. They are in panel units, hence the factor chest.s; at about 0.43 a step
        // is under one pixel, so some pixels are read twice.
        for (int y = 10; y < 70; y += 2)
            for (int x = 10; x < 70; x += 2)
                pixels.push_back(image.getPixel(static_cast<unsigned>(corner.x + x * chest.s),
                                                static_cast<unsigned>(corner.y + y * chest.s)));
        return pixels;
    };
    // Both squares are read before the stack goes in, to serve as the baseline for the checks
    // below.
    const std::vector<sf::Color> empty = square(20);
    const std::vector<sf::Color> next = square(21);
    chest.slots.items[20] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 1);
    const std::vector<sf::Color> filled = square(20);
    int changed = 0;
    for (size_t i = 0; i < empty.size(); ++i)
        changed += empty[i] != filled[i];
    // More than 225 of the 900 samples must differ, which a few stray pixels would not reach.
    EXPECT_GT(changed, static_cast<int>(empty.size()) / 4);
    EXPECT_EQ(square(21), next) << "the next square still shows nothing";

    EXPECT_FALSE(panels.chest.Tooltip().Visible());
    // The offset is 30 window pixels, not panel units. At this size a square is about 35 pixels
    // wide, so the point is still inside it, near the far corner.
    screen.mouse = panels::ToVector(Chest::Corners(screen.display, chest.s)[20]) + sf::Vector2f(30.f, 30.f);
    // Moving the mouse changes nothing until a Frame sees it; this call both returns the cursor
    // and brings up the tooltip checked next.
    EXPECT_EQ(panels.Frame(chest, screen, 0.f), panelcursor::kHand);
    EXPECT_TRUE(panels.chest.Tooltip().Visible());
}

TEST_F(StationPanelsOnScreen, AWarpShowsItsNamingPanelThenItsList)
{
    for (int i = 0; i < 3; ++i)
    {
        store.AddWarp(10 + i, 5);
        Warp& warp = *store.FindAs<Warp>(10 + i, 5);
        warp.cell = {10 + i, 5};
        // The first warp stays unnamed, which is what makes it show the naming panel when opened;
        // the others become "warp 1" and "warp 2".
        if (i > 0) warp.Name("warp " + std::to_string(i));
    }
    Warp& fresh = *store.FindAs<Warp>(10, 5);
    store.OpenWarp(10, 5);
    fresh.Open();
    EXPECT_GT(Drawn(fresh), 10);
    sf::Event typed;
    // sf::Event keeps its data in a union, so the type must match the member filled in, here text.
    typed.type = sf::Event::TextEntered;
    typed.text.unicode = 'A';
    panels.OnEvent(fresh, typed); // the field has no focus yet: nothing typed
    EXPECT_EQ(fresh.typedName, "");

    // Once named, the warp is opened again to get its list. The three rows expected below include
    // the open warp itself.
    fresh.Name("home");
    store.OpenWarp(10, 5);
    fresh.Open();
    ASSERT_EQ(fresh.rows.size(), 3u);
    EXPECT_GT(Drawn(fresh), 100);

    // Clicking away from a row being renamed keeps the name typed into it.
    Warp* renamed = fresh.RowWarp(1);
    ASSERT_NE(renamed, nullptr);
    // Puts the row into its renaming state by hand, so the press below tests the clicking away
    // alone.
    fresh.rows[1].editing = true;
    fresh.rows[1].text = "cave";
    sf::Event::MouseButtonEvent away{sf::Mouse::Left, 5, 5};
    panels.OnMousePressed(fresh, away, screen);
    // Read through the pointer taken before the press, so the check follows the warp itself and
    // not whatever row 1 then holds.
    EXPECT_EQ(renamed->name, "cave");
    EXPECT_FALSE(fresh.rows[1].editing);
    ExpectLoaded({"UI/SelectCreateWorld/Background.png", "UI/SelectCreateWorld/Title.png",
                  "UI/SelectCreateWorld/Valid.png", "UI/SelectCreateWorld/Up.png", "UI/SelectCreateWorld/Down.png",
                  "UI/SelectCreateWorld/Save.png", "UI/SelectCreateWorld/Rename.png"});
}
} // namespace
