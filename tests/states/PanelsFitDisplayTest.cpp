// Every panel fits the window at every interface size, in the usual window and in the smallest the
// settings allow. Each panel is drawn alone with its slots full and the rectangle of the pixels it
// covers is read back: everything a panel draws lies on its own picture, the picture lies inside
// the window, and no two panels that show together meet. The HUD, the pause menu and the skill
// tree keep inside the window as well.
#include "DrawnArea.h"
#include "engine/Game.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/SpellTable.h"
#include "player/PlayerTestKit.h"
#include "player/SkillTree.h"
#include "states/Fabric.h"
#include "states/HUD.h"
#include "states/InventoryPanel.h"
#include "states/PauseMenu.h"
#include "states/SkillTreePanel.h"
#include "states/StationPanelSet.h"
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
using drawn::Box;
using drawn::Describe;
using drawn::Within;

const sf::Vector2i kAway(-1000, -1000);        // a mouse over nothing
constexpr float kSlack = drawn::Canvas::kStep; // the picture is read back at half size

// The usual window and the smallest the settings allow; Small, Normal and Large.
const sf::Vector2u kWindows[] = {{1280, 720},
                                 {Torvane::Settings::MinWindowWidth, Torvane::Settings::MinWindowHeight}};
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

// A drawing and the picture it must lie on.
struct OnPicture
{
    Box box;
    sf::FloatRect picture;
};

void ExpectOnItsPicture(const OnPicture& p, sf::Vector2u window)
{
    ASSERT_FALSE(p.box.Empty()) << p.box.name << " drew nothing";
    EXPECT_TRUE(Within(p.picture, drawn::WindowRect(window)))
        << p.box.name << "'s picture " << Describe(p.picture) << " leaves the window";
    EXPECT_TRUE(p.box.Inside(p.picture, kSlack))
        << Describe(p.box) << " leaves its picture " << Describe(p.picture);
}

class PanelsFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeSpells();
        const ItemRegistry& items = testsupport::Items();
        // Every slot full, the counts shown, the armour worn: the most a panel ever draws.
        for (ItemStack& slot : inventory.inventorySlots)
            slot = ItemStack::Of(items, "Raw_Iron", 64);
        for (ItemStack& slot : inventory.hotbarSlots)
            slot = ItemStack::Of(items, "Raw_Iron", 64);
        inventory.armorSlots[0] = ItemStack::Of(items, "Jade_Gold_Necklace", 1);
        inventory.armorSlots[1] = ItemStack::Of(items, "Iron_Chestplate", 1);
        inventory.armorSlots[2] = ItemStack::Of(items, "Iron_Helmet", 1);
        inventory.lanternSlot = ItemStack::Of(items, "Block_Demon_Lantern", 1);
        inventory.selectedHotbar = 8; // the leftmost cell: its frame reaches furthest
    }

    // The station panels the store opens, each drawn alone at the window's size with its slots full.
    std::vector<OnPicture> Stations(sf::Vector2f display, float panelsLeft)
    {
        const ItemRegistry& items = testsupport::Items();
        EventQueue events;
        InteractableStore store{testsupport::Services(), &events};
        StationPanelSet panels{store.Services().resources, store.Services().sounds, items};
        PanelScreen screen;
        screen.display = display;
        screen.uiScale = Torvane::Settings::Instance().UIScale;
        screen.panelsLeft = panelsLeft; // as the sandbox tells them
        screen.mouse = sf::Vector2f(kAway);
        screen.inventoryOpen = true;
        std::vector<OnPicture> drawnPanels;
        const auto drawOpen = [&](const std::string& name)
        {
            Interactable* station = store.OpenStation();
            if (!station) return;
            // As in play: a frame lays the panel out before it is shown.
            panels.Frame(*station, screen, 0.016f);
            const Box box =
                canvas.Covered(name, [&](sf::RenderTarget& t) { panels.Draw(t, *station, screen); });
            drawnPanels.push_back({box, panels.Background(*station)});
        };
        store.AddChest(1, 1, 36, &inventory);
        store.OpenChest(1, 1);
        for (ItemStack& slot : store.FindAs<Chest>(1, 1)->slots.items)
            slot = ItemStack::Of(items, "Raw_Iron", 64);
        drawOpen("chest");
        store.AddFurnace(2, 1, 5, &inventory);
        store.OpenFurnace(2, 1);
        Furnace& furnace = *store.FindAs<Furnace>(2, 1);
        for (SlotList* list :
             {&furnace.preCombustion, &furnace.combustion, &furnace.postCombustion, &furnace.coal})
            for (ItemStack& slot : list->items)
                slot = ItemStack::Of(items, list == &furnace.coal ? "Coal" : "Raw_Iron", 64);
        drawOpen("furnace");
        store.AddMoldMaker(3, 1, &inventory);
        store.OpenMoldMaker(3, 1);
        store.FindAs<MoldMaker>(3, 1)->startSlot = ItemStack::Of(items, "Ingot_Iron", 64);
        drawOpen("mould maker");
        store.AddMagicAltar(4, 1, &inventory);
        store.OpenMagicAltar(4, 1);
        store.FindAs<MagiqueModule>(4, 1)->slot = ItemStack::Of(items, "Magical_Stick_Sugilite", 1);
        drawOpen("altar");
        store.AddWarp(9, 5);
        store.OpenWarp(9, 5);
        drawOpen("warp naming");
        for (int i = 0; i < 6; ++i)
        {
            store.AddWarp(10 + i, 5);
            Warp& warp = *store.FindAs<Warp>(10 + i, 5);
            warp.cell = {10 + i, 5};
            warp.Name("warp number " + std::to_string(i));
        }
        store.OpenWarp(10, 5);
        store.FindAs<Warp>(10, 5)->Open();
        drawOpen("warp list");
        return drawnPanels;
    }

    testsupport::KeepSettings keepSettings; // the window and interface sizes set for the test
    testsupport::TempWorkDir dir; // with the asset tree
    testsupport::CaptureOutput quiet;
    Inventory inventory{testsupport::Items()};
    drawn::Canvas canvas;
};
} // namespace

