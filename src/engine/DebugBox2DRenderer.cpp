/*
 * Turns Box2D's debug shapes, given in world units, into SFML shapes and lines. Points go through
 * ToScreen, which applies the origin and scale held by the renderer; polygon corners are also
 * snapped to whole pixels by ToPixel. The results are drawn on the target when one is set,
 * otherwise on the game's scene texture. Filled shapes get a faint fill under an opaque outline,
 * so what lies behind them stays visible.
 */
#include "DebugBox2DRenderer.h"

#include "Game.h"

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/ConvexShape.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <cmath>

namespace Torvane
{
DebugBox2DRenderer::DebugBox2DRenderer(float originX, float originY, float scale)
    : originX(originX), originY(originY), scale(scale)
{
}

sf::Vector2f DebugBox2DRenderer::ToScreen(b2Vec2 p, float originX, float originY, float scale)
{
    // Box2D's y grows upwards and the screen's downwards, hence the minus. With origin (10, 5) and
    // scale 16, point (12, 6) lands at (32, -16).
    return {(p.x - originX) * scale, -(p.y - originY) * scale};
}

sf::Vector2f DebugBox2DRenderer::ToPixel(b2Vec2 p, float originX, float originY, float scale)
{
    const sf::Vector2f s = ToScreen(p, originX, originY, scale);
    // Floor rounds the same way on both sides of zero: -0.5 becomes -1, where a cast would give 0.
    return {std::floor(s.x), std::floor(s.y)};
}

sf::Color DebugBox2DRenderer::ToColor(const b2Color& color, uint8_t alpha)
{
    auto channel = [](float c)
    {
        // Box2D's colours are 0..1; anything outside is held to the byte range.
        const float v = c * 255.0f;
        // Written as a negation so that NaN also ends here; converting NaN or an out-of-range
        // float to a byte is undefined.
        if (!(v > 0.0f)) return static_cast<uint8_t>(0);
        if (v >= 255.0f) return static_cast<uint8_t>(255);
        return static_cast<uint8_t>(v);
    };
    return {channel(color.r), channel(color.g), channel(color.b), alpha};
}

sf::RenderTarget& DebugBox2DRenderer::Target()
{
    if (target) return *target;
    return Game::Instance().GetSceneTexture();
}

void DebugBox2DRenderer::Line(sf::Vector2f a, sf::Vector2f b, sf::Color color)
{
    const sf::Vertex line[2] = {sf::Vertex(a, color), sf::Vertex(b, color)};
    Target().draw(line, 2, sf::Lines);
}

void DebugBox2DRenderer::Polygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, bool filled)
{
    if (!vertices || vertexCount <= 0) return;
    sf::ConvexShape shape(static_cast<size_t>(vertexCount));
    for (int32 i = 0; i < vertexCount; ++i)
        shape.setPoint(static_cast<size_t>(i), ToPixel(vertices[i], originX, originY, scale));
    shape.setFillColor(filled ? ToColor(color, 60) : sf::Color::Transparent);
    shape.setOutlineColor(ToColor(color, 255));
    // A negative thickness grows the outline inwards, so the polygon keeps its size on screen.
    shape.setOutlineThickness(-1.0f);
    Target().draw(shape);
}

void DebugBox2DRenderer::DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    Polygon(vertices, vertexCount, color, false);
}

void DebugBox2DRenderer::DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color)
{
    Polygon(vertices, vertexCount, color, true);
}

void DebugBox2DRenderer::DrawCircle(const b2Vec2& center, float radius, const b2Color& color)
{
    const float r = radius * scale;
    sf::CircleShape circle(r, 30);
    // SFML measures the origin from the top-left of the circle's box, so (r, r) makes the position
    // its centre.
    circle.setOrigin(r, r);
    circle.setPosition(ToScreen(center, originX, originY, scale));
    circle.setFillColor(sf::Color::Transparent);
    circle.setOutlineColor(ToColor(color, 255));
    circle.setOutlineThickness(-1.0f);
    Target().draw(circle);
}

void DebugBox2DRenderer::DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                                         const b2Color& color)
{
    const float r = radius * scale;
    const sf::Vector2f c = ToScreen(center, originX, originY, scale);
    sf::CircleShape circle(r, 30);
    circle.setOrigin(r, r);
    circle.setPosition(c);
    circle.setFillColor(ToColor(color, 60));
    circle.setOutlineColor(ToColor(color, 255));
    circle.setOutlineThickness(1.0f);
    Target().draw(circle);
    // The spoke from centre to rim makes the body's rotation visible, which a plain circle could
    // not show.
    Line(c, ToScreen(center + radius * axis, originX, originY, scale), ToColor(color, 255));
}

void DebugBox2DRenderer::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color)
{
    Line(ToScreen(p1, originX, originY, scale), ToScreen(p2, originX, originY, scale), ToColor(color, 255));
}

void DebugBox2DRenderer::DrawTransform(const b2Transform& xf)
{
    constexpr float axisLength = 0.4f;
    const sf::Vector2f p = ToScreen(xf.p, originX, originY, scale);
    // The body's own x axis is red and its y axis green, each 0.4 world units long: 6.4 pixels at
    // scale 16.
    Line(p, ToScreen(xf.p + axisLength * xf.q.GetXAxis(), originX, originY, scale), sf::Color::Red);
    Line(p, ToScreen(xf.p + axisLength * xf.q.GetYAxis(), originX, originY, scale), sf::Color::Green);
}

void DebugBox2DRenderer::DrawPoint(const b2Vec2&, float, const b2Color&) {}
} // namespace Torvane
