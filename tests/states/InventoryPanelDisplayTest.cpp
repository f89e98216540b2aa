// The inventory panel with the game around it: its textures and font, and the icons it shows.
#include "engine/Game.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "states/InventoryPanel.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TempWorkDir;
using testsupport::WriteFile;

namespace
{
// keepSettings is declared first, so it is built before SetUp overwrites the sizes and is
// destroyed after the panel, the inventory and the directory.
class InventoryInGame : public ::testing::Test
{
protected:
    // Runs before each test body, so panel.Init finds these three values whatever the Settings
    // singleton held before.
    void SetUp() override
    {
        Torvane::Settings::Instance().WindowWidth = 1920;
        Torvane::Settings::Instance().WindowHeight = 1080;
        Torvane::Settings::Instance().UIScale = 1.0f;
    }

    static void Put(ItemStack& slot, const std::string& name, int quantity)
    {
        ASSERT_TRUE(slot.Add(testsupport::Items(), name, 1)) << name;
        slot.count = quantity;
    }

    testsupport::KeepSettings keepSettings; // the window and interface sizes set for the test
    TempWorkDir dir;
    Inventory inventory{testsupport::Items()};
    InventoryPanel panel;
};

} // namespace

TEST_F(InventoryInGame, InitLoadsTheHotbarAndTheWorldsSlotsAndTheFirstDrawThePanelsPictures)
{
    // Nine entries, one per hotbar slot, with only the first filled. The file has to exist before
    // inventory.Init("W"), whose result is checked at the end: 12 of the item in slot 0.
    WriteFile(
        "Saves/Worlds/W/Hotbar.json",
        R"([{"itemName":"Raw_Iron","quantity":12},{"itemName":"","quantity":0},{"itemName":"","quantity":0},
                  {"itemName":"","quantity":0},{"itemName":"","quantity":0},{"itemName":"","quantity":0},
                  {"itemName":"","quantity":0},{"itemName":"","quantity":0},{"itemName":"","quantity":0}])");
    testsupport::CaptureOutput quiet;
    panel.Init();
    inventory.Init("W");
    panel.Show(inventory);

    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    const auto loaded = [&](const std::vector<const sf::Sprite*>& sprites)
    {
        for (const sf::Sprite* sprite : sprites)
        {
            ASSERT_NE(sprite->getTexture(), nullptr);
            EXPECT_NE(sprite->getTexture(), &resources.GetFallbackTexture());
        }
    };
    // The hotbar is on screen from the first frame; the open panel's pictures come with its
    // first drawn frame, the left edge of the panel is known before.
    loaded({&panel.hotbarSprite, &panel.selectSprite});
    EXPECT_EQ(panel.panelSprite.getTexture(), nullptr);
    // Taken before the panel has its texture and compared exactly after the draw, so the edge may
    // not depend on the picture being loaded.
    const float left = panel.PanelLeft();
    // A small target is enough: the draw is needed for the loading it triggers, and no pixel is
    // read back.
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    panel.Draw(target, inventory);
    for (const char* path : {"UI/Inventory/UI_Inventory.png", "UI/Inventory/UI_Hotbar.png",
                             "UI/Inventory/White_select.png", "UI/Inventory/UI_ArrangeButton.png",
                             "UI/Inventory/UI_ReceiveButton.png", "UI/Inventory/UI_SendButton.png"})
    {
        EXPECT_FALSE(resources.IsFallback(path)) << path;
    }
    loaded({&panel.panelSprite, &panel.arrangeButton, &panel.receiveButton, &panel.sendButton});
    EXPECT_EQ(panel.PanelLeft(), left);
    EXPECT_LT(left, InventoryPanel::Display().x - 100.0f);
    ASSERT_NE(panel.font, nullptr);
    EXPECT_FALSE(panel.font->getInfo().family.empty());

    // 26 * 0.65 is 16.9 and the cast cuts it to 16; rounding would give 17.
    const unsigned size = static_cast<unsigned>(26 * 0.65f);
    // Without the size check an empty list would let the loop below pass without testing one text.
    ASSERT_EQ(panel.inventoryTexts.size(), 36u);
    ASSERT_EQ(panel.inventoryIcons.size(), 36u);
    for (const sf::Text& text : panel.inventoryTexts)
    {
        EXPECT_EQ(text.getCharacterSize(), size);
    }
    EXPECT_EQ(panel.heldText.getCharacterSize(), size);
    EXPECT_EQ(panel.heldText.getFillColor(), sf::Color::White);

    ASSERT_FALSE(inventory.hotbarSlots[0].Empty());
    EXPECT_EQ(inventory.hotbarSlots[0].count, 12);
    EXPECT_EQ(panel.hotbarTexts[0].getString(), "12");
    ASSERT_NE(panel.hotbarIcons[0].getTexture(), nullptr);
    EXPECT_EQ(panel.hotbarIcons[0].getTexture()->getSize(), sf::Vector2u(128, 128));
    // A 128 pixel texture at 0.25 is shown 32 pixels wide.
    EXPECT_FLOAT_EQ(panel.hotbarIcons[0].getScale().x, 0.25f);
}

// No hotbar file is written for this world, so the picked-up stack is expected in slot 0. Draw is
// not called: the hotbar icon must have its texture after Update alone.
TEST_F(InventoryInGame, APickUpShowsTheItemsIcon)
{
    testsupport::CaptureOutput quiet;
    panel.Init();
    inventory.Init("Fresh");
    ASSERT_TRUE(inventory.AddItem("Block_Torch", 16));
    panel.Update(inventory);
    ASSERT_NE(panel.hotbarIcons[0].getTexture(), nullptr);
    EXPECT_FALSE(Torvane::ResourceManager::Instance().IsFallback("Item/Interactables/Torch.png"));
    EXPECT_EQ(panel.hotbarTexts[0].getString(), "16");
}
