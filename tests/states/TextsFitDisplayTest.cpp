// Every text the player must read in play is drawn at a character size of at least ten pixels and
// lies on its own box (a count on its square, a label on its row, button or picture, a tooltip's
// text in its box), at every interface size, in the smallest window the settings allow, the usual
// ones and the large and odd-shaped screens a fullscreen game is shown on.
#include "DrawnArea.h"
#include "engine/Game.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/UIScale.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/SpellTable.h"
#include "player/PlayerTestKit.h"
#include "player/SkillTree.h"
#include "states/Fabric.h"
#include "states/HUD.h"
#include "states/InventoryPanel.h"
#include "states/PanelDrawing.h"
#include "states/PauseMenu.h"
#include "states/SkillTreePanel.h"
#include "states/StationPanelSet.h"
#include "states/TooltipBox.h"
#include "stations/Chest.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"
#include "world/WorldView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using drawn::Describe;
using drawn::Within;

const sf::Vector2i kAway(-1000, -1000); // a mouse over nothing

// The smallest window, the usual ones, a tall and a wide one, and large fullscreen desktops.
const sf::Vector2u kWindows[] = {{800, 600},  {1280, 720},  {1366, 768}, {1920, 1080},
                                 {800, 1280}, {2560, 1080}, {3840, 2160}};
const float kScales[] = {0.75f, 1.0f, 1.25f};

std::string Case(sf::Vector2u window, float scale)
{
    return std::to_string(window.x) + "x" + std::to_string(window.y) + " at interface size " +
           std::to_string(scale);
}

void UseWindow(sf::Vector2u window, float scale)
{
    Torvane::Settings& settings = Torvane::Settings::Instance();
    settings.WindowWidth = window.x;
    settings.WindowHeight = window.y;
    settings.Fullscreen = false;
    settings.UIScale = scale;
}

// The size a text is drawn at: its character size, times the scale it is drawn with.
float DrawnSize(const sf::Text& text)
{
    return static_cast<float>(text.getCharacterSize()) * std::min(text.getScale().x, text.getScale().y);
}

// A text the player reads: at least the readable size, and on its box.
void ExpectReadableOn(const std::string& what, const sf::Text& text, const sf::FloatRect& box)
{
    const std::string shown = text.getString().toAnsiString();
    EXPECT_GE(DrawnSize(text), static_cast<float>(Torvane::kMinTextSize)) << what << " \"" << shown << "\"";
    EXPECT_TRUE(Within(text.getGlobalBounds(), box))
        << what << " \"" << shown << "\" " << Describe(text.getGlobalBounds()) << " off " << Describe(box);
}

// A text drawn with its shadow (a UIText): the shadow, size / 10 right and down, is on the box too.
void ExpectReadableOn(const std::string& what, const Torvane::UIText& text, const sf::FloatRect& box)
{
    ExpectReadableOn(what, text.text, box);
    sf::FloatRect shadow = text.text.getGlobalBounds();
    shadow.left += text.size / 10.0f;
    shadow.top += text.size / 10.0f;
    EXPECT_TRUE(Within(shadow, box)) << what << "'s shadow " << Describe(shadow) << " off " << Describe(box);
}

void ExpectAll(const std::string& what, const std::vector<panels::PanelText>& texts)
{
    EXPECT_FALSE(texts.empty()) << what << " drew no text";
    for (const panels::PanelText& shown : texts)
        ExpectReadableOn(what, shown.text, shown.box);
}

class TextsFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeSpells();
        Torvane::Localization::Instance().Load(0);
        // The widest counts there are, in every slot.
        for (ItemStack& slot : inventory.inventorySlots)
            slot = Stack("Raw_Iron", 999);
        for (ItemStack& slot : inventory.hotbarSlots)
            slot = Stack("Raw_Iron", 999);
        inventory.armorSlots[1] = Stack("Iron_Chestplate", 1);
        inventory.lanternSlot = Stack("Block_Demon_Lantern", 1);
        ASSERT_TRUE(canvas.create(16, 16)); // where texts are placed does not depend on the target
    }

    static ItemStack Stack(const char* name, int count)
    {
        return ItemStack::Of(testsupport::Items(), name, count);
    }

    testsupport::TempWorkDir dir; // with the asset tree
    testsupport::CaptureOutput quiet;
    Inventory inventory{testsupport::Items()};
    sf::RenderTexture canvas;
};
} // namespace

