// The skill tree panel played with the mouse, on a real window's scale: holding the left button
// on a skill buys it (and each skill swept over while held), never while the right button drags;
// the right button drags the view, which slides on after a fast drag only; the wheel zooms the
// rings apart in whole steps.
#include "engine/Game.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/UIScale.h"
#include "player/Player.h"
#include "player/SkillTree.h"
#include "states/SkillTreePanel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class SkillTreeMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Torvane::Settings::Destroy();
        if (Torvane::Game::Exists()) Torvane::Game::Instance().Shutdown();
        Torvane::Settings::Instance().UIScale = 1.0f;
        Torvane::Game::Instance().GetWindow().create(sf::VideoMode(1280, 720), "skills", sf::Style::Titlebar);
        player.SetSkillPoints(10);
        tree.Build(player);
        testsupport::CaptureOutput quiet;
        panel.Load(tree, Torvane::ResourceManager::Instance(), {1280, 720});
        Frame({-100.0f, -100.0f}); // lays the skills out
    }
    void TearDown() override
    {
        Torvane::ResourceManager::Destroy();
        Torvane::Game::Instance().GetWindow().close();
        Torvane::Game::Instance().Shutdown();
    }

    void Frame(sf::Vector2f at, bool left = false, bool right = false)
    {
        panel.Update(1.0f / 60.0f, PanelMouse{at, left, right});
    }
    sf::Vector2f IconOf(int index) const { return panel.icons.at(index).getPosition(); }
    float Spread(int index) const
    {
        const sf::Vector2f d = IconOf(index) - IconOf(0);
        return std::hypot(d.x, d.y);
    }

    testsupport::TempWorkDir dir;
    Player player;
    SkillTree tree;
    SkillTreePanel panel;
};
} // namespace

TEST_F(SkillTreeMouse, HoldingTheLeftButtonBuysEachSkillSweptOver)
{
    // Hovering alone buys nothing; hovering the root shows no description.
    Frame(IconOf(1));
    EXPECT_FALSE(tree.IsPurchased(1));
    EXPECT_TRUE(panel.tooltipVisible);
    Frame(IconOf(0));
    EXPECT_FALSE(panel.tooltipVisible);

    // Held down across the life chain: each is bought in turn, and takes effect at once.
    for (int index : {1, 2, 3})
    {
        Frame(IconOf(index), true);
        EXPECT_TRUE(tree.IsPurchased(index)) << index;
    }
    EXPECT_EQ(player.SkillPoints(), 7);
    EXPECT_EQ(player.Skills().hpBonus, 100);

    // A skill whose parent is not bought stays locked, however long the button is held.
    Frame(IconOf(5), true);
    Frame(IconOf(5), true);
    EXPECT_FALSE(tree.IsPurchased(5));
    EXPECT_EQ(player.SkillPoints(), 7);
}

TEST_F(SkillTreeMouse, TheRightButtonDragsAndAFastDragSlidesOn)
{
    // A slow drag, a few pixels a frame: the view follows and stops with the button. The skills
    // move with the pan, and the background a tenth as much again.
    const sf::Vector2f start(640.0f, 360.0f);
    const sf::Vector2f root0 = IconOf(0);
    Frame(start, false, true);
    for (int i = 1; i <= 10; ++i)
        Frame(start + sf::Vector2f(5.0f * i, 2.0f * i), false, true);
    EXPECT_EQ(panel.pan, sf::Vector2f(50.0f, 20.0f));
    const sf::Vector2f end = start + sf::Vector2f(50.0f, 20.0f);
    Frame(end);
    for (int i = 0; i < 10; ++i)
        Frame(end);
    EXPECT_EQ(panel.pan, sf::Vector2f(50.0f, 20.0f)) << "no slide after a slow drag";
    EXPECT_EQ(panel.velocity, sf::Vector2f(0.0f, 0.0f));
    // (The skills follow the background's place of the frame before; it has settled by now.)
    EXPECT_NEAR(IconOf(0).x, root0.x + 55.0f, 1e-3f);
    EXPECT_NEAR(IconOf(0).y, root0.y + 22.0f, 1e-3f);

    // While dragging, the left button buys nothing, even on a skill that stays under the pointer.
    const sf::Vector2f skill = IconOf(1);
    Frame(skill, false, true);
    Frame(skill, true, true);
    ASSERT_EQ(IconOf(1), skill);
    EXPECT_FALSE(tree.IsPurchased(1));
    EXPECT_EQ(player.SkillPoints(), 10);

    // A fast one, 40 pixels a frame to the left: the view keeps sliding that way after the
    // release, slowing by the factor 0.9 every 1/60 s until it stops. (How fast it slides
    // depends on the time the drag took, which a test does not choose.)
    Frame(start, false, true);
    for (int i = 1; i <= 3; ++i)
        Frame(start - sf::Vector2f(40.0f * i, 0.0f), false, true);
    Frame(start - sf::Vector2f(120.0f, 0.0f));
    ASSERT_LT(panel.velocity.x, 0.0f);
    for (int i = 0; i < 5; ++i)
    {
        const float speed = panel.velocity.x;
        Frame(start - sf::Vector2f(120.0f, 0.0f));
        EXPECT_NEAR(panel.velocity.x, speed * 0.9f, -speed * 1e-4f);
    }
    EXPECT_LT(panel.pan.x, 50.0f - 120.0f) << "slid on to the left";
}

TEST_F(SkillTreeMouse, TheWheelZoomsTheRingsApartInWholeSteps)
{
    const float before = Spread(1);
    panel.ZoomStep(1.0f);
    panel.ZoomStep(1.0f); // ignored: the first zoom is still running
    for (int i = 0; i < 30; ++i)
        Frame({-100.0f, -100.0f});
    EXPECT_FLOAT_EQ(panel.zoom, 1.0f);
    // The first ring, 260 scaled pixels out, widens by a tenth a step.
    EXPECT_NEAR(Spread(1), before * 1.1f, 0.01f);
    EXPECT_NEAR(before, 260.0f * Torvane::UIScale(0.8f), 0.01f);

    panel.ZoomStep(-1.0f);
    for (int i = 0; i < 30; ++i)
        Frame({-100.0f, -100.0f});
    panel.ZoomStep(-1.0f);
    for (int i = 0; i < 30; ++i)
        Frame({-100.0f, -100.0f});
    EXPECT_FLOAT_EQ(panel.zoom, 0.0f) << "no zooming out below the start";
    EXPECT_NEAR(Spread(1), before, 0.01f);
}
