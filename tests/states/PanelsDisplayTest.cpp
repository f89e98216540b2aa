// The item tooltip's box and the crafting panel with their textures and font.
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "items/ItemRegistry.h"
#include "items/MaterialItems.h"
#include "states/Fabric.h"
#include "states/TooltipBox.h"
#include "support/TestServices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Members are constructed before SetUp runs, so keepSettings exists before the shared settings are
// overwritten; declared first, it is also destroyed last.
class PanelsOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Torvane::Settings::Instance().WindowWidth = 1920;
        Torvane::Settings::Instance().WindowHeight = 1080;
        Torvane::Settings::Instance().UIScale = 1.0f;
    }

    testsupport::KeepSettings keepSettings; // the window and interface sizes set for the test
    testsupport::TempWorkDir dir; // with the asset tree
    testsupport::CaptureOutput quiet;
};

TEST_F(PanelsOnScreen, TheTooltipBoxIsAtLeast800UnitsWideGrowsWithItsTextAndKeepsInTheWindow)
{
    const sf::Font& font = Torvane::ResourceManager::Instance().GetFont("Fonts/ReadexPro-Bold.ttf");
    // The usual left edge is 960 - 377 = 583, which leaves 1337 pixels up to the window's right
    // side. The long name below has to outgrow that room to make the box move.
    const float s = 0.65f, left = 960 - 580 * s;
    TooltipBox tooltip;
    tooltip.Show(Torvane::ResourceManager::Instance(), ItemStack(), &font, {1920, 1080}, s);
    EXPECT_FALSE(tooltip.Visible());

    tooltip.Show(Torvane::ResourceManager::Instance(), ItemStack::Of(testsupport::Items(), "Stick", 1), &font,
                 {1920, 1080}, s);
    ASSERT_TRUE(tooltip.Visible());
    EXPECT_EQ(tooltip.box.getPosition(), sf::Vector2f(left, 1240 * s));
    EXPECT_FLOAT_EQ(tooltip.box.getSize().x, 800 * s);
    EXPECT_FLOAT_EQ(tooltip.box.getSize().y, 300 * s);
    EXPECT_EQ(tooltip.text.getCharacterSize(), 26u);

    // Built directly instead of taken from the registry, so the test chooses the length of the
    // name. It has to outlive the stack that is given its address.
    const Material longNamed(std::string(60, 'W'), "Item/Materials/Utils/Stick.png", 999, 1);
    tooltip.Show(Torvane::ResourceManager::Instance(), ItemStack{&longNamed, 1, std::nullopt}, &font,
                 {1920, 1080}, s);
    const float textRight = tooltip.text.getPosition().x + tooltip.text.getLocalBounds().width;
    EXPECT_GT(tooltip.box.getSize().x, 800 * s);
    // The width runs from the box's left edge to the end of the text plus a margin of 30 * 0.65 =
    // 19.5 pixels. Both positions are read after Show, so the sum holds wherever the box was
    // moved.
    EXPECT_FLOAT_EQ(tooltip.box.getSize().x, textRight + 30 * s - tooltip.box.getPosition().x);
    // Wider than the room right of its place, it moves left into the window, text and icon with it.
    EXPECT_LT(tooltip.box.getPosition().x, left);
    EXPECT_GE(tooltip.box.getPosition().x, 0.f);
    EXPECT_LE(tooltip.box.getPosition().x + tooltip.box.getSize().x, 1920.f);
    EXPECT_GT(tooltip.icon.getPosition().x, tooltip.box.getPosition().x);
    tooltip.Hide();
    EXPECT_FALSE(tooltip.Visible());
}

TEST_F(PanelsOnScreen, TheCraftingPanelLoadsItsPicturesAndListsEveryRecipe)
{
    Fabric fabric{testsupport::Items()};
    fabric.Load();
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    for (const char* path : {"UI/Fabric/UI_Fabric_Base.png", "UI/Fabric/UI_Fabric_Button_Left.png",
                             "UI/Fabric/UI_Fabric_Button_Right.png", "UI/UI_Button.png"})
        EXPECT_FALSE(resources.IsFallback(path)) << path;
    // A second list, filtered from the same registry, supplies the expected names, so no recipe is
    // written out here.
    RecipeList all;
    all.Filter(testsupport::Items(), "");
    EXPECT_EQ(fabric.list.Names(), all.Names());
    // First and End bound the page shown. Their difference can be a full page only while the
    // registry has at least kPerPage recipes.
    EXPECT_EQ(fabric.list.End() - fabric.list.First(), RecipeList::kPerPage);
}
} // namespace
