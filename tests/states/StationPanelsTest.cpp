// The station panels' own share, without a window: the layout they hand their station, which press
// reaches which of the station's operations, and the cursor they ask for.
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/SpellTable.h"
#include "states/StationPanelSet.h"
#include "stations/Chest.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The unit is 0.65 at 1920 x 1080, and 1280 x 720 is two thirds of that, giving about 0.433.
constexpr float kS = 0.65f * 2.0f / 3.0f; // the panel unit at 1280 x 720

sf::Event::MouseButtonEvent Press(sf::Mouse::Button button, PanelPoint at)
{
    // The casts drop fractions, moving the press by less than a pixel. Aiming at centres keeps
    // that from mattering; a point right on an edge could land outside.
    return {button, static_cast<int>(at.x), static_cast<int>(at.y)};
}
sf::Event::KeyEvent Key(sf::Keyboard::Key code)
{
    // The braces zero the whole event, so the Alt, Control, Shift and System flags are false and
    // not indeterminate.
    sf::Event::KeyEvent key{};
    key.code = code;
    return key;
}
sf::Vector2f Middle(const sf::FloatRect& r)
{
    return {r.left + r.width / 2, r.top + r.height / 2};
}
PanelPoint SquareCentre(PanelPoint corner, float s)
{
    // Corners are in window pixels but the 40 is in panel units, so it is scaled: at kS it adds
    // about 17 pixels each way.
    return corner + PanelPoint(40 * s, 40 * s);
}

// One station of each kind on its own tile, sharing one inventory. Tests set the screen's fields,
// run Frame to lay a station out, then send a press or key and look at the station and the
// inventory.
class StationPanels : public ::testing::Test
{
protected:
    StationPanels()
    {
        // A local, so output is captured during this constructor's body and no longer when the
        // test runs.
        testsupport::CaptureOutput quiet;
        InitializeSpells();
        store.AddChest(1, 1, 36, &inventory);
        store.AddFurnace(2, 1, 5, &inventory);
        store.AddMoldMaker(3, 1, &inventory);
        store.AddMagicAltar(4, 1, &inventory);
        screen.display = {1280.f, 720.f};
        // Off the window, so a test that leaves the mouse alone has nothing hovered.
        screen.mouse = {-100.f, -100.f}; // over nothing
    }
    // These look the station up by tile and kind and dereference the result unchecked, so the
    // tiles must match those used in the constructor.
    Chest& TheChest() { return *store.FindAs<Chest>(1, 1); }
    Furnace& TheFurnace() { return *store.FindAs<Furnace>(2, 1); }
    MoldMaker& TheMould() { return *store.FindAs<MoldMaker>(3, 1); }
    MagiqueModule& TheAltar() { return *store.FindAs<MagiqueModule>(4, 1); }
    static ItemStack Stack(const std::string& name, int count)
    {
        return ItemStack::Of(testsupport::Items(), name, count);
    }

    // Declaration order is construction order: the store takes the address of events, and the
    // panels take services from the store, so neither can move above what it uses.
    EventQueue events;
    InteractableStore store{testsupport::Services(), &events};
    Inventory inventory{testsupport::Items()};
    StationPanelSet panels{store.Services().resources, store.Services().sounds, testsupport::Items()};
    PanelScreen screen;
};