// The counts on the inventory's, the hotbar's and the crafting grid's squares, the crafting panel's
// search field and the banner of the recipe picked, and the item tooltip in its box.
TEST_F(TextsFit, TheInventoryAndTheCraftingPanel)
{
    for (const sf::Vector2u window : kWindows)
        for (const float scale : kScales)
        {
            SCOPED_TRACE(Case(window, scale));
            UseWindow(window, scale);
            InventoryPanel panel;
            panel.Init();
            panel.Show(inventory);
            panel.Update(inventory);
            panel.UpdateOpen(inventory, kAway);
            panel.DrawHotbar(canvas, inventory);
            panel.Draw(canvas, inventory);
            const InventoryLayout layout = panel.Layout();
            const float s = layout.s;
            for (int i = 0; i < Inventory::kInventorySlots; ++i)
                ExpectReadableOn("count " + std::to_string(i), panel.inventoryTexts[i],
                                 layout.Cell({SlotRef::Group::Inventory, i}));
            for (int i = 0; i < Inventory::kHotbarSlots; ++i)
                ExpectReadableOn("hotbar count " + std::to_string(i), panel.hotbarTexts[i],
                                 {layout.display.x - 129 * s - 100 * s * static_cast<float>(i),
                                  layout.display.y - 105 * s, 80 * s, 80 * s});

            Fabric fabric{testsupport::Items()};
            fabric.Load();
            for (int i = 0; i < CraftingGrid::kSlots; ++i)
            {
                ItemStack held = Stack("Raw_Iron", 999);
                fabric.grid.Click(i, held);
            }
            fabric.Update(0.016f, inventory, kAway, false, false);
            // A recipe picked in the list: its ingredients in the banner at the top.
            const sf::Vector2f cell = fabric.Layout().ListCentre(0);
            fabric.OnMouseButtonPressed({sf::Mouse::Left, static_cast<int>(cell.x), static_cast<int>(cell.y)},
                                        inventory, false);
            ASSERT_FALSE(fabric.selected.empty());
            fabric.Update(0.016f, inventory, kAway, false, false);
            fabric.Draw(canvas);
            ExpectAll("crafting panel", fabric.shownTexts);

            // The tooltip with the most lines, at the window's width and the panels' unit.
            const sf::Font& font = Torvane::ResourceManager::Instance().GetFont("Fonts/ReadexPro-Bold.ttf");
            for (const char* name : {"Acorn", "Magical_Stick_Sugilite", "Iron_Chestplate"})
            {
                TooltipBox tooltip;
                tooltip.Show(Torvane::ResourceManager::Instance(), Stack(name, 1), &font, layout.display.x,
                             s);
                ASSERT_TRUE(tooltip.Visible());
                ExpectReadableOn(std::string("tooltip of ") + name, tooltip.text,
                                 tooltip.box.getGlobalBounds());
                EXPECT_TRUE(Within(tooltip.box.getGlobalBounds(), drawn::WindowRect(window)))
                    << name << "'s tooltip " << Describe(tooltip.box.getGlobalBounds());
            }
        }
}

