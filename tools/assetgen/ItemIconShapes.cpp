#include "ItemIconShapes.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace itemicons
{
using assetgen::Canvas;

const sf::Color kWood(139, 94, 52);
const sf::Color kWoodDark(98, 64, 34);
const sf::Color kOutline(28, 22, 24);

namespace
{
float DistanceToSegment(Point p, Point a, Point b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}
} // namespace

void Segment(Canvas& c, Point a, Point b, float halfWidth, sf::Color colour)
{
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (DistanceToSegment({x + 0.5f, y + 0.5f}, a, b) <= halfWidth) c.Set(x, y, colour);
}

void Arc(Canvas& c, Point centre, float r0, float r1, float a0, float a1, sf::Color colour)
{
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
        {
            const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx) * 180.0f / 3.14159265f;
            if (r >= r0 && r <= r1 && a >= a0 && a <= a1) c.Set(x, y, colour);
        }
}

void Polygon(Canvas& c, const std::vector<Point>& points, sf::Color colour)
{
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            bool inside = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
            {
                const Point& a = points[i];
                const Point& b = points[j];
                if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            if (inside) c.Set(x, y, colour);
        }
}

void Lump(Canvas& c, Point centre, float radius, sf::Color colour, uint32_t seed)
{
    assetgen::Rng rng(seed);
    c.Disc(centre.x, centre.y, radius, colour);
    for (int i = 0; i < 4; ++i)
    {
        const float angle = rng.Range(0.0f, 6.2831853f);
        const float d = radius * rng.Range(0.35f, 0.6f);
        c.Disc(centre.x + std::cos(angle) * d, centre.y + std::sin(angle) * d * 0.8f,
               radius * rng.Range(0.5f, 0.7f), colour);
    }
}

void Speckle(Canvas& c, uint32_t seed, float amount, float dark, float light)
{
    assetgen::Rng rng(seed);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
        {
            const sf::Color p = c.Get(x, y);
            if (!p.a) continue;
            const float roll = rng.Uniform();
            if (roll < amount * 0.6f)
                c.Set(x, y, assetgen::Shade(p, dark));
            else if (roll < amount)
                c.Set(x, y, assetgen::Shade(p, light));
        }
}

void Lay(Canvas& target, Canvas layer, float light, float dark)
{
    layer.Bevel(light, dark);
    target.Blit(layer, 0, 0);
}

void Finish(Canvas& c)
{
    c.Outline(kOutline);
}

sf::Color MetalColour(const std::string& material)
{
    static const std::map<std::string, sf::Color> colours = {
        {"Wood", kWood},
        {"Wooden", kWood},
        {"Stone", {150, 150, 150}},
        {"Copper", {214, 124, 72}},
        {"Iron", {205, 208, 216}},
        {"Gold", {255, 204, 64}},
        {"Diamond", {96, 228, 245}},
        {"Vanadium", {206, 34, 44}},
        {"Tourmaline", {255, 150, 218}},
        {"Sugilite", {146, 52, 224}},
        {"Amber", {236, 146, 24}},
        {"Jade", {46, 160, 70}},
        {"Uranium", {160, 250, 40}},
        {"Coal", {52, 52, 56}},
        {"Silver", {206, 210, 222}},
        {"DEBUG", {255, 0, 238}},
    };
    auto it = colours.find(material);
    return it != colours.end() ? it->second : sf::Color(200, 200, 200);
}

sf::Color OreColour(const std::string& material)
{
    // As the ores show on the world map.
    static const std::map<std::string, sf::Color> colours = {
        {"Coal", {35, 35, 35}},          {"Iron", {150, 118, 104}},  {"Gold", {255, 187, 62}},
        {"Diamond", {62, 225, 255}},     {"Copper", {98, 172, 131}}, {"Sugilite", {120, 0, 226}},
        {"Jade", {18, 117, 17}},         {"Amber", {226, 135, 0}},   {"Vanadium", {193, 0, 0}},
        {"Tourmaline", {255, 161, 230}}, {"Uranium", {155, 255, 0}},
    };
    auto it = colours.find(material);
    return it != colours.end() ? it->second : sf::Color(200, 200, 200);
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.rfind(prefix, 0) == 0;
}

bool EndsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool Contains(const std::string& s, const std::string& part)
{
    return s.find(part) != std::string::npos;
}

std::string FirstWord(const std::string& s)
{
    return s.substr(0, s.find('_'));
}
} // namespace itemicons