TEST_F(StationPanels, EachPanelLaysItsStationOutAtTheWindowAndUIScaleItIsHanded)
{
    // The player's setting reaches the panels only through the screen the sandbox hands them: a
    // larger one stops at the limit the panels share, a smaller one at the floor they share (the
    // Normal size in the smallest window). The altar, whose descriptions are the smallest text,
    // goes no smaller than where they are readable.
    struct Case
    {
        sf::Vector2f display;
        float uiScale;
        // The altar has a higher floor than the other three, hence its own expected value.
        float unit, altarUnit;
    };
    // About 0.271. At 1280 x 720 a scale of 0.5 would give 0.217 and stops here, while 0.75 gives
    // 0.325 and stands. At 800 x 600 even 0.75 falls below it.
    constexpr float kFloor = 0.65f * 800.f / 1920.f;
    // About 0.455, which is above kS, so at 1280 x 720 the altar sits on its floor at all the
    // scales tried; only the 1920 x 1080 case rises above it.
    constexpr float kAltarFloor = 10.f / 22.f;
    const Case cases[] = {
        {{1280.f, 720.f}, 1.0f, kS, kAltarFloor},          {{1280.f, 720.f}, 0.5f, kFloor, kAltarFloor},
        {{1280.f, 720.f}, 0.75f, kS * 0.75f, kAltarFloor}, {{800.f, 600.f}, 0.75f, kFloor, kAltarFloor},
        {{1280.f, 720.f}, 2.0f, kS, kAltarFloor},          {{1920.f, 1080.f}, 1.0f, 0.65f, 0.65f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.display.x) + " at " + std::to_string(c.uiScale));
        screen.display = c.display;
        screen.uiScale = c.uiScale;
        // Frame is what passes the window size and scale on, so it must run again for each case
        // before the units are read.
        panels.Frame(TheChest(), screen, 0.f);
        panels.Frame(TheFurnace(), screen, 0.f);
        panels.Frame(TheMould(), screen, 0.f);
        panels.Frame(TheAltar(), screen, 0.f);
        EXPECT_FLOAT_EQ(TheChest().s, c.unit);
        EXPECT_EQ(TheChest().display, PanelPoint(c.display));
        EXPECT_FLOAT_EQ(TheFurnace().s, c.unit);
        EXPECT_FLOAT_EQ(TheMould().s, c.unit);
        // The altar's unit is read from its panel, while the other three stations carry theirs in
        // s.
        EXPECT_FLOAT_EQ(panels.altar.Unit(), c.altarUnit);
    }
}

