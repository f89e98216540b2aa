// Replacing a texture's pixels without a flush: the new pixels are drawn, and the texture the
// drawing had bound stays bound (SFML draws on without binding it again).
#include "engine/TexturePixels.h"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

TEST(TexturePixels, NewPixelsAreDrawnAndTheDrawingsOwnTextureStaysBound)
{
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(8, 4));
    sf::Image red;
    red.create(4, 4, sf::Color::Red);
    sf::Texture drawn;
    ASSERT_TRUE(drawn.loadFromImage(red));
    sf::Texture replaced;
    ASSERT_TRUE(replaced.create(4, 4));

    sf::Sprite left(drawn);
    target.clear(sf::Color::Black);
    target.draw(left); // SFML now takes `drawn` for bound
    std::array<std::uint8_t, 4 * 4 * 4> blue{};
    for (size_t i = 0; i < blue.size(); i += 4)
    {
        blue[i + 2] = 255;
        blue[i + 3] = 255;
    }
    Torvane::ReplacePixels(replaced, blue.data());
    sf::Sprite right(drawn);
    right.setPosition(4.0f, 0.0f);
    target.draw(right); // drawn with `drawn` again, not with the texture just written
    target.display();
    const sf::Image picture = target.getTexture().copyToImage();
    EXPECT_EQ(picture.getPixel(1, 1), sf::Color::Red);
    EXPECT_EQ(picture.getPixel(5, 1), sf::Color::Red);

    // The new pixels themselves are drawn.
    target.clear(sf::Color::Black);
    target.draw(sf::Sprite(replaced));
    target.display();
    EXPECT_EQ(target.getTexture().copyToImage().getPixel(2, 2), sf::Color::Blue);
}
