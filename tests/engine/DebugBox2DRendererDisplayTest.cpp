// Box2D debug shapes drawn into a texture.
#include "engine/DebugBox2DRenderer.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

using Torvane::DebugBox2DRenderer;

namespace
{
// A 96 by 96 texture which, at the default 32 pixels per unit, shows world x from 0 to 3 and y
// from 0 down to -3. The texture is declared before the renderer that is pointed at it, so it is
// destroyed after it.
struct Canvas
{
    sf::RenderTexture texture;
    DebugBox2DRenderer renderer;

    Canvas()
    {
        EXPECT_TRUE(texture.create(96, 96));
        // Blank and the alpha checks rely on this: a pixel with alpha above 0 must have been
        // drawn.
        texture.clear(sf::Color::Transparent);
        renderer.SetTarget(&texture);
    }

    sf::Image Image()
    {
        // SFML brings the texture up to date only on display(), so this has to come before the
        // copy.
        texture.display();
        return texture.getTexture().copyToImage();
    }
};

bool Blank(const sf::Image& image)
{
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y).a != 0) return false;
    return true;
}
} // namespace

TEST(DebugBox2DRenderer, SolidPolygonCornersLandOnWholePixels)
{
    Canvas c;
    // World (1.01, 0) lands on pixel x 32 (32.32 rounded down); y runs downwards on screen.
    const b2Vec2 box[4] = {{1.01f, 0.0f}, {1.5f, 0.0f}, {1.5f, -0.5f}, {1.01f, -0.5f}};
    // The box covers screen x 32 to 48 and y 0 to 16. Row 8 is therefore midway down, and column
    // 48 is the first one outside.
    c.renderer.DrawSolidPolygon(box, 4, b2Color(1.0f, 0.0f, 0.0f));
    const sf::Image image = c.Image();
    EXPECT_EQ(image.getPixel(31, 8).a, 0);
    EXPECT_EQ(image.getPixel(32, 8), sf::Color(255, 0, 0, 255)); // outline, drawn inside the edge
    EXPECT_EQ(image.getPixel(40, 8).a, 60);                      // fill
    EXPECT_EQ(image.getPixel(40, 8).r, 60);                      // blended onto a transparent texture
    EXPECT_EQ(image.getPixel(48, 8).a, 0);
}

TEST(DebugBox2DRenderer, ShapesAboveTheOriginAreOffTheTexture)
{
    Canvas c;
    // World y 0.2 to 1.0 becomes screen y -6.4 to -32, wholly above row 0.
    const b2Vec2 box[4] = {{0.2f, 0.2f}, {1.0f, 0.2f}, {1.0f, 1.0f}, {0.2f, 1.0f}};
    c.renderer.DrawPolygon(box, 4, b2Color(1, 1, 1));
    EXPECT_TRUE(Blank(c.Image()));
}

TEST(DebugBox2DRenderer, PointsDrawNothing)
{
    Canvas c;
    c.renderer.DrawPoint({1.0f, -1.0f}, 10.0f, b2Color(1, 1, 1));
    EXPECT_TRUE(Blank(c.Image()));
}

TEST(DebugBox2DRenderer, CirclesSegmentsAndTransformsDraw)
{
    Canvas c;
    // The radius is 16 pixels, so (48, 40) lies 8 above the centre, in the fill, and (56, 48) lies
    // halfway along the axis line.
    c.renderer.DrawSolidCircle({1.5f, -1.52f}, 0.5f, {1.0f, 0.0f}, b2Color(0, 0, 1)); // centre (48, 48.64)
    b2Transform xf;
    // The origin lands at (16, 80.64) with no rotation, so the x axis runs right through (20, 80).
    // The odd fractions here and in the other shapes keep horizontal lines inside a pixel row
    // rather than on the border of two.
    xf.Set({0.5f, -2.52f}, 0.0f);
    c.renderer.DrawTransform(xf);
    c.renderer.DrawSegment({0.0f, -2.89f}, {2.9f, -2.89f}, b2Color(0, 1, 0));
    const sf::Image image = c.Image();
    EXPECT_EQ(image.getPixel(48, 40).b, 60); // inside the circle: fill
    EXPECT_EQ(image.getPixel(48, 40).a, 60);
    EXPECT_EQ(image.getPixel(56, 48), sf::Color(0, 0, 255, 255)); // the axis line towards +x
    EXPECT_EQ(image.getPixel(20, 80), sf::Color(255, 0, 0, 255)); // transform: red x axis
    EXPECT_EQ(image.getPixel(30, 92), sf::Color(0, 255, 0, 255)); // segment
}

TEST(DebugBox2DRenderer, DrawsABox2DWorld)
{
    Canvas c;
    b2World world({0.0f, -10.0f});
    // The default body type is static and the world is never stepped, so gravity doesn't move the
    // box: it stays at pixels 32 to 64 both ways.
    b2BodyDef def;
    def.position.Set(1.5f, -1.5f);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    body->CreateFixture(&shape, 0.0f);
    c.renderer.SetFlags(b2Draw::e_shapeBit | b2Draw::e_centerOfMassBit);
    // The world draws only through the renderer it has been given, so this must precede DebugDraw.
    world.SetDebugDraw(&c.renderer);
    world.DebugDraw();
    const sf::Image image = c.Image();
    EXPECT_NE(image.getPixel(32, 40).a, 0); // left edge of the box
    EXPECT_NE(image.getPixel(40, 40).a, 0); // inside
    EXPECT_EQ(image.getPixel(20, 40).a, 0); // outside
}
