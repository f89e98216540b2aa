// One click, one action, in the sandbox on a real small world: a right click on a door or a chest
// with a staff in hand uses the block and casts nothing, while on plain air it casts; keys typed
// into a warp's name are only its text; closing a station by any key gives the hand back. And what
// the stations a click opens show: an item's tooltip over every panel, the player's picture in the
// inventory beside every station.
#include "SandboxTestKit.h"
#include "engine/FrameInput.h"
#include "entities/EntityList.h"
#include "entities/FireSpell.h"
#include "states/WarpPanel.h"
#include "stations/Chest.h"
#include "stations/InteractableStore.h"
#include "stations/MagiqueModule.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "world/WorldView.h"
#include "world/blocks/BlockId.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>
#include <functional>

namespace
{
class Clicks : public SandboxScreens
{
protected:
    int FireSpells() const
    {
        int n = 0;
        for (const auto& e : sandbox->world.GetEntities().Entities())
            if (e->IsAliveAs(EntityType::FireSpell)) ++n;
        return n;
    }

    // The sandbox's picture of the current frame, as the game draws it.
    sf::Image Picture() const
    {
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(1280, 720));
        sandbox->Render(target);
        target.display();
        return target.getTexture().copyToImage();
    }

    // The inventory's stacks of one name, in its slots and its hotbar.
    int InInventory(const std::string& name) const
    {
        int n = 0;
        for (const auto* slots : {&sandbox->inventory.inventorySlots, &sandbox->inventory.hotbarSlots})
            for (const ItemStack& stack : *slots)
                if (stack.Name() == name) n += stack.count;
        return n;
    }

};
} // namespace

TEST_F(Clicks, ARightClickOnADoorOrAChestWithAStaffUsesItAndCastsNothingAndEscapeGivesTheHandBack)
{
    Enter("Click");
    ASSERT_TRUE(sandbox) << capture.Out();
    Frames(2);
    ItemStack staff = ItemStack::Of(testsupport::Items(), "Magical_Stick_Vanadium", 1);
    staff.spells = SpellSet{{true, true, false, false, false}, 0}; // the fire ball chosen
    sandbox->inventory.hotbarSlots[0] = staff;
    sandbox->inventory.selectedHotbar = 0;
    sandbox->player.SetMana(100.0f);

    // A door turns, and that is all the click does.
    const sf::Vector2i door = Put(BlockId::Door_Close, {-2, -1});
    Click(PixelOf(door), sf::Mouse::Right);
    Frames(2);
    EXPECT_EQ(sandbox->world.GetBlock(door.x, door.y, 0).id, BlockId::Door_Open);
    EXPECT_GE(sandbox->player.Mana(), 99.0f) << "the click on the door also cast the fire ball";
    EXPECT_EQ(FireSpells(), 0);

    const sf::Vector2i chest = Put(BlockId::Chest, {2, -1});
    InteractableStore& store = sandbox->world.GetInteractables();
    ASSERT_NE(store.FindAs<Chest>(chest.x, chest.y), nullptr);
    Click(PixelOf(chest), sf::Mouse::Right);
    Frames(2);
    EXPECT_EQ(store.OpenStation(), store.Find(chest.x, chest.y)) << "the chest opens";
    EXPECT_TRUE(sandbox->inventoryOpen);
    EXPECT_GE(sandbox->player.Mana(), 99.0f) << "the click also cast the fire ball";
    EXPECT_EQ(FireSpells(), 0);

    // A stack picked up at the chest goes back into the inventory when Escape closes it.
    const int sticks = InInventory("Stick");
    sandbox->inventory.heldStack = ItemStack::Of(testsupport::Items(), "Stick", 7);
    Key(sf::Keyboard::Escape);
    EXPECT_EQ(store.OpenStation(), nullptr);
    EXPECT_FALSE(sandbox->pauseMenu.paused);
    EXPECT_TRUE(sandbox->inventory.heldStack.Empty());
    EXPECT_EQ(InInventory("Stick"), sticks + 7);

    // On plain air the same click casts.
    const sf::Vector2i air = Put(BlockId::Air, {0, -3});
    Click(PixelOf(air), sf::Mouse::Right);
    Frames(2);
    EXPECT_LT(sandbox->player.Mana(), 80.0f);
    EXPECT_EQ(FireSpells(), 1);
}

