#pragma once
// Points and rectangles in window pixels, as a station's panel hands them to the station. The
// stations resolve a click at a point to one of their slots with these alone, so their rules run
// (and are tested) without a window; the panels in states/ convert from the window's own vectors.
#include <type_traits>

struct PanelPoint
{
    float x = 0.f;
    float y = 0.f;

    constexpr PanelPoint() = default;
    constexpr PanelPoint(float x, float y) : x(x), y(y) {}
    // From any two-float vector of the screen (a window point, the window size).
    template <class V, class = std::enable_if_t<std::is_arithmetic_v<decltype(V{}.x)> &&
                                                std::is_arithmetic_v<decltype(V{}.y)>>>
    constexpr PanelPoint(const V& v) : x(static_cast<float>(v.x)), y(static_cast<float>(v.y))
    {
    }

    constexpr PanelPoint operator+(PanelPoint o) const { return {x + o.x, y + o.y}; }
    constexpr PanelPoint operator-(PanelPoint o) const { return {x - o.x, y - o.y}; }
    constexpr PanelPoint operator*(float k) const { return {x * k, y * k}; }
    constexpr PanelPoint operator/(float k) const { return {x / k, y / k}; }
    constexpr bool operator==(PanelPoint o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(PanelPoint o) const { return !(*this == o); }
};

// A rectangle from its top-left corner; it holds the points of its left and top edges, not those
// of its right and bottom ones.
struct PanelRect
{
    float left = 0.f;
    float top = 0.f;
    float width = 0.f;
    float height = 0.f;

    constexpr bool Contains(PanelPoint p) const
    {
        return p.x >= left && p.x < left + width && p.y >= top && p.y < top + height;
    }
    constexpr PanelPoint Centre() const { return {left + width / 2, top + height / 2}; }
};
