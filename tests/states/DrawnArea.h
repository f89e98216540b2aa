#pragma once
// The rectangle of the pixels a drawing covers, read back from a transparent picture of the window
// with a margin round it, so that what leaves the window is seen too.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

namespace drawn
{
struct Box
{
    std::string name;
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive window pixels; right < 0: nothing drawn
    bool Empty() const { return right < 0; }
    bool Meets(const Box& o) const
    {
        return !Empty() && !o.Empty() && left <= o.right && o.left <= right && top <= o.bottom &&
               o.top <= bottom;
    }
    bool Meets(const sf::FloatRect& r) const
    {
        return !Empty() && left < r.left + r.width && r.left <= right && top < r.top + r.height &&
               r.top <= bottom;
    }
    // Inside the rectangle, give or take `slack` pixels (the picture is read at a coarser step).
    bool Inside(const sf::FloatRect& r, float slack) const
    {
        return Empty() || (left >= r.left - slack && top >= r.top - slack &&
                           right + 1 <= r.left + r.width + slack && bottom + 1 <= r.top + r.height + slack);
    }
};

inline std::string Describe(const Box& b)
{
    std::ostringstream out;
    out << b.name << " [" << b.left << ".." << b.right << "] x [" << b.top << ".." << b.bottom << "]";
    return out.str();
}

inline std::string Describe(const sf::FloatRect& r)
{
    std::ostringstream out;
    out << "[" << r.left << ".." << r.left + r.width << "] x [" << r.top << ".." << r.top + r.height << "]";
    return out.str();
}

// Whether `inner` lies inside `outer`, give or take `slack` pixels.
inline bool Within(const sf::FloatRect& inner, const sf::FloatRect& outer, float slack = 0.5f)
{
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
           inner.left + inner.width <= outer.left + outer.width + slack &&
           inner.top + inner.height <= outer.top + outer.height + slack;
}

inline sf::FloatRect WindowRect(sf::Vector2u window)
{
    return {0.f, 0.f, static_cast<float>(window.x), static_cast<float>(window.y)};
}

class Canvas
{
public:
    static constexpr int kMargin = 64; // room drawn round the window, to see what leaves it
    static constexpr int kStep = 2;    // window pixels per pixel of the picture read back

    // A picture of the window with the margin round it, in window coordinates, at half size: the
    // read-back is what takes the time, and two pixels are precision enough.
    bool Make(sf::Vector2u window)
    {
        if (!target.create((window.x + 2 * kMargin) / kStep, (window.y + 2 * kMargin) / kStep)) return false;
        target.setView(sf::View(sf::FloatRect(-kMargin, -kMargin, static_cast<float>(window.x + 2 * kMargin),
                                              static_cast<float>(window.y + 2 * kMargin))));
        return true;
    }

    // The pixels `draw` covers, in window coordinates.
    Box Covered(const std::string& name, const std::function<void(sf::RenderTarget&)>& draw)
    {
        target.clear(sf::Color::Transparent);
        draw(target);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        Box box{name, static_cast<int>(image.getSize().x), static_cast<int>(image.getSize().y), -1, -1};
        for (unsigned y = 0; y < image.getSize().y; ++y)
        {
            const sf::Uint8* row = image.getPixelsPtr() + 4 * y * image.getSize().x;
            for (unsigned x = 0; x < image.getSize().x; ++x)
                if (row[4 * x + 3] != 0)
                {
                    box.left = std::min(box.left, static_cast<int>(x));
                    box.top = std::min(box.top, static_cast<int>(y));
                    box.right = std::max(box.right, static_cast<int>(x));
                    box.bottom = std::max(box.bottom, static_cast<int>(y));
                }
        }
        if (box.Empty()) return box;
        box.left = box.left * kStep - kMargin;
        box.right = box.right * kStep + kStep - 1 - kMargin;
        box.top = box.top * kStep - kMargin;
        box.bottom = box.bottom * kStep + kStep - 1 - kMargin;
        return box;
    }

    sf::RenderTexture target;
};
} // namespace drawn