TEST_F(Clicks, KeysTypedIntoAWarpsNameAreOnlyItsTextAndEscapeOrTabCloseItsPanelsGivingTheHandBack)
{
    Enter("Warp keys");
    ASSERT_TRUE(sandbox) << capture.Out();
    Frames(2);
    // A warp placed beside the player shows its naming panel.
    const sf::Vector2i cell = Put(BlockId::Warp, {2, -1});
    InteractableStore& store = sandbox->world.GetInteractables();
    Warp* warp = store.FindAs<Warp>(cell.x, cell.y);
    ASSERT_NE(warp, nullptr);
    ASSERT_EQ(store.OpenStation(), warp);
    Frames(2);
    // Clicks left of the panel's middle (the Valid button is right of it) until one lands in the
    // name field.
    PanelScreen screen;
    screen.display = {1280.f, 720.f};
    screen.panelsLeft = sandbox->inventoryPanel.PanelLeft();
    const sf::Vector2f middle = WarpPanel::Centre(screen);
    for (int y = -30; y <= 20 && !sandbox->FieldHasKeyboard(); y += 4)
        for (int x = -160; x < 0 && !sandbox->FieldHasKeyboard(); x += 20)
            Click({static_cast<int>(middle.x) + x, static_cast<int>(middle.y) + y}, sf::Mouse::Left);
    ASSERT_TRUE(sandbox->FieldHasKeyboard()) << "the name field was not found";
    ASSERT_EQ(store.OpenStation(), warp);

    sandbox->inventory.selectedHotbar = 0;
    for (const auto& [key, typed] : {std::pair{sf::Keyboard::X, "X"}, std::pair{sf::Keyboard::Num2, "2"},
                                     std::pair{sf::Keyboard::LShift, ""}, std::pair{sf::Keyboard::R, "r"}})
    {
        Key(key);
        Type(typed);
    }
    Frames(1);
    EXPECT_EQ(warp->typedName, "X2r");
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 0) << "a digit of the name chose a hotbar slot";
    EXPECT_FALSE(sandbox->skillTreeOpen);
    // Escape lets the field go and closes the panel, the name typed not taken; a stack taken from
    // the inventory shown beside it goes back. Nothing pauses: the next digit is a hotbar key
    // again, and the next Escape pauses.
    int iron = InInventory("Raw_Iron");
    sandbox->inventory.heldStack = ItemStack::Of(testsupport::Items(), "Raw_Iron", 5);
    Key(sf::Keyboard::Escape);
    EXPECT_FALSE(sandbox->FieldHasKeyboard());
    EXPECT_FALSE(sandbox->pauseMenu.paused);
    EXPECT_EQ(store.OpenStation(), nullptr);
    EXPECT_FALSE(warp->placed);
    EXPECT_EQ(warp->name, "");
    EXPECT_TRUE(sandbox->inventory.heldStack.Empty());
    EXPECT_EQ(InInventory("Raw_Iron"), iron + 5);
    Key(sf::Keyboard::Num2);
    EXPECT_EQ(sandbox->inventory.selectedHotbar, 7);
    Key(sf::Keyboard::Escape);
    EXPECT_TRUE(sandbox->pauseMenu.paused);
    Key(sf::Keyboard::Escape);
    ASSERT_FALSE(sandbox->pauseMenu.paused);

    // Still unnamed, a right click shows its naming panel again; named (Valid), then opened again
    // by a right click: its list. Escape and Tab each close it and give a stack in the hand back.
    Click(PixelOf(cell), sf::Mouse::Right);
    Frames(1);
    ASSERT_EQ(store.OpenStation(), warp);
    warp->Name("X2");
    Frames(1);
    ASSERT_EQ(store.OpenStation(), nullptr);
    for (const sf::Keyboard::Key key : {sf::Keyboard::Escape, sf::Keyboard::Tab})
    {
        SCOPED_TRACE(key == sf::Keyboard::Escape ? "Escape" : "Tab");
        Frames(1);
        Click(PixelOf(cell), sf::Mouse::Right);
        Frames(1);
        ASSERT_EQ(store.OpenStation(), warp);
        EXPECT_FALSE(sandbox->inventoryOpen);
        iron = InInventory("Raw_Iron");
        sandbox->inventory.heldStack = ItemStack::Of(testsupport::Items(), "Raw_Iron", 5);
        Key(key);
        EXPECT_EQ(store.OpenStation(), nullptr);
        EXPECT_FALSE(sandbox->pauseMenu.paused) << "the key paused with the list open";
        EXPECT_FALSE(sandbox->inventoryOpen) << "the key at the warp's list opened the inventory";
        EXPECT_TRUE(sandbox->inventory.heldStack.Empty()) << "the stack stays in a hand no panel shows";
        EXPECT_EQ(InInventory("Raw_Iron"), iron + 5);
    }
}

