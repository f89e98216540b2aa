// Every panel of the inventory screen fits the window at every interface size: the hotbar, the
// inventory with its armour slots, the crafting panel and each station panel are drawn alone, the
// rectangle of the pixels each one covers is taken, and no two of them that show together may
// meet or leave the window.
#include "engine/Settings.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "items/SpellTable.h"
#include "states/Fabric.h"
#include "states/InventoryPanel.h"
#include "states/StationPanelSet.h"
#include "stations/Chest.h"
#include "stations/Furnace.h"
#include "stations/InteractableStore.h"
#include "stations/MagiqueModule.h"
#include "stations/MoldMaker.h"
#include "stations/Warp.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Box
{
    std::string name;
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive pixel bounds; right < 0: nothing drawn
    bool Empty() const { return right < 0; }
    bool Meets(const Box& o) const
    {
        return !Empty() && !o.Empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

std::string Describe(const Box& b)
{
    std::ostringstream out;
    out << b.name << " [" << b.left << ".." << b.right << "] x [" << b.top << ".." << b.bottom << "]";
    return out.str();
}

const sf::Vector2i kAway(-1000, -1000); // a mouse over nothing
constexpr int kMargin = 64;              // room drawn round the window, to see what leaves it
constexpr int kStep = 2;                 // window pixels per pixel of the picture read back

class PanelsFit : public ::testing::Test
{
protected:
    void SetUp() override { InitializeSpells(); }

    // A picture of the window with a margin round it, in window coordinates, at half size: the
    // read-back is what takes the time, and two pixels are precision enough.
    void MakeTarget(sf::Vector2u window)
    {
        ASSERT_TRUE(target.create((window.x + 2 * kMargin) / kStep, (window.y + 2 * kMargin) / kStep));
        target.setView(sf::View(sf::FloatRect(-kMargin, -kMargin, static_cast<float>(window.x + 2 * kMargin),
                                              static_cast<float>(window.y + 2 * kMargin))));
    }

    // The pixels `draw` covers, in window coordinates.
    Box Covered(const std::string& name, const std::function<void(sf::RenderTarget&)>& draw)
    {
        target.clear(sf::Color::Transparent);
        draw(target);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        Box box{name, static_cast<int>(image.getSize().x), static_cast<int>(image.getSize().y), -1, -1};
        for (unsigned y = 0; y < image.getSize().y; ++y)
        {
            const sf::Uint8* row = image.getPixelsPtr() + 4 * y * image.getSize().x;
            for (unsigned x = 0; x < image.getSize().x; ++x)
                if (row[4 * x + 3] != 0)
                {
                    box.left = std::min(box.left, static_cast<int>(x));
                    box.top = std::min(box.top, static_cast<int>(y));
                    box.right = std::max(box.right, static_cast<int>(x));
                    box.bottom = std::max(box.bottom, static_cast<int>(y));
                }
        }
        if (box.Empty()) return box;
        box.left = box.left * kStep - kMargin;
        box.right = box.right * kStep + kStep - 1 - kMargin;
        box.top = box.top * kStep - kMargin;
        box.bottom = box.bottom * kStep + kStep - 1 - kMargin;
        return box;
    }

    // The station panels the store opens, each drawn alone at the window's size.
    std::vector<Box> Stations(sf::Vector2f display, float panelsLeft)
    {
        EventQueue events;
        InteractableStore store{testsupport::Services(), &events};
        StationPanelSet panels{store.Services().resources, store.Services().sounds, testsupport::Items()};
        PanelScreen screen;
        screen.display = display;
        screen.panelsLeft = panelsLeft; // as the sandbox tells them
        screen.mouse = sf::Vector2f(kAway);
        screen.inventoryOpen = true;
        std::vector<Box> boxes;
        const auto drawOpen = [&](const std::string& name)
        {
            Interactable* station = store.OpenStation();
            if (!station) return;
            // As in play: a frame lays the panel out before it is shown.
            panels.Frame(*station, screen, 0.016f);
            panels.Draw(target, *station, screen);
            panels.Frame(*station, screen, 0.016f);
            boxes.push_back(Covered(name, [&](sf::RenderTarget& t) { panels.Draw(t, *station, screen); }));
        };
        store.AddChest(1, 1, 36, &inventory);
        store.OpenChest(1, 1);
        drawOpen("chest");
        store.AddFurnace(2, 1, 5, &inventory);
        store.OpenFurnace(2, 1);
        drawOpen("furnace");
        store.AddMoldMaker(3, 1, &inventory);
        store.OpenMoldMaker(3, 1);
        drawOpen("mould maker");
        store.AddMagicAltar(4, 1, &inventory);
        store.OpenMagicAltar(4, 1);
        drawOpen("altar");
        for (int i = 0; i < 3; ++i)
        {
            store.AddWarp(10 + i, 5);
            Warp& warp = *store.FindAs<Warp>(10 + i, 5);
            warp.cell = {10 + i, 5};
            warp.Name("warp " + std::to_string(i));
        }
        store.OpenWarp(10, 5);
        store.FindAs<Warp>(10, 5)->Open();
        drawOpen("warps");
        return boxes;
    }

    testsupport::TempWorkDir dir; // with the asset tree
    testsupport::CaptureOutput quiet;
    Inventory inventory{testsupport::Items()};
    sf::RenderTexture target;
};
} // namespace

TEST_F(PanelsFit, EveryPanelFitsBesideTheOthersAtEveryInterfaceSize)
{
    // The usual window, and a small one that runs out of width first. The layout is in proportion
    // to the window, so what fits these fits any window of their shapes.
    const sf::Vector2u windows[] = {{1280, 720}, {800, 600}};
    const float scales[] = {0.75f, 1.0f, 1.25f};
    inventory.hotbarSlots[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 12);
    inventory.inventorySlots[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 12);
    inventory.inventorySlots[35] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 12);
    inventory.armorSlots[0] = ItemStack::Of(testsupport::Items(), "Raw_Iron", 1);
    for (const sf::Vector2u window : windows)
    {
        MakeTarget(window);
        for (const float scale : scales)
        {
            SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y) + " at " + std::to_string(scale));
            Torvane::Settings& settings = Torvane::Settings::Instance();
            settings.WindowWidth = window.x;
            settings.WindowHeight = window.y;
            settings.Fullscreen = false;
            settings.UIScale = scale;
            const sf::Vector2f display(static_cast<float>(window.x), static_cast<float>(window.y));

            InventoryPanel panel;
            panel.Init();
            panel.Show(inventory);
            panel.Update(inventory);
            panel.UpdateOpen(inventory, kAway);
            panel.UpdateOpen(inventory, kAway); // the first frame places it from the last one's size
            Fabric fabric{testsupport::Items()};
            fabric.Load();
            fabric.Update(0.016f, inventory, kAway, false, false);

            std::vector<Box> shown = {
                Covered("hotbar", [&](sf::RenderTarget& t) { panel.DrawHotbar(t, inventory); }),
                Covered("inventory", [&](sf::RenderTarget& t) { panel.Draw(t, inventory); }),
                Covered("crafting", [&](sf::RenderTarget& t) { fabric.Draw(t); }),
            };
            // The armour slots lie on the inventory's picture, clear of its 36 cells.
            const InventoryLayout layout = panel.Layout();
            const Box& inventoryBox = shown[1];
            for (int k = 0; k < Inventory::kArmorSlots; ++k)
            {
                const sf::FloatRect cell = layout.Cell({SlotRef::Group::Armor, k});
                EXPECT_GE(cell.left, inventoryBox.left) << "armour " << k;
                EXPECT_GE(cell.top, inventoryBox.top) << "armour " << k;
                EXPECT_LE(cell.left + cell.width, inventoryBox.right + 1) << "armour " << k;
                EXPECT_LE(cell.top + cell.height, inventoryBox.bottom + 1) << "armour " << k;
                for (int i = 0; i < Inventory::kInventorySlots; ++i)
                    EXPECT_FALSE(cell.intersects(layout.Cell({SlotRef::Group::Inventory, i})))
                        << "armour " << k << " on inventory cell " << i;
            }
            const std::vector<Box> stations = Stations(display, panel.PanelLeft());
            ASSERT_EQ(stations.size(), 5u);
            for (const Box& station : stations)
            {
                std::vector<Box> together = shown;
                together.push_back(station);
                for (size_t a = 0; a < together.size(); ++a)
                {
                    const Box& box = together[a];
                    ASSERT_FALSE(box.Empty()) << box.name;
                    EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right < static_cast<int>(window.x) &&
                                box.bottom < static_cast<int>(window.y))
                        << Describe(box) << " leaves the window";
                    for (size_t b = a + 1; b < together.size(); ++b)
                        EXPECT_FALSE(box.Meets(together[b])) << Describe(box) << " meets " << Describe(together[b]);
                }
            }
        }
    }
}
