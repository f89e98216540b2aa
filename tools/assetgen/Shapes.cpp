/*
 * Rasterises filled shapes onto a Canvas by testing pixel centres inside a bounding box clipped to
 * the canvas. The lit shapes turn a pixel's offset from the shape's middle or axis into a normal,
 * pass it to Lit and write the result with Set, while the flat ones put one colour through Blend.
 * No state is kept between calls, so callers layer shapes by the order in which they draw them.
 */
#include "Shapes.h"

#include <algorithm>

namespace assetgen
{
sf::Color Lit(sf::Color base, float nx, float ny)
{
    const float len = std::sqrt(nx * nx + ny * ny);
    // The middle stays plain, then rim ramps from 0 at length 0.55 to 1 at 0.85. A normal of
    // (-0.6, -0.6) has length 0.85, facing 1 and rim about 1, so it takes the 1.22 shade.
    if (len < 0.55f) return base;
    // Light comes from the top left.
    const float facing = (-nx - ny) * 0.7071f / std::max(len, 1e-4f);
    const float rim = std::min(1.0f, (len - 0.55f) / 0.3f);
    const float s = facing * rim;
    if (s > 0.35f) return Shade(base, 1.22f);
    if (s < -0.3f) return Shade(base, 0.74f);
    return base;
}

void LitEllipse(Canvas& canvas, V2 c, float rx, float ry, float angle, sf::Color base)
{
    ForEllipse(canvas, c, rx, ry, angle,
               [&](int x, int y, float u, float v)
               {
                   // u and v are in the ellipse's own frame; turning them back to screen axes
                   // keeps the light at the top left at any angle.
                   const V2 n = Rotate({u, v}, angle);
                   canvas.Set(x, y, Lit(base, n.x, n.y));
               });
}

void FlatEllipse(Canvas& canvas, V2 c, float rx, float ry, float angle, sf::Color color)
{
    ForEllipse(canvas, c, rx, ry, angle, [&](int x, int y, float, float) { canvas.Blend(x, y, color); });
}

void LitCapsule(Canvas& canvas, V2 a, V2 b, float ra, float rb, sf::Color base)
{
    const float r = std::max(ra, rb) + 1;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - r)));
    const int x1 = std::min(canvas.Width() - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + r)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - r)));
    const int y1 = std::min(canvas.Height() - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + r)));
    const V2 ab = b - a;
    // The floor avoids a division by zero when a equals b; t is then 0 and the capsule becomes a
    // disc of radius ra.
    const float len2 = std::max(1e-6f, ab.x * ab.x + ab.y * ab.y);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const V2 p{x + 0.5f, y + 0.5f};
            const float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
            const V2 q = a + ab * t;
            const float rr = Lerp(ra, rb, t);
            const V2 d = p - q;
            const float dist = Length(d);
            if (dist > rr) continue;
            const V2 n = d * (1.0f / std::max(rr, 1e-4f));
            canvas.Set(x, y, Lit(base, n.x, n.y));
        }
}

bool InsidePolygon(const std::vector<V2>& pts, float x, float y)
{
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
    {
        const V2 a = pts[i], b = pts[j];
        // The first test holds only when a.y and b.y differ, so the division is never by zero.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

void FlatPolygon(Canvas& canvas, const std::vector<V2>& pts, sf::Color color)
{
    // This also guards the read of pts[0] below.
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const V2& p : pts)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    for (int y = std::max(0, static_cast<int>(minY) - 1);
         y <= std::min(canvas.Height() - 1, static_cast<int>(maxY) + 1); ++y)
        for (int x = std::max(0, static_cast<int>(minX) - 1);
             x <= std::min(canvas.Width() - 1, static_cast<int>(maxX) + 1); ++x)
            if (InsidePolygon(pts, x + 0.5f, y + 0.5f)) canvas.Blend(x, y, color);
}
} // namespace assetgen