TEST_F(Clicks, AnItemsTooltipIsDrawnOverEveryPanelAndTheHud)
{
    Enter("Tooltips");
    ASSERT_TRUE(sandbox) << capture.Out();
    Frames(2);
    const ItemStack staff = ItemStack::Of(testsupport::Items(), "Magical_Stick_Vanadium", 1);
    sandbox->inventory.hotbarSlots[0] = staff;
    InventoryPanel& panel = sandbox->inventoryPanel;
    const sf::Vector2u window = Torvane::Game::Instance().DisplaySize();

    // How many points of a shown tooltip's box, away from its text and icon, are drawn over.
    const auto coveredPoints = [&](const TooltipBox& tooltip)
    {
        const sf::Image picture = Picture();
        const sf::FloatRect box = tooltip.box.getGlobalBounds();
        sf::FloatRect text = tooltip.text.getGlobalBounds();
        sf::FloatRect icon = tooltip.icon.getGlobalBounds();
        for (sf::FloatRect* r : {&text, &icon})
            *r = sf::FloatRect(r->left - 3, r->top - 3, r->width + 6, r->height + 6);
        int covered = 0;
        for (float y = std::max(box.top, 0.f) + 2; y < std::min(box.top + box.height, 720.f) - 2; y += 3)
            for (float x = std::max(box.left, 0.f) + 2; x < std::min(box.left + box.width, 1280.f) - 2;
                 x += 3)
                if (!text.contains(x, y) && !icon.contains(x, y) &&
                    picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
                        sf::Color(40, 40, 40))
                    ++covered;
        return covered;
    };
    // The pointer on a point for the next frame, as the mouse resting there.
    const auto hover = [&](sf::Vector2f at)
    {
        Torvane::FrameInput::NotePressAt({static_cast<int>(at.x), static_cast<int>(at.y)});
        Frames(1);
    };
    const auto check = [&](const std::string& what)
    {
        SCOPED_TRACE(what);
        // The staff in the hotbar's first slot pointed at.
        const float s = panel.Layout().s;
        hover({static_cast<float>(window.x) - 89 * s, static_cast<float>(window.y) - 65 * s});
        ASSERT_TRUE(panel.tooltip.Visible());
        EXPECT_EQ(coveredPoints(panel.tooltip), 0) << "where it shows";
        // Wherever it lies, it is over what is drawn there: the HUD, the hotbar, the inventory with
        // the player's picture and its buttons, the crafting panel, the open station's panel.
        std::vector<std::pair<const char*, sf::FloatRect>> places = {
            {"the HUD", sandbox->hud.lifebar.getGlobalBounds()},
            {"the hotbar", panel.hotbarSprite.getGlobalBounds()},
            {"the inventory", panel.panelSprite.getGlobalBounds()}};
        if (sandbox->inventoryOpen) places.emplace_back("the crafting panel", sandbox->fabric.Background());
        Interactable* station = sandbox->world.GetInteractables().OpenStation();
        if (station) places.emplace_back("the station's panel", sandbox->stationPanels.Background(*station));
        for (const auto& [where, picture] : places)
        {
            ASSERT_GT(picture.width, 0.f) << where;
            // The box's middle on the picture's, the box kept inside the window.
            const sf::FloatRect box = panel.tooltip.box.getGlobalBounds();
            const float left = std::clamp(picture.left + picture.width / 2 - box.width / 2, 0.f,
                                          static_cast<float>(window.x) - box.width);
            const float top = std::clamp(picture.top + picture.height / 2 - box.height / 2, 0.f,
                                         static_cast<float>(window.y) - box.height);
            const sf::Vector2f by(left - box.left, top - box.top);
            for (sf::Transformable* part : std::initializer_list<sf::Transformable*>{
                     &panel.tooltip.box, &panel.tooltip.text, &panel.tooltip.icon})
                part->move(by);
            EXPECT_EQ(coveredPoints(panel.tooltip), 0) << "over " << where;
        }
        // The altar's own tooltip, of the staff in its slot, is drawn by the same rule.
        if (auto* altar = dynamic_cast<MagiqueModule*>(station))
        {
            altar->slot = staff;
            const sf::FloatRect slot =
                AltarPanel::LayoutFor(sf::Vector2f(window), sandbox->stationPanels.altar.Unit()).slot;
            hover({slot.left + slot.width / 2, slot.top + slot.height / 2});
            ASSERT_TRUE(sandbox->stationPanels.altar.Tooltip().Visible());
            EXPECT_EQ(coveredPoints(sandbox->stationPanels.altar.Tooltip()), 0) << "the altar's slot";
            altar->slot = ItemStack();
        }
    };
    Key(sf::Keyboard::Tab);
    Frames(1);
    check("the inventory");
    // The pause menu covers everything, the tooltip too.
    sf::Event lostFocus;
    lostFocus.type = sf::Event::LostFocus;
    Torvane::Game::Instance().HandleEvent(lostFocus);
    ASSERT_TRUE(sandbox->pauseMenu.paused);
    ASSERT_TRUE(panel.tooltip.Visible());
    EXPECT_GT(coveredPoints(panel.tooltip), 100) << "the tooltip over the pause menu";
    Key(sf::Keyboard::Escape);
    ASSERT_FALSE(sandbox->pauseMenu.paused);
    Key(sf::Keyboard::Tab);
    EachStationOpened(check);
}