// Every station's counts, labels, names, costs and descriptions.
TEST_F(TextsFit, TheStationPanels)
{
    const ItemRegistry& items = testsupport::Items();
    for (const sf::Vector2u window : kWindows)
        for (const float scale : kScales)
        {
            SCOPED_TRACE(Case(window, scale));
            UseWindow(window, scale);
            InventoryPanel inventoryPanel;
            inventoryPanel.Init();
            inventoryPanel.Show(inventory);
            inventoryPanel.UpdateOpen(inventory, kAway);

            EventQueue events;
            InteractableStore store{testsupport::Services(), &events};
            StationPanelSet panels{store.Services().resources, store.Services().sounds, items};
            PanelScreen screen;
            screen.display = sf::Vector2f(static_cast<float>(window.x), static_cast<float>(window.y));
            screen.uiScale = scale;
            screen.panelsLeft = inventoryPanel.PanelLeft();
            screen.mouse = sf::Vector2f(kAway);
            screen.inventoryOpen = true;
            const auto check = [&](const std::string& name)
            {
                Interactable* station = store.OpenStation();
                ASSERT_NE(station, nullptr) << name;
                panels.Frame(*station, screen, 0.016f);
                panels.Draw(canvas, *station, screen);
                ExpectAll(name, panels.Texts(*station));
            };
            store.AddChest(1, 1, 36, &inventory);
            store.OpenChest(1, 1);
            for (ItemStack& slot : store.FindAs<Chest>(1, 1)->slots.items)
                slot = Stack("Raw_Iron", 999);
            check("chest");
            store.AddFurnace(2, 1, 5, &inventory);
            store.OpenFurnace(2, 1);
            Furnace& furnace = *store.FindAs<Furnace>(2, 1);
            for (SlotList* list :
                 {&furnace.preCombustion, &furnace.combustion, &furnace.postCombustion, &furnace.coal})
                for (ItemStack& slot : list->items)
                    slot = Stack(list == &furnace.coal ? "Raw_Coal" : "Raw_Iron", 999);
            check("furnace");
            store.AddMoldMaker(3, 1, &inventory);
            store.OpenMoldMaker(3, 1);
            // Too little material for some pieces: their costs show in red, every one of them.
            store.FindAs<MoldMaker>(3, 1)->startSlot = Stack("Ingot_Iron", 2);
            check("mould maker");
            store.AddMagicAltar(4, 1, &inventory);
            store.OpenMagicAltar(4, 1);
            store.FindAs<MagiqueModule>(4, 1)->slot = Stack("Magical_Stick_Sugilite", 1);
            check("altar");
            store.AddWarp(9, 5);
            store.OpenWarp(9, 5);
            check("warp naming");
            for (int i = 0; i < 6; ++i)
            {
                store.AddWarp(10 + i, 5);
                Warp& warp = *store.FindAs<Warp>(10 + i, 5);
                warp.cell = {10 + i, 5};
                warp.Name(std::string(Warp::kRenameLength, 'W'));
            }
            store.OpenWarp(10, 5);
            store.FindAs<Warp>(10, 5)->Open();
            check("warp list");
        }
}

// The HUD's numbers on their gauges and its keys under their icons; the respawn button's label;
// the pause menu's title, notice and buttons' labels on their pictures.
TEST_F(TextsFit, TheHudAndThePauseMenu)
{
    Torvane::Game& game = Torvane::Game::Instance(); // the interface unit is read from its window
    playertest::PlayerWorld world;
    Player& player = world.player;
    for (const sf::Vector2u window : kWindows)
    {
        game.GetWindow().create(sf::VideoMode(window.x, window.y), "fit", sf::Style::None);
        ASSERT_EQ(game.GetWindow().getSize(), window);
        for (const float scale : kScales)
        {
            SCOPED_TRACE(Case(window, scale));
            UseWindow(window, scale);
            const sf::FloatRect whole = drawn::WindowRect(window);
            HUD hud;
            hud.Load(&player, Torvane::ResourceManager::Instance(), window);
            player.Vitals().SetHealth(player.MaxHealth());
            hud.Update(0.016f, kAway);
            WorldView view;
            view.viewport = window;
            view.uiScale = scale;
            hud.Draw(canvas, view);
            for (const sf::Text* number : {&hud.manaText, &hud.healthText, &hud.xpText, &hud.levelText})
                ExpectReadableOn("gauge number", *number, hud.lifebar.getGlobalBounds());
            for (const auto& [key, icon] : {std::pair{&hud.inventoryKeyText, &hud.inventoryIcon},
                                            std::pair{&hud.skillTreeKeyText, &hud.skillTreeIcon}})
            {
                ExpectReadableOn("key", *key, whole);
                EXPECT_FALSE(key->getGlobalBounds().intersects(icon->getGlobalBounds()))
                    << "the key is on its icon";
            }
            hud.On(events::PlayerDied{});
            hud.Update(0.016f, kAway);
            ExpectReadableOn("respawn", hud.respawnButton.label, whole);

            PauseMenu pause;
            pause.Init();
            pause.Layout(window);
            pause.ShowSaveFailed();
            ExpectReadableOn("pause title", pause.title, whole);
            ExpectReadableOn("save failed", pause.saveFailed, whole);
            for (const Torvane::ImageButton* button : {&pause.resumeButton, &pause.quitButton})
                ExpectReadableOn("pause button", button->label, button->background.getGlobalBounds());
        }
    }
    game.GetWindow().close();
    game.Shutdown();
}

