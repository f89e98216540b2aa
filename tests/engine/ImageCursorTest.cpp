/*
 * Checks that RGBA pixels become packed ARGB words with colour scaled by alpha, and that a picture
 * without pixels gives a null cursor.
 */
#include "engine/ImageCursor.h"

#include <gtest/gtest.h>

using Torvane::ImageCursor;

TEST(ImageCursor, PixelsBecomePremultipliedArgbRowByRow)
{
    const struct
    {
        sf::Color colour;
        // Alpha takes the top byte. For (255, 128, 0, 51) the scale is 51/255 = 0.2: red 51
        // (0x33), green 25.6 rounded to 26 (0x1A).
        uint32_t argb;
    } cases[] = {
        {sf::Color(255, 0, 0, 255), 0xFFFF0000},     {sf::Color(12, 34, 56, 255), 0xFF0C2238},
        {sf::Color(255, 255, 255, 128), 0x80808080}, {sf::Color(200, 100, 50, 0), 0x00000000},
        {sf::Color(0, 0, 0, 255), 0xFF000000},       {sf::Color(255, 128, 0, 51), 0x33331A00},
    };
    sf::Image image;
    image.create(3, 2);
    for (unsigned i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, cases[i].colour);
    const std::vector<uint32_t> argb = ImageCursor::ToPremultipliedArgb(image);
    ASSERT_EQ(argb.size(), 6u);
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(argb[i], cases[i].argb) << i;
}

TEST(ImageCursor, AnEmptyPictureMakesNoCursor)
{
    EXPECT_EQ(ImageCursor::FromPixels(sf::Image(), {0, 0}), nullptr);
}