TEST_F(StationPanels, APressOnAChestSquareRunsTheChestsRuleThere)
{
    struct Case
    {
        const char* name;
        sf::Mouse::Button button;
        bool altHeld;
        int heldBefore;
        int slotAfter, heldAfter;
    };
    // The square starts with 4 each time: a left press adds the held 5 to make 9, a right press
    // with an empty hand splits it 2 and 2, and with Alt held the press moves nothing by itself.
    const Case cases[] = {
        {"a left press puts the held stack", sf::Mouse::Left, false, 5, 9, 0},
        {"a right press takes half", sf::Mouse::Right, false, 0, 2, 2},
        {"with Left Alt held the press is the spread's", sf::Mouse::Left, true, 5, 4, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Chest& chest = TheChest();
        chest.slots.items[12] = Stack("Raw_Iron", 4);
        inventory.heldStack = c.heldBefore ? Stack("Raw_Iron", c.heldBefore) : ItemStack();
        screen.leftAlt = c.altHeld;
        // Must come before the square is located, because the chest's s is set by it.
        panels.Frame(chest, screen, 0.f);
        const PanelPoint at = SquareCentre(Chest::Corners(screen.display, TheChest().s)[12], TheChest().s);
        panels.OnMousePressed(chest, Press(c.button, at), screen);
        EXPECT_EQ(chest.slots.items[12].count, c.slotAfter);
        EXPECT_EQ(inventory.heldStack.count, c.heldAfter);
        // Closes a spread the press may have begun, so it cannot carry over into another case.
        chest.EndSpread();
    }
}

TEST_F(StationPanels, LeftShiftEmptiesAFurnaceOutputOnlyBesideTheInventory)
{
    for (const bool inventoryShown : {false, true})
    {
        SCOPED_TRACE(inventoryShown ? "inventory shown" : "inventory hidden");
        Furnace& furnace = TheFurnace();
        // Both the output and the first inventory slot are reset on each pass, so the 60 found
        // afterwards can only come from this pass.
        furnace.postCombustion.items[0] = Stack("Ingot_Iron", 60);
        inventory.inventorySlots[0].Clear();
        screen.inventoryOpen = inventoryShown;
        screen.mouse = {-100.f, -100.f};
        // The mouse is kept away during this Frame and moved onto the output only afterwards. No
        // Frame follows, so the key press has to work from the mouse position in the screen it is
        // handed.
        panels.Frame(furnace, screen, 0.f);
        screen.mouse = sf::Vector2f(panels::ToVector(
            SquareCentre(Furnace::LayoutFor(screen.display, furnace.s).output[0], furnace.s)));
        panels.OnKeyPressed(furnace, Key(sf::Keyboard::LShift), screen);
        EXPECT_EQ(furnace.postCombustion.items[0].Empty(), inventoryShown);
        EXPECT_EQ(inventory.inventorySlots[0].count, inventoryShown ? 60 : 0);
    }
}

TEST_F(StationPanels, AnAltarPressMarksTheRowOrFillsTheSlotItLandsOn)
{
    MagiqueModule& altar = TheAltar();
    // Gives the altar panel its unit; the layout below is computed from it and would not match the
    // panel otherwise.
    panels.Frame(altar, screen, 0.f);
    const AltarPanel::Layout layout =
        AltarPanel::LayoutFor(screen.display, panels.altar.Unit(), screen.panelsLeft);
    inventory.heldStack = Stack("Magical_Stick_Vanadium", 1);
    panels.OnMousePressed(altar, Press(sf::Mouse::Left, Middle(layout.slot)), screen);
    // ASSERT, because the row press that follows is meant to be made with the stick in the slot.
    ASSERT_EQ(altar.slot.Name(), "Magical_Stick_Vanadium");
    EXPECT_TRUE(inventory.heldStack.Empty());
    const sf::FloatRect row = layout.rows[3];
    panels.OnMousePressed(altar, Press(sf::Mouse::Left, Middle(row)), screen);
    EXPECT_TRUE(altar.marks[3]);
    // Guards against a press marking the rows above the one it lands on.
    EXPECT_FALSE(altar.marks[0] || altar.marks[1] || altar.marks[2]);
}

TEST_F(StationPanels, APanelAsksForTheHandOverWhatItsStationLetsBePressed)
{
    // The mould maker and the altar are laid out first because their positions below depend on the
    // resulting units. The chest has had no Frame yet, so its square is placed with kS instead.
    panels.Frame(TheMould(), screen, 0.f);
    panels.Frame(TheAltar(), screen, 0.f);
    const MoldMaker::Layout mould = MoldMaker::LayoutFor(screen.display, TheMould().s);
    const AltarPanel::Layout altar =
        AltarPanel::LayoutFor(screen.display, panels.altar.Unit(), screen.panelsLeft);
    struct Case
    {
        const char* name;
        Interactable* station;
        sf::Vector2f mouse;
        int cursor;
    };
    // Cases come in contrasts: the altar's Validate asks for the hand but its empty slot does not,
    // and an empty chest square gives the arrow as there is nothing to take.
    const Case cases[] = {
        {"a mould category button", &TheMould(), panels::ToVector(mould.categories[1].Centre()),
         panelcursor::kHand},
        {"nothing of the mould maker", &TheMould(), {5.f, 5.f}, panelcursor::kArrow},
        {"the altar's Validate", &TheAltar(), Middle(altar.validate), panelcursor::kHand},
        {"the altar's empty slot", &TheAltar(), Middle(altar.slot), panelcursor::kArrow},
        {"an empty chest square", &TheChest(),
         panels::ToVector(SquareCentre(Chest::Corners(screen.display, kS)[0], kS)), panelcursor::kArrow},
    };
    for (const Case& c : cases)
    {
        screen.mouse = c.mouse;
        // The station is passed as a plain Interactable, so this also checks that the set finds
        // the right panel for it.
        EXPECT_EQ(panels.Frame(*c.station, screen, 0.f), c.cursor) << c.name;
    }
}
} // namespace
