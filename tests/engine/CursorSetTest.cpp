/*
 * Checks how pictures are resized to 32 by 32 cursor images and what a set with nothing loaded
 * hands out. The scaling is called directly on images built in memory, so no picture file is
 * needed.
 */
#include "engine/CursorSet.h"

#include <gtest/gtest.h>

using Torvane::CursorSet;

namespace
{
// Every pixel distinct: red = x, green = y.
sf::Image Gradient(unsigned w, unsigned h)
{
    sf::Image image;
    image.create(w, h);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
            image.setPixel(x, y, sf::Color(static_cast<sf::Uint8>(x), static_cast<sf::Uint8>(y), 7, 255));
    return image;
}
} // namespace

TEST(CursorSet, ImagesAreScaledToThirtyTwoByNearestNeighbour)
{
    // Covers shrinking, enlarging, an exact fit, uneven sides and a single pixel. For 100x40 the
    // last output pixel (31, 31) reads source (96, 38): 100 * 31 / 32 and 40 * 31 / 32, both
    // rounded down.
    const struct
    {
        unsigned w, h;
    } sizes[] = {{64, 64}, {16, 16}, {32, 32}, {100, 40}, {1, 1}};
    for (const auto& s : sizes)
    {
        const sf::Image out = CursorSet::ScaleToCursor(Gradient(s.w, s.h));
        ASSERT_EQ(out.getSize(), sf::Vector2u(32, 32));
        for (unsigned y = 0; y < 32; ++y)
            for (unsigned x = 0; x < 32; ++x)
                ASSERT_EQ(out.getPixel(x, y), sf::Color(static_cast<sf::Uint8>(s.w * x / 32),
                                                        static_cast<sf::Uint8>(s.h * y / 32), 7, 255))
                    << s.w << "x" << s.h << " at " << x << "," << y;
    }
    // 64 -> every second pixel; 16 -> each pixel doubled.
    EXPECT_EQ(CursorSet::ScaleToCursor(Gradient(64, 64)).getPixel(5, 9), sf::Color(10, 18, 7, 255));
    EXPECT_EQ(CursorSet::ScaleToCursor(Gradient(16, 16)).getPixel(5, 9), sf::Color(2, 4, 7, 255));
}

TEST(CursorSet, EmptyImageGivesOpaqueBlack)
{
    // A default image is 0 by 0 and has no pixel to sample, yet the result must still have full
    // cursor size.
    const sf::Image out = CursorSet::ScaleToCursor(sf::Image());
    EXPECT_EQ(out.getSize(), sf::Vector2u(32, 32));
    EXPECT_EQ(out.getPixel(12, 8), sf::Color(0, 0, 0, 255));
}

TEST(CursorSet, AnEmptySetAndIndicesOutsideItsThreeGiveNoCursor)
{
    // Nothing is loaded, so even 0 to 2 give null.
    CursorSet set;
    for (int i : {-1, 0, 1, 2, 3})
        EXPECT_EQ(set.Get(i), nullptr) << i;
}
