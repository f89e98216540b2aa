#pragma once
// Filled shapes for the sprite generators: rotated ellipses, tapered capsules and polygons, lit
// from the top left with three posterised shades so that they read as pixel art.
#include "Paint.h"

#include <cmath>
#include <vector>

namespace assetgen
{
struct V2
{
    float x = 0, y = 0;
};
inline V2 operator+(V2 a, V2 b)
{
    return {a.x + b.x, a.y + b.y};
}
inline V2 operator-(V2 a, V2 b)
{
    return {a.x - b.x, a.y - b.y};
}
inline V2 operator*(V2 a, float s)
{
    return {a.x * s, a.y * s};
}
inline float Length(V2 a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}
inline V2 Lerp(V2 a, V2 b, float t)
{
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline V2 Dir(float angle)
{
    return {std::cos(angle), std::sin(angle)};
}
inline float AngleOf(V2 v)
{
    return std::atan2(v.y, v.x);
}
// Rotation by `angle` radians; with y pointing down a positive angle turns clockwise on screen.
inline V2 Rotate(V2 a, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

// The shade of `base` for a surface whose outward normal is (nx, ny) (screen axes, |n| <= 1):
// lighter facing the top left, darker facing the bottom right, plain in the middle.
sf::Color Lit(sf::Color base, float nx, float ny);

// Visits every pixel whose centre lies inside the ellipse centred at c with radii rx, ry turned
// by `angle`; fn(x, y, u, v) receives the pixel and its position in the ellipse's unit frame.
template <class Fn> void ForEllipse(const Canvas& canvas, V2 c, float rx, float ry, float angle, Fn&& fn)
{
    if (rx <= 0 || ry <= 0) return;
    const float r = std::max(rx, ry) + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(c.x - r)));
    const int x1 = std::min(canvas.Width() - 1, static_cast<int>(std::ceil(c.x + r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(c.y - r)));
    const int y1 = std::min(canvas.Height() - 1, static_cast<int>(std::ceil(c.y + r)));
    const float cs = std::cos(angle), sn = std::sin(angle);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float dx = x + 0.5f - c.x, dy = y + 0.5f - c.y;
            const float u = (dx * cs + dy * sn) / rx;
            const float v = (-dx * sn + dy * cs) / ry;
            if (u * u + v * v <= 1.0f) fn(x, y, u, v);
        }
}

// A lit ellipse (shaded by its own curvature).
void LitEllipse(Canvas& canvas, V2 c, float rx, float ry, float angle, sf::Color base);
// A flat ellipse.
void FlatEllipse(Canvas& canvas, V2 c, float rx, float ry, float angle, sf::Color color);
// A lit capsule from a (radius ra) to b (radius rb).
void LitCapsule(Canvas& canvas, V2 a, V2 b, float ra, float rb, sf::Color base);
// A flat polygon (even-odd rule on pixel centres).
void FlatPolygon(Canvas& canvas, const std::vector<V2>& points, sf::Color color);
bool InsidePolygon(const std::vector<V2>& points, float x, float y);
} // namespace assetgen