TEST_F(Clicks, ThePlayersPictureIsInTheInventoryBesideEveryStationAWarpToo)
{
    Enter("Picture");
    ASSERT_TRUE(sandbox) << capture.Out();
    Frames(2);
    const auto check = [&](const std::string& what)
    {
        SCOPED_TRACE(what);
        ASSERT_TRUE(sandbox->IsInventoryOpen()) << "the inventory is shown beside it";
        // The picture alone, in this frame's pose, then the whole frame: every pixel the picture
        // covers shows it.
        sf::RenderTexture alone;
        ASSERT_TRUE(alone.create(1280, 720));
        alone.clear(sf::Color::Transparent);
        const InventoryLayout layout = sandbox->inventoryPanel.Layout();
        sandbox->player.DrawEquipmentPreview(alone, layout.PreviewAnchor(), layout.PreviewScale());
        alone.display();
        const sf::Image figure = alone.getTexture().copyToImage();
        const sf::Image picture = Picture();
        int pixels = 0, shown = 0;
        for (unsigned y = 0; y < 720; y += 2)
            for (unsigned x = 0; x < 1280; x += 2)
            {
                const sf::Color c = figure.getPixel(x, y);
                if (c.a != 255) continue;
                ++pixels;
                if (picture.getPixel(x, y) == c) ++shown;
            }
        EXPECT_GT(pixels, 50) << "the picture covers nothing";
        EXPECT_EQ(shown, pixels);
    };
    EachStationOpened(check);
}