TEST_F(PanelsFit, EveryPanelFitsBesideTheOthersAtEveryInterfaceSize)
{
    for (const sf::Vector2u window : kWindows)
    {
        ASSERT_TRUE(canvas.Make(window));
        for (const float scale : kScales)
        {
            SCOPED_TRACE(Case(window, scale));
            UseWindow(window, scale);
            const sf::Vector2f display(static_cast<float>(window.x), static_cast<float>(window.y));

            InventoryPanel panel;
            panel.Init();
            panel.Show(inventory);
            panel.Update(inventory);
            panel.UpdateOpen(inventory, kAway);
            Fabric fabric{testsupport::Items()};
            fabric.Load();
            fabric.Update(0.016f, inventory, kAway, false, false);

            const std::vector<Box> shown = {
                canvas.Covered("hotbar", [&](sf::RenderTarget& t) { panel.DrawHotbar(t, inventory); }),
                canvas.Covered("inventory", [&](sf::RenderTarget& t) { panel.Draw(t, inventory); }),
                canvas.Covered("crafting", [&](sf::RenderTarget& t) { fabric.Draw(t); }),
            };
            const std::vector<OnPicture> stations = Stations(display, panel.PanelLeft());
            ASSERT_EQ(stations.size(), 6u);
            for (const OnPicture& station : stations)
            {
                std::vector<Box> together = shown;
                together.push_back(station.box);
                for (size_t a = 0; a < together.size(); ++a)
                {
                    const Box& box = together[a];
                    ASSERT_FALSE(box.Empty()) << box.name;
                    EXPECT_TRUE(box.Inside(drawn::WindowRect(window), 0.f))
                        << Describe(box) << " leaves the window";
                    for (size_t b = a + 1; b < together.size(); ++b)
                        EXPECT_FALSE(box.Meets(together[b])) << Describe(box) << " meets " << Describe(together[b]);
                }
            }
        }
    }
}

