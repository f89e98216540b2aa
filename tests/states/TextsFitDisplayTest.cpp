// Every text the player must read in play is drawn at a character size of at least ten pixels and
// lies on its own box (a count on its square, a label on its row, button or picture, a tooltip's
// text in its box), at every interface size, in the smallest window the settings allow, the usual
// ones and the large and odd-shaped screens a fullscreen game is shown on.
#include "DrawnArea.h"
#include "TextFit.h"
#include "engine/DrawnTexts.h"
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

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using drawn::Describe;
using drawn::Within;

const sf::Vector2i kAway(-1000, -1000); // a mouse over nothing

using fit::Case;
using fit::DrawnSize;
using fit::ExpectReadableOn;
using fit::kScales;
using fit::kWindows;
using fit::UseWindow;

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

    testsupport::KeepSettings keepSettings; // the window and interface sizes set for the test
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
            {
                Torvane::DrawnTexts drawn;
                panel.DrawHotbar(canvas, inventory);
                panel.Draw(canvas, inventory);
                fit::ExpectEveryTextReadable("inventory", drawn, window);
            }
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
            {
                Torvane::DrawnTexts drawn;
                fabric.Draw(canvas);
                fit::ExpectEveryTextReadable("crafting panel", drawn, window);
            }
            ExpectAll("crafting panel", fabric.shownTexts);

            // The tooltip with the most lines, at the window's width and the panels' unit.
            const sf::Font& font = Torvane::ResourceManager::Instance().GetFont("Fonts/ReadexPro-Bold.ttf");
            for (const char* name : {"Acorn", "Magical_Stick_Sugilite", "Iron_Chestplate"})
            {
                TooltipBox tooltip;
                tooltip.Show(Torvane::ResourceManager::Instance(), Stack(name, 1), &font, layout.display, s);
                ASSERT_TRUE(tooltip.Visible());
                ExpectReadableOn(std::string("tooltip of ") + name, tooltip.text,
                                 tooltip.box.getGlobalBounds());
                EXPECT_TRUE(Within(tooltip.box.getGlobalBounds(), drawn::WindowRect(window)))
                    << name << "'s tooltip " << Describe(tooltip.box.getGlobalBounds());
            }
        }
}

// The crafting panel's search field, showing its placeholder in either language or a search longer
// than its line: the text and its shadow lie on the search line of the panel's picture (on the
// line's own pixels, none of the panel around it), and a click on the line gives the field the
// keys where a click on a page button does not.
TEST_F(TextsFit, TheCraftingSearchLiesOnItsLine)
{
    const sf::Image picture =
        Torvane::ResourceManager::Instance().GetTexture("UI/Fabric/UI_Fabric_Base.png").copyToImage();
    // The panel's own fill, inside its frame at its left edge, away from everything drawn on it.
    const sf::Color panelFill = picture.getPixel(6, picture.getSize().y / 2);
    const std::string longSearch(40, 'W');
    for (const sf::Vector2u window : kWindows)
        for (const float scale : kScales)
            for (const unsigned language : {0u, 1u})
                for (const bool typed : {false, true})
                {
                    SCOPED_TRACE(Case(window, scale) + (language ? " in French" : " in English") +
                                 (typed ? ", a long search" : ", the placeholder"));
                    UseWindow(window, scale);
                    Torvane::Localization::Instance().Load(language);
                    Fabric fabric{testsupport::Items()};
                    fabric.Load();
                    fabric.Update(0.016f, inventory, kAway, false, false);
                    const FabricLayout layout = fabric.Layout();
                    const sf::FloatRect line = layout.SearchLine();
                    const auto press = [&](sf::Vector2f at)
                    {
                        fabric.Update(0.016f, inventory, sf::Vector2i(at), false, false);
                        fabric.OnMouseButtonPressed(
                            {sf::Mouse::Left, static_cast<int>(at.x), static_cast<int>(at.y)}, inventory,
                            false);
                    };
                    press(layout.PageLeftCentre());
                    EXPECT_FALSE(fabric.SearchActive()) << "a page button took the keys";
                    press({line.left + line.width / 2.0f, line.top + line.height / 2.0f});
                    ASSERT_TRUE(fabric.SearchActive());
                    if (typed)
                        for (const char c : longSearch)
                            fabric.OnTextEntered(static_cast<unsigned char>(c));
                    else
                        fabric.EndSearch();
                    fabric.Update(0.016f, inventory, kAway, false, false);
                    fabric.Draw(canvas);
                    const sf::String expected =
                        typed ? sf::String(longSearch) : Torvane::Localization::Get("fabric.search");
                    const panels::PanelText* search = nullptr;
                    for (const panels::PanelText& shown : fabric.shownTexts)
                    {
                        const sf::String string = shown.text.getString();
                        if (!string.isEmpty() && expected.find(string) != sf::String::InvalidPos)
                            search = &shown;
                    }
                    ASSERT_NE(search, nullptr) << "no search text drawn";
                    sf::FloatRect covered = search->text.getGlobalBounds();
                    const float shadow = static_cast<float>(search->text.getCharacterSize()) / 10.0f;
                    covered.width += shadow;
                    covered.height += shadow;
                    ExpectReadableOn("search", search->text, line);
                    EXPECT_TRUE(Within(covered, line)) << "with its shadow " << Describe(covered);
                    if (typed)
                    {
                        EXPECT_GE(search->text.getString().getSize(), 5u) << "the end of the search is shown";
                    }

                    // Every pixel of the picture under the text is the line's.
                    const sf::FloatRect base = fabric.Background();
                    const auto pictureX = [&](float x)
                    { return static_cast<int>((x - base.left) / base.width * picture.getSize().x); };
                    const auto pictureY = [&](float y)
                    { return static_cast<int>((y - base.top) / base.height * picture.getSize().y); };
                    // (a hair inside: each edge lies on the border between two pixels)
                    const int left = pictureX(covered.left + 0.01f);
                    const int right = pictureX(covered.left + covered.width - 0.01f);
                    const int top = pictureY(covered.top + 0.01f);
                    const int bottom = pictureY(covered.top + covered.height - 0.01f);
                    ASSERT_GE(left, 0);
                    ASSERT_GE(top, 0);
                    ASSERT_LT(right, static_cast<int>(picture.getSize().x));
                    ASSERT_LT(bottom, static_cast<int>(picture.getSize().y));
                    const sf::Color lineColour = picture.getPixel(left, top);
                    EXPECT_NE(lineColour, panelFill);
                    int off = 0;
                    for (int y = top; y <= bottom; ++y)
                        for (int x = left; x <= right; ++x)
                            if (picture.getPixel(x, y) != lineColour) ++off;
                    EXPECT_EQ(off, 0) << "pixels of the picture under the text that are not the line's, in ["
                                      << left << ".." << right << "] x [" << top << ".." << bottom << "]";
                }
    Torvane::Localization::Instance().Load(0);
}

