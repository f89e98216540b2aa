// The inventory with the game around it: the panel's textures and font, and what it tells.
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "items/Inventory.h"
#include "items/ItemRegistry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <variant>

using testsupport::TempWorkDir;
using testsupport::WriteFile;

namespace
{
class InventoryInGame : public ::testing::Test
{
protected:
    // The settings are one shared instance, so each test sets them again. The text size and icon
    // scale expected below hold for this interface scale of 1.
    void SetUp() override
    {
        RegisterItems();
        Torvane::Settings::Instance().WindowWidth = 1920;
        Torvane::Settings::Instance().WindowHeight = 1080;
        Torvane::Settings::Instance().UIScale = 1.0f;
    }

    // The slot is a pointer passed by reference, because adding to an empty slot has to put an
    // item there. The quantity is then set directly.
    static void Put(Item*& slot, const std::string& name, int quantity)
    {
        ASSERT_TRUE(Item::AddToSlot(slot, name, 1)) << name;
        slot->quantity = quantity;
    }

    // Declared before the inventory, so it is set up first and is still there when the inventory
    // is destroyed.
    TempWorkDir dir;
    Inventory inventory;
};
} // namespace

TEST_F(InventoryInGame, InitLoadsThePanelAndTheWorldsSlots)
{
    // The file has to exist before Init reads the world named W. It lists nine slots, of which
    // only the first holds something.
    WriteFile(
        "Saves/Worlds/W/Hotbar.json",
        R"([{"itemName":"Raw_Iron","quantity":12},{"itemName":"","quantity":0},{"itemName":"","quantity":0},
                  {"itemName":"","quantity":0},{"itemName":"","quantity":0},{"itemName":"","quantity":0},
                  {"itemName":"","quantity":0},{"itemName":"","quantity":0},{"itemName":"","quantity":0}])");
    testsupport::CaptureOutput quiet;
    inventory.Init("W");

    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    for (const char* path : {"UI/Inventory/UI_Inventory.png", "UI/Inventory/UI_Hotbar.png",
                             "UI/Inventory/White_select.png", "UI/Inventory/UI_ArrangeButton.png",
                             "UI/Inventory/UI_ReceiveButton.png", "UI/Inventory/UI_SendButton.png"})
    {
        // A texture that fails to load is replaced by a fallback, so a sprite with a texture
        // proves little by itself; both the paths and the sprites are checked against the
        // fallback.
        EXPECT_FALSE(resources.IsFallback(path)) << path;
    }
    for (const sf::Sprite* sprite :
         {&inventory.panelSprite, &inventory.hotbarSprite, &inventory.selectSprite, &inventory.arrangeButton,
          &inventory.receiveButton, &inventory.sendButton})
    {
        ASSERT_NE(sprite->getTexture(), nullptr);
        EXPECT_NE(sprite->getTexture(), &resources.GetFallbackTexture());
    }
    ASSERT_NE(inventory.font, nullptr);
    EXPECT_FALSE(inventory.font->getInfo().family.empty());

    // 26 * 0.65 is 16.9, and the cast cuts it to 16 instead of rounding to 17.
    const unsigned size = static_cast<unsigned>(26 * 0.65f);
    ASSERT_EQ(inventory.inventoryTexts.size(), 36u);
    ASSERT_EQ(inventory.inventoryIcons.size(), 36u);
    for (const sf::Text& text : inventory.inventoryTexts)
    {
        EXPECT_EQ(text.getCharacterSize(), size);
    }
    EXPECT_EQ(inventory.heldText.getCharacterSize(), size);
    EXPECT_EQ(inventory.heldText.getFillColor(), sf::Color::White);

    // The pointer is checked first, because the quantity is read through it. The text and icon of
    // the same slot then show that loading also refreshed the display.
    ASSERT_NE(inventory.hotbarSlots[0], nullptr);
    EXPECT_EQ(inventory.hotbarSlots[0]->quantity, 12);
    EXPECT_EQ(inventory.hotbarTexts[0].getString(), "12");
    ASSERT_NE(inventory.hotbarIcons[0].getTexture(), nullptr);
    EXPECT_EQ(inventory.hotbarIcons[0].getTexture()->getSize(), sf::Vector2u(128, 128));
    // A 128 pixel icon at a scale of 0.25 is drawn 32 pixels wide.
    EXPECT_FLOAT_EQ(inventory.hotbarIcons[0].getScale().x, 0.25f);
}

TEST_F(InventoryInGame, APickUpShowsTheItemsIcon)
{
    testsupport::CaptureOutput quiet;
    // No slots are written for this world, so the torches land in the first hotbar slot. Their
    // icon must appear from AddItem alone, without another Init.
    inventory.Init("Fresh");
    ASSERT_TRUE(inventory.AddItem("Block_Torch", 16));
    ASSERT_NE(inventory.hotbarIcons[0].getTexture(), nullptr);
    EXPECT_FALSE(Torvane::ResourceManager::Instance().IsFallback("Item/Interactables/Torch.png"));
    EXPECT_EQ(inventory.hotbarTexts[0].getString(), "16");
}

TEST_F(InventoryInGame, EatingIsTold)
{
    inventory.selectedHotbar = 0;
    // Eating from an empty slot gives three zeros and leaves no event. This also makes sure that
    // the single event taken later comes from the acorn.
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{0, 0, 0}));
    EXPECT_TRUE(inventory.Events().Empty()) << "nothing was eaten";
    Put(inventory.hotbarSlots[0], "Acorn", 2);
    EXPECT_EQ(inventory.ConsumeSelected(), (std::vector<int>{5, 1, 1}));
    const std::vector<GameEvent> told = inventory.Events().Take();
    ASSERT_EQ(told.size(), 1u);
    // get_if gives null when the event is of another kind, so the kind is checked before the
    // item's name is read.
    const auto* eaten = std::get_if<events::ItemEaten>(&told[0]);
    ASSERT_NE(eaten, nullptr);
    EXPECT_EQ(eaten->item, "Acorn");
}
