// The skill tree panel's geometry without drawing: the radial layout, the links and the zoom step.
#include "engine/UIScale.h"
#include "player/SkillTree.h"
#include "states/SkillTreePanel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979323846f;

float Angle(sf::Vector2f p, sf::Vector2f root)
{
    float a = std::atan2(p.y - root.y, p.x - root.x);
    // atan2 gives angles from -pi to pi. Folding the negative ones up matches the expected values,
    // which run past pi from the fifth skill on, and avoids a jump at pi itself, where the fourth
    // skill sits (3.5 / 7 of a turn).
    return a < 0.0f ? a + 2.0f * kPi : a;
}

float Distance(sf::Vector2f a, sf::Vector2f b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
} // namespace

TEST(SkillTreeLayout, EveryNodeOnTheRingOfItsDepthInItsParentsShare)
{
    const sf::Vector2f root(500.0f, 400.0f);
    const float s = 0.8f;
    const std::vector<sf::Vector2f> at = SkillTreePanel::RadialLayout(root, 0.0f, s);
    ASSERT_EQ(at.size(), static_cast<size_t>(SkillTree::kNodeCount));
    EXPECT_EQ(at[0], root);

    // The skills linked straight to the root, in order of angle. Each sits in the middle of its
    // seventh of the circle.
    const int firstTier[] = {1, 4, 7, 13, 16, 19, 22};
    for (int k = 0; k < 7; ++k)
    {
        EXPECT_NEAR(Distance(at[firstTier[k]], root), 260.0f * s, 1e-3f);
        EXPECT_NEAR(Angle(at[firstTier[k]], root), (k + 0.5f) * 2.0f * kPi / 7.0f, 1e-4f);
    }
    for (int i = 1; i < SkillTree::kNodeCount; ++i)
    {
        const int tier = SkillTree::Table()[i].tier;
        // Tier 2, for example, lies at (2 * 200 + 60) * 0.8 = 368 pixels.
        EXPECT_NEAR(Distance(at[i], root), (tier * 200.0f + 60.0f) * s, 1e-2f) << SkillTree::Table()[i].name;
    }
    // Wind Mastery's share is halved between Mystic Feather and Basic Wings.
    const float share = 2.0f * kPi / 7.0f;
    // The share runs from one to two sevenths of the circle, so its halves have their middles at a
    // quarter and three quarters of it. Node 10 belongs here though node 7 starts the next share:
    // index order is not branch order.
    EXPECT_NEAR(Angle(at[5], root), share + share / 4.0f, 1e-4f);
    EXPECT_NEAR(Angle(at[10], root), share + 3.0f * share / 4.0f, 1e-4f);

    // Zooming in spreads the rings.
    const std::vector<sf::Vector2f> zoomed = SkillTreePanel::RadialLayout(root, 5.0f, s);
    // Five steps of a tenth each make the factor 1.5: 260 * 0.8 * 1.5 = 312.
    EXPECT_NEAR(Distance(zoomed[1], root), 260.0f * s * 1.5f, 1e-3f);
}

TEST(SkillTreeLayout, LinksAreQuadsAsThickAsTheZoomAsks)
{
    // The corners go round the outline, both at the start and then both at the end, so the sides
    // never cross.
    const auto quad = SkillTreePanel::LinkQuad({0.0f, 0.0f}, {10.0f, 0.0f}, 0.0f);
    EXPECT_EQ(quad[0].position, sf::Vector2f(0.0f, -2.0f));
    EXPECT_EQ(quad[1].position, sf::Vector2f(0.0f, 2.0f));
    EXPECT_EQ(quad[2].position, sf::Vector2f(10.0f, 2.0f));
    EXPECT_EQ(quad[3].position, sf::Vector2f(10.0f, -2.0f));
    EXPECT_EQ(quad[0].color, sf::Color(255, 255, 255, 200));

    EXPECT_FLOAT_EQ(SkillTreePanel::LinkQuad({0.0f, 0.0f}, {10.0f, 0.0f}, 2.0f)[1].position.y, 4.0f);
    EXPECT_FLOAT_EQ(SkillTreePanel::LinkQuad({0.0f, 0.0f}, {10.0f, 0.0f}, -10.0f)[1].position.y, 0.6f)
        << "never thinner than its minimum";
    // A link of no length has no direction to offset the corners along, so all four must fall on
    // the point.
    for (const sf::Vertex& v : SkillTreePanel::LinkQuad({3.0f, 3.0f}, {3.0f, 3.0f}, 0.0f))
        EXPECT_EQ(v.position, sf::Vector2f(3.0f, 3.0f)) << "two icons at one point draw nothing";
}

TEST(SkillTreeZoom, StepsAreIgnoredWhileAZoomRunsAndStayInRange)
{
    // The range follows the window's UI scale; without a window it shrinks to a point.
    const float low = std::floor(Torvane::UIScale(0.2f));
    const float high = std::floor(Torvane::UIScale(10.0f));

    SkillTreePanel panel;
    panel.ZoomStep(-1.0f);
    EXPECT_FLOAT_EQ(panel.targetZoom, low) << "at the bottom a step down stays";
    for (int i = 0; i < 30; ++i)
    {
        panel.ZoomStep(1.0f);
        // A full second lets the zoom finish; otherwise the next step would be ignored.
        panel.zoomTween.Update(1.0f);
    }
    EXPECT_FLOAT_EQ(panel.targetZoom, high);

    panel.targetZoom = 3.0f;
    // A tween not yet updated counts as running.
    panel.zoomTween = Torvane::Tween(8, 0.0f, 3.0f, 0.25f);
    panel.ZoomStep(1.0f);
    EXPECT_FLOAT_EQ(panel.targetZoom, 3.0f) << "the running zoom is left to finish";
}