// The armour and lantern cells and the figure wearing the armour are on the inventory's picture, off
// its 36 cells and its buttons; every panel's stacks, counts, buttons and texts are on its picture.
TEST_F(PanelsFit, EveryPartOfAPanelLiesOnItsOwnPicture)
{
    playertest::PlayerWorld world; // the player whose figure stands on the inventory
    world.player.LoadTextures();
    world.player.SetInventory(&inventory);
    for (const sf::Vector2u window : kWindows)
    {
        ASSERT_TRUE(canvas.Make(window));
        for (const float scale : kScales)
        {
            SCOPED_TRACE(Case(window, scale));
            UseWindow(window, scale);
            const sf::Vector2f display(static_cast<float>(window.x), static_cast<float>(window.y));

            InventoryPanel panel;
            panel.Init();
            panel.Show(inventory);
            panel.Update(inventory);
            panel.UpdateOpen(inventory, kAway);
            const InventoryLayout layout = panel.Layout();
            const sf::FloatRect picture = layout.Panel();
            EXPECT_TRUE(Within(panel.panelSprite.getGlobalBounds(), picture))
                << "the picture is where the layout says";
            EXPECT_TRUE(Within(picture, panel.panelSprite.getGlobalBounds()));

            // The figure alone, then the whole panel with it, as the sandbox draws them.
            const Box figure = canvas.Covered(
                "figure", [&](sf::RenderTarget& t)
                { world.player.DrawEquipmentPreview(t, layout.PreviewAnchor(), layout.PreviewScale()); });
            ASSERT_FALSE(figure.Empty());
            ExpectOnItsPicture({canvas.Covered("inventory",
                                               [&](sf::RenderTarget& t)
                                               {
                                                   panel.Draw(t, inventory);
                                                   world.player.DrawEquipmentPreview(
                                                       t, layout.PreviewAnchor(), layout.PreviewScale());
                                               }),
                                picture},
                               window);

            // The armour and lantern cells, the figure, the 36 cells and the buttons: none on another.
            std::vector<std::pair<std::string, sf::FloatRect>> parts;
            for (int k = 0; k < Inventory::kArmorSlots; ++k)
                parts.emplace_back("armour " + std::to_string(k), layout.Cell({SlotRef::Group::Armor, k}));
            parts.emplace_back("lantern", layout.Cell({SlotRef::Group::Lantern, 0}));
            for (int i = 0; i < Inventory::kInventorySlots; ++i)
                parts.emplace_back("cell " + std::to_string(i), layout.Cell({SlotRef::Group::Inventory, i}));
            for (const sf::Sprite* button : {&panel.arrangeButton, &panel.receiveButton, &panel.sendButton})
            {
                sf::Sprite hovered = *button; // the largest it is drawn
                hovered.setScale(1.2f * layout.s, 1.2f * layout.s);
                parts.emplace_back("a button", hovered.getGlobalBounds());
            }
            for (size_t a = 0; a < parts.size(); ++a)
            {
                EXPECT_TRUE(Within(parts[a].second, picture))
                    << parts[a].first << " " << Describe(parts[a].second);
                EXPECT_FALSE(figure.Meets(parts[a].second))
                    << Describe(figure) << " meets " << parts[a].first;
                for (size_t b = a + 1; b < parts.size(); ++b)
                    EXPECT_FALSE(parts[a].second.intersects(parts[b].second))
                        << parts[a].first << " meets " << parts[b].first;
            }

            // The hotbar's stacks lie on its picture; the frame of the selected cell reaches just
            // round it.
            const Box hotbar =
                canvas.Covered("hotbar", [&](sf::RenderTarget& t) { panel.DrawHotbar(t, inventory); });
            const sf::FloatRect bar = panel.hotbarSprite.getGlobalBounds();
            const sf::FloatRect frame = panel.selectSprite.getGlobalBounds();
            const float left = std::min(bar.left, frame.left), top = std::min(bar.top, frame.top);
            ExpectOnItsPicture({hotbar,
                                {left, top, std::max(bar.left + bar.width, frame.left + frame.width) - left,
                                 std::max(bar.top + bar.height, frame.top + frame.height) - top}},
                               window);

            Fabric fabric{testsupport::Items()};
            fabric.Load();
            for (int i = 0; i < CraftingGrid::kSlots; ++i)
            {
                ItemStack held = ItemStack::Of(testsupport::Items(), "Raw_Iron", 64);
                fabric.grid.Click(i, held);
            }
            fabric.Update(0.016f, inventory, kAway, false, false);
            ExpectOnItsPicture({canvas.Covered("crafting", [&](sf::RenderTarget& t) { fabric.Draw(t); }),
                                fabric.Background()},
                               window);

            for (const OnPicture& station : Stations(display, panel.PanelLeft()))
                ExpectOnItsPicture(station, window);
        }
    }
}

