// Drawing the background's layers (needs textures, so a display).
#include "support/TestServices.h"
#include "world/WorldBackground.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A layer's top rows that show nothing are not sent to be drawn: the picture stays the one the
// whole layer gives, smoothed or not, at a scale that is no whole number, with a first shown row
// that is barely seen, with see-through pixels that still carry a colour, and for a layer with no
// see-through row, or no shown row at all.
TEST(WorldBackgroundDisplay, LayersLeaveTheirSeeThroughTopOutWithoutChangingThePicture)
{
    constexpr unsigned kWide = 48, kHigh = 27;
    // The first row with a pixel that shows, by layer; kHigh for a layer that shows nothing. The
    // second layer's first row is barely seen.
    const unsigned firstShown[] = {0, 13, 20, kHigh};
    std::vector<sf::Texture> textures(std::size(firstShown));
    for (size_t i = 0; i < textures.size(); ++i)
    {
        sf::Image image;
        image.create(kWide, kHigh, sf::Color(200, 10, 90, 0)); // see-through, with a colour
        for (unsigned y = firstShown[i]; y < kHigh; ++y)
            for (unsigned x = 0; x < kWide; ++x)
                image.setPixel(x, y,
                               sf::Color(static_cast<sf::Uint8>(x * 5), static_cast<sf::Uint8>(y * 9),
                                         static_cast<sf::Uint8>(40 * i),
                                         y == firstShown[i] && i == 1 ? 1 : 255));
        ASSERT_TRUE(textures[i].loadFromImage(image));
    }

    for (const bool smooth : {false, true})
        for (const float scale : {1.0f, 2.37f})
        {
            std::vector<sf::Sprite> layers;
            for (sf::Texture& texture : textures)
            {
                texture.setSmooth(smooth);
                layers.emplace_back(texture);
                layers.back().setScale(scale, scale);
            }
            const auto draw = [&](bool whole)
            {
                sf::RenderTexture target;
                EXPECT_TRUE(target.create(static_cast<unsigned>(kWide * scale) - 7,
                                          static_cast<unsigned>(kHigh * scale)));
                target.clear(sf::Color(37, 197, 223));
                WorldBackground background{testsupport::Services().resources};
                if (whole)
                {
                    // Every layer whole, where the background puts it: at its offset and a width
                    // further left.
                    for (size_t i = 0; i < layers.size(); ++i)
                    {
                        sf::Sprite layer = layers[i];
                        const float w = layer.getGlobalBounds().width;
                        const float offset = WorldBackground::LayerOffset(i, 0.0f, w, 1.0f);
                        layer.setPosition(offset, 0.0f);
                        target.draw(layer);
                        layer.setPosition(offset - w, 0.0f);
                        target.draw(layer);
                    }
                }
                else
                    background.DrawLayers(target, layers, 1.0f);
                target.display();
                return target.getTexture().copyToImage();
            };
            const sf::Image want = draw(true);
            const sf::Image got = draw(false);
            int wrong = 0;
            for (unsigned y = 0; y < want.getSize().y; ++y)
                for (unsigned x = 0; x < want.getSize().x; ++x)
                    wrong += got.getPixel(x, y) != want.getPixel(x, y);
            EXPECT_EQ(wrong, 0) << (smooth ? "smoothed" : "not smoothed") << " at scale " << scale;
            for (const sf::Sprite& layer : layers)
                EXPECT_EQ(layer.getTextureRect(), sf::IntRect(0, 0, kWide, kHigh))
                    << "the layer is left as it was";
        }
}