// The skill tree's points, the names under its nodes (none on another name or on another node)
// and the hover text of every skill in its box, inside the window.
TEST_F(TextsFit, TheSkillTree)
{
    Torvane::Game& game = Torvane::Game::Instance();
    playertest::PlayerWorld world;
    for (const sf::Vector2u window : kWindows)
    {
        game.GetWindow().create(sf::VideoMode(window.x, window.y), "fit", sf::Style::None);
        ASSERT_EQ(game.GetWindow().getSize(), window);
        for (const float scale : kScales)
        {
            SCOPED_TRACE(Case(window, scale));
            UseWindow(window, scale);
            const sf::FloatRect whole = drawn::WindowRect(window);
            SkillTree tree;
            tree.Build(world.player);
            SkillTreePanel skills;
            skills.Load(tree, Torvane::ResourceManager::Instance(), window);
            skills.Update(0.016f, PanelMouse{sf::Vector2f(kAway), false, false});
            skills.Update(0.016f, PanelMouse{sf::Vector2f(kAway), false, false}); // the frames are in
            ExpectReadableOn("points", skills.pointsText, whole);
            for (int i = 0; i < SkillTree::kNodeCount; ++i)
            {
                const std::string name = SkillTree::Table()[i].name;
                const sf::FloatRect at = skills.nameTexts[i].getGlobalBounds();
                EXPECT_GE(DrawnSize(skills.nameTexts[i]), static_cast<float>(Torvane::kMinTextSize)) << name;
                for (int j = 0; j < SkillTree::kNodeCount; ++j)
                {
                    if (j == i) continue;
                    EXPECT_FALSE(at.intersects(skills.nameTexts[j].getGlobalBounds()))
                        << name << " " << Describe(at) << " meets " << SkillTree::Table()[j].name << " "
                        << Describe(skills.nameTexts[j].getGlobalBounds());
                    EXPECT_FALSE(at.intersects(skills.frames[j].getGlobalBounds()))
                        << name << " " << Describe(at) << " is on the node of " << SkillTree::Table()[j].name;
                }
            }
            // Each skill hovered: its description in the box, the box in the window.
            for (int i = 1; i < SkillTree::kNodeCount; ++i)
            {
                SCOPED_TRACE(SkillTree::Table()[i].name);
                const sf::Vector2f at = skills.icons[i].getPosition();
                // The pointer on the node, brought into the window when the node lies outside it.
                skills.Update(0.016f, PanelMouse{at, false, false});
                if (!skills.tooltipVisible) continue; // panned off the window: nothing to hover
                ExpectReadableOn("hover text", skills.tooltipText, skills.tooltipBox.getGlobalBounds());
                EXPECT_TRUE(Within(skills.tooltipBox.getGlobalBounds(), whole))
                    << "box " << Describe(skills.tooltipBox.getGlobalBounds());
            }
        }
    }
    game.GetWindow().close();
    game.Shutdown();
}