// The HUD keeps inside the window and clear of the panels, its numbers on its gauges and its
// flash and danger overlay edge to edge; the pause menu's title and buttons and the skill tree's
// points are inside the window, the skill tree's background behind all of it.
TEST_F(PanelsFit, TheHudThePauseMenuAndTheSkillTreeStayInTheWindow)
{
    Torvane::Game& game = Torvane::Game::Instance(); // the interface unit is read from its window
    playertest::PlayerWorld world;
    Player& player = world.player;
    for (const sf::Vector2u window : kWindows)
    {
        ASSERT_TRUE(canvas.Make(window));
        game.GetWindow().create(sf::VideoMode(window.x, window.y), "fit", sf::Style::None);
        for (const float scale : kScales)
        {
            SCOPED_TRACE(Case(window, scale));
            UseWindow(window, scale);
            const sf::FloatRect whole = drawn::WindowRect(window);

            // The panels the HUD shows with: the hotbar always, the inventory, the crafting panel
            // and the open station while the inventory is open.
            InventoryPanel panel;
            panel.Init();
            panel.Show(inventory);
            panel.Update(inventory);
            panel.UpdateOpen(inventory, kAway);
            Fabric fabric{testsupport::Items()};
            fabric.Load();
            fabric.Update(0.016f, inventory, kAway, false, false);
            std::vector<Box> panels = {
                canvas.Covered("hotbar", [&](sf::RenderTarget& t) { panel.DrawHotbar(t, inventory); }),
                canvas.Covered("inventory", [&](sf::RenderTarget& t) { panel.Draw(t, inventory); }),
                canvas.Covered("crafting", [&](sf::RenderTarget& t) { fabric.Draw(t); }),
            };
            const sf::Vector2f display(static_cast<float>(window.x), static_cast<float>(window.y));
            for (const OnPicture& station : Stations(display, panel.PanelLeft()))
                panels.push_back(station.box);

            HUD hud;
            hud.Load(&player, Torvane::ResourceManager::Instance(), window);
            player.Vitals().SetHealth(player.MaxHealth());
            hud.Update(0.016f, kAway);
            WorldView view;
            view.viewport = window;
            view.uiScale = scale;
            const Box gauges = canvas.Covered("HUD", [&](sf::RenderTarget& t) { hud.Draw(t, view); });
            ASSERT_FALSE(gauges.Empty());
            EXPECT_TRUE(gauges.Inside(whole, 0.f)) << Describe(gauges) << " leaves the window";
            for (const Box& shown : panels)
                EXPECT_FALSE(gauges.Meets(shown)) << Describe(gauges) << " meets " << Describe(shown);
            for (const sf::Text* number : {&hud.manaText, &hud.healthText, &hud.xpText, &hud.levelText})
                EXPECT_TRUE(Within(number->getGlobalBounds(), hud.lifebar.getGlobalBounds()))
                    << std::string(number->getString()) << " " << Describe(number->getGlobalBounds())
                    << " is off " << Describe(hud.lifebar.getGlobalBounds());

            // Dead: the respawn button; hurt, then low on health: the two overlays.
            hud.On(events::PlayerDied{});
            hud.Update(0.016f, kAway);
            const Box dead =
                canvas.Covered("HUD of the dead", [&](sf::RenderTarget& t) { hud.Draw(t, view); });
            EXPECT_TRUE(dead.Inside(whole, 0.f)) << Describe(dead) << " leaves the window";
            hud.On(events::PlayerRespawned{});
            player.Vitals().HazardHit(1.0f, false);
            hud.Update(0.016f, kAway);
            hud.Draw(canvas.target, view);
            EXPECT_TRUE(Within(hud.damageSprite.getGlobalBounds(), whole) &&
                        Within(whole, hud.damageSprite.getGlobalBounds()))
                << "flash " << Describe(hud.damageSprite.getGlobalBounds());
            player.Vitals().TickHurt(1.0f);
            player.Vitals().SetHealth(5.0f);
            hud.Update(0.016f, kAway);
            hud.Draw(canvas.target, view);
            ASSERT_TRUE(hud.DangerShown());
            EXPECT_TRUE(Within(hud.dangerSprite.getGlobalBounds(), whole) &&
                        Within(whole, hud.dangerSprite.getGlobalBounds()))
                << "danger " << Describe(hud.dangerSprite.getGlobalBounds());

            PauseMenu pause;
            pause.Init();
            pause.Layout(window);
            pause.ShowSaveFailed();
            EXPECT_TRUE(Within(whole, pause.overlay.getGlobalBounds()))
                << "the overlay darkens the whole window";
            for (const sf::FloatRect part :
                 {pause.title.text.getGlobalBounds(), pause.saveFailed.text.getGlobalBounds(),
                  pause.resumeButton.background.getGlobalBounds(),
                  pause.resumeButton.label.text.getGlobalBounds(),
                  pause.quitButton.background.getGlobalBounds(),
                  pause.quitButton.label.text.getGlobalBounds()})
                EXPECT_TRUE(Within(part, whole)) << "pause menu part " << Describe(part);

            SkillTree tree;
            tree.Build(player);
            SkillTreePanel skills;
            skills.Load(tree, Torvane::ResourceManager::Instance(), window);
            skills.Update(0.016f, PanelMouse{sf::Vector2f(kAway), false, false});
            skills.Draw(canvas.target);
            EXPECT_TRUE(Within(whole, skills.background.getGlobalBounds()))
                << "the background covers the window";
            EXPECT_TRUE(Within(skills.pointsText.getGlobalBounds(), whole))
                << "points " << Describe(skills.pointsText.getGlobalBounds());
        }
    }
    game.GetWindow().close();
    game.Shutdown();
}
