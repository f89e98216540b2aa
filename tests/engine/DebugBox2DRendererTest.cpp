/*
 * Checks the renderer's arithmetic with no target set: world points to screen positions, float
 * colours to bytes, and the values a new renderer starts with.
 */
#include "engine/DebugBox2DRenderer.h"

#include <gtest/gtest.h>

using Torvane::DebugBox2DRenderer;

TEST(DebugBox2DRenderer, WorldToScreenFlipsYAndRoundsOnlyPolygonCorners)
{
    // The origin is taken off before scaling: in the third case x is (2 - 1) * 10 = 10 and y is
    // (-1 + 3.5) * 10 = 25. The last case shows that corners round down, not towards zero: -0.32
    // becomes -1.
    const struct
    {
        b2Vec2 p;
        float ox, oy, scale;
        sf::Vector2f screen, pixel;
    } cases[] = {
        {{1.01f, 0.0f}, 0, 0, 32, {32.32f, 0.0f}, {32.0f, 0.0f}},
        {{0.0f, 1.0f}, 0, 0, 32, {0.0f, -32.0f}, {0.0f, -32.0f}}, // above the origin: above the top edge
        {{2.0f, -3.5f}, 1.0f, -1.0f, 10, {10.0f, 25.0f}, {10.0f, 25.0f}},
        {{-0.01f, -0.01f}, 0, 0, 32, {-0.32f, 0.32f}, {-1.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        const sf::Vector2f s = DebugBox2DRenderer::ToScreen(c.p, c.ox, c.oy, c.scale);
        EXPECT_NEAR(s.x, c.screen.x, 1e-4f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-4f);
        EXPECT_EQ(DebugBox2DRenderer::ToPixel(c.p, c.ox, c.oy, c.scale), c.pixel);
    }
}

TEST(DebugBox2DRenderer, ColoursAreCutToBytes)
{
    // Fractions are dropped, not rounded: 0.5 * 255 = 127.5 gives 127. Values outside 0 to 1 are
    // clamped first.
    EXPECT_EQ(DebugBox2DRenderer::ToColor(b2Color(1.0f, 0.5f, 0.0f), 60), sf::Color(255, 127, 0, 60));
    EXPECT_EQ(DebugBox2DRenderer::ToColor(b2Color(0.9f, 0.7f, 0.3f), 255), sf::Color(229, 178, 76, 255));
    EXPECT_EQ(DebugBox2DRenderer::ToColor(b2Color(1.5f, -0.2f, 0.999f), 255), sf::Color(255, 0, 254, 255));
}

TEST(DebugBox2DRenderer, BuiltWithTheWorldsDefaults)
{
    DebugBox2DRenderer r;
    EXPECT_EQ(r.originX, 0.0f);
    EXPECT_EQ(r.originY, 0.0f);
    EXPECT_EQ(r.scale, 32.0f);
    r.SetFlags(b2Draw::e_shapeBit | b2Draw::e_centerOfMassBit);
    // The shape bit is 1 and the centre of mass bit is 16.
    EXPECT_EQ(r.GetFlags(), 17u);
}
