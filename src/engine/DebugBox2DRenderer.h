#pragma once
// Box2D's debug drawing into the game's scene texture, over whatever the state has drawn.
// World y grows upwards, screen y downwards.
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>
#include <box2d/box2d.h>

#include <cstdint>

namespace Torvane
{
class DebugBox2DRenderer : public b2Draw
{
public:
    DebugBox2DRenderer(float originX = 0.0f, float originY = 0.0f, float scale = 32.0f);
    ~DebugBox2DRenderer() override = default;

    void DrawPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color) override;
    void DrawCircle(const b2Vec2& center, float radius, const b2Color& color) override;
    void DrawSolidCircle(const b2Vec2& center, float radius, const b2Vec2& axis,
                         const b2Color& color) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& color) override;
    void DrawTransform(const b2Transform& xf) override;
    void DrawPoint(const b2Vec2& p, float size, const b2Color& color) override;

    // World point to pixels: ((x - originX) * scale, -(y - originY) * scale).
    static sf::Vector2f ToScreen(b2Vec2 p, float originX, float originY, float scale);
    // The same, rounded down to whole pixels (polygon corners).
    static sf::Vector2f ToPixel(b2Vec2 p, float originX, float originY, float scale);
    // Box2D colour (0..1 per channel) to 0..255, cut to whole numbers.
    static sf::Color ToColor(const b2Color& color, uint8_t alpha);

    // Draws into target instead of the game's scene texture (null: the scene texture).
    void SetTarget(sf::RenderTarget* target) { this->target = target; }

    float originX;
    float originY;
    float scale; // pixels per world unit

private:
    sf::RenderTarget& Target();
    void Line(sf::Vector2f a, sf::Vector2f b, sf::Color color);
    void Polygon(const b2Vec2* vertices, int32 vertexCount, const b2Color& color, bool filled);

    sf::RenderTarget* target = nullptr;
};
} // namespace Torvane