// Every station's counts, labels, names, costs and descriptions, and the warp list's heading on
// the plate it is read on.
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
                screen.mouse = sf::Vector2f(kAway);
                panels.Frame(*station, screen, 0.016f);
                {
                    Torvane::DrawnTexts drawn;
                    panels.Draw(canvas, *station, screen);
                    fit::ExpectEveryTextReadable(name, drawn, window);
                }
                ExpectAll(name, panels.Texts(*station));
                // The pointer over every point of the panel, a step smaller than a slot apart: the
                // tooltip of each slot holding a stack, in the window, its text in its box.
                if (!panels.Tooltip(*station)) return;
                const sf::FloatRect picture = panels.Background(*station);
                const float step = panels::Scale(screen.display, scale, 30.f);
                int shown = 0;
                for (float y = picture.top + step / 2; y < picture.top + picture.height; y += step)
                    for (float x = picture.left + step / 2; x < picture.left + picture.width; x += step)
                    {
                        screen.mouse = {x, y};
                        panels.Frame(*station, screen, 0.f);
                        const TooltipBox* tooltip = panels.Tooltip(*station);
                        if (!tooltip || !tooltip->Visible()) continue;
                        ++shown;
                        const sf::FloatRect box = tooltip->box.getGlobalBounds();
                        ASSERT_TRUE(Within(box, drawn::WindowRect(window)))
                            << name << "'s tooltip at " << x << "," << y << ": " << Describe(box);
                        ExpectReadableOn(name + "'s tooltip", tooltip->text, box);
                        ASSERT_TRUE(Within(tooltip->icon.getGlobalBounds(), box))
                            << name << "'s tooltip's icon";
                    }
                EXPECT_GT(shown, 0) << name << " showed no tooltip";
                screen.mouse = sf::Vector2f(kAway);
                panels.Frame(*station, screen, 0.f);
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
            // The heading ("Warp name") lies on the plate at the top of the list, not only on the
            // panel's picture: the plate is what the player reads it on.
            const sf::String heading = Torvane::Localization::Get("warp.name.default");
            const std::vector<panels::PanelText>& texts = panels.Texts(*store.OpenStation());
            const auto shown =
                std::find_if(texts.begin(), texts.end(),
                             [&](const panels::PanelText& text) { return text.text.getString() == heading; });
            ASSERT_NE(shown, texts.end()) << "the warp list drew no heading";
            ExpectReadableOn("warp list's heading", shown->text, panels.warp.TitlePlate());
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
            {
                Torvane::DrawnTexts drawn;
                hud.Draw(canvas, view);
                fit::ExpectEveryTextReadable("HUD", drawn, window);
                fit::ExpectDrawn("HUD", drawn,
                                 {hud.manaText.getString(), hud.healthText.getString(), hud.xpText.getString(),
                                  hud.levelText.getString(), "Tab", "R"});
            }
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
            {
                Torvane::DrawnTexts drawn;
                hud.Draw(canvas, view);
                fit::ExpectEveryTextReadable("HUD of the dead", drawn, window);
                fit::ExpectDrawn("HUD of the dead", drawn, {hud.respawnButton.label.text.getString()});
            }

            PauseMenu pause;
            pause.Init();
            pause.Layout(window);
            pause.ShowSaveFailed();
            ExpectReadableOn("pause title", pause.title, whole);
            ExpectReadableOn("save failed", pause.saveFailed, whole);
            for (const Torvane::ImageButton* button : {&pause.resumeButton, &pause.quitButton})
                ExpectReadableOn("pause button", button->label, button->background.getGlobalBounds());
            Torvane::DrawnTexts drawn;
            pause.Draw(canvas);
            fit::ExpectEveryTextReadable("pause menu", drawn, window);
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
                fit::ExpectReadable(name, skills.nameTexts[i]);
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
            {
                // The tree pans: a name may lie out of the window.
                Torvane::DrawnTexts drawn;
                skills.Draw(canvas);
                fit::Rules panning;
                panning.inWindow = false;
                fit::ExpectEveryTextReadable("skill tree", drawn, window, panning);
                // Each name and the points were among them.
                std::vector<sf::String> shown{skills.pointsText.getString()};
                for (const sf::Text& name : skills.nameTexts)
                    shown.push_back(name.getString());
                fit::ExpectDrawn("skill tree", drawn, shown);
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

// Where a line between two skills runs through a name ("Art of the Sword", "Streching Arms"), the
// name is seen and not the line: none of the line's pixels shows within the name's letters' bounds
// (but where a node is drawn over them), in the smallest window and the usual one.
TEST_F(TextsFit, TheSkillTreesLinesRunUnderItsNames)
{
    Torvane::Game& game = Torvane::Game::Instance();
    playertest::PlayerWorld world;
    int crossings = 0;
    for (const sf::Vector2u window : {sf::Vector2u(800, 600), sf::Vector2u(1280, 720)})
    {
        game.GetWindow().create(sf::VideoMode(window.x, window.y), "fit", sf::Style::None);
        sf::RenderTexture picture;
        ASSERT_TRUE(picture.create(window.x, window.y));
        for (const float scale : kScales)
        {
            SCOPED_TRACE(Case(window, scale));
            UseWindow(window, scale);
            SkillTree tree;
            tree.Build(world.player);
            SkillTreePanel skills;
            skills.Load(tree, Torvane::ResourceManager::Instance(), window);
            skills.Update(0.016f, PanelMouse{sf::Vector2f(kAway), false, false});
            skills.Update(0.016f, PanelMouse{sf::Vector2f(kAway), false, false});
            // The names green, so that no white pixel within them is theirs.
            for (sf::Text& name : skills.nameTexts)
                name.setFillColor(sf::Color::Green);
            picture.clear();
            skills.Draw(picture);
            picture.display();
            const sf::Image image = picture.getTexture().copyToImage();
            const auto onNode = [&](sf::Vector2f p)
            {
                return std::any_of(skills.frames.begin(), skills.frames.end(),
                                   [&](const sf::Sprite& f) { return f.getGlobalBounds().contains(p); });
            };
            for (int i = 0; i < SkillTree::kNodeCount; ++i)
            {
                const int parent = SkillTree::Table()[i].parent;
                if (parent < 0) continue;
                const sf::Vector2f from = skills.icons[parent].getPosition(),
                                   to = skills.icons[i].getPosition();
                const sf::Vector2f d = to - from;
                const float length = std::hypot(d.x, d.y);
                for (float t = 0; t <= length; t += 1.f)
                {
                    const sf::Vector2f p = from + d * (t / length);
                    if (p.x < 0 || p.y < 0 || p.x >= window.x || p.y >= window.y || onNode(p)) continue;
                    for (int k = 0; k < SkillTree::kNodeCount; ++k)
                    {
                        if (!skills.nameTexts[k].getGlobalBounds().contains(p)) continue;
                        ++crossings;
                        const sf::Color c =
                            image.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
                        EXPECT_FALSE(c.r > 150 && c.g > 150 && c.b > 150)
                            << "the line to " << SkillTree::Table()[i].name << " shows through "
                            << SkillTree::Table()[k].name << " at " << p.x << "," << p.y;
                    }
                }
            }
        }
    }
    EXPECT_GT(crossings, 0) << "no line runs through a name: nothing was looked at";
    game.GetWindow().close();
    game.Shutdown();
}
