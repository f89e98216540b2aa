// UIText's shadow and MultilineText's layout, drawn for real.
#include "engine/MultilineText.h"
#include "engine/UIText.h"
#include "support/TestSupport.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

using Torvane::MultilineText;
using Torvane::UIText;

namespace
{
constexpr const char* kFont = "Fonts/ReadexPro-Bold.ttf";

// Lowest row holding a pixel that passes the test, or -1.
template <class Pred> int LowestRow(const sf::Image& image, Pred pred)
{
    for (int y = static_cast<int>(image.getSize().y) - 1; y >= 0; --y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (pred(image.getPixel(x, static_cast<unsigned>(y)))) return y;
    return -1;
}

// How far below the text its shadow reaches, in pixels.
int ShadowDrop(UIText& text)
{
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(200, 200));
    target.clear(sf::Color(128, 128, 128));
    text.Draw(target);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    const int textBottom = LowestRow(image, [](sf::Color c) { return c.r > 200 && c.g > 200; });
    const int shadowBottom = LowestRow(image, [](sf::Color c) { return c.r < 90; });
    return shadowBottom - textBottom;
}
} // namespace

TEST(UIText, ShadowOffsetFollowsTheStoredSizeOnly)
{
    testsupport::TempWorkDir dir;
    UIText text(kFont, "H", {40, 40}, 50);
    EXPECT_EQ(text.size, 30.0f); // the shadow stays at the default size until told otherwise
    EXPECT_NEAR(ShadowDrop(text), 3, 1);
    text.SetCharacterSize(50);
    EXPECT_NEAR(ShadowDrop(text), 5, 1);
    // Drawing leaves the text where and as it was.
    EXPECT_EQ(text.text.getPosition(), sf::Vector2f(40, 40));
    EXPECT_EQ(text.text.getFillColor(), sf::Color::White);
}

TEST(UIText, CentredTextStaysCentredWhenResized)
{
    testsupport::TempWorkDir dir;
    UIText text(kFont, "Centre", {300, 200}, 30, true);
    text.SetCharacterSize(60);
    const sf::FloatRect bounds = text.text.getGlobalBounds();
    EXPECT_NEAR(bounds.left + bounds.width / 2, 300.0f, 1.0f);
    EXPECT_NEAR(bounds.top + bounds.height / 2, 200.0f, 1.0f);
    EXPECT_EQ(text.position, sf::Vector2f(300, 200));
}

TEST(MultilineText, LinesAreSpacedByOnePointTwoCharacterSizes)
{
    testsupport::TempWorkDir dir;
    MultilineText text(kFont, "First\\nSecond\\nThird", {50, 100});
    ASSERT_EQ(text.lines.size(), 3u);
    text.SetCharacterSize(20);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(400, 300));
    text.Draw(target);
    EXPECT_FLOAT_EQ(text.line.position.y, 100.0f + 2 * 24.0f);
    text.lineSpacing = 1.5f;
    text.Draw(target);
    EXPECT_FLOAT_EQ(text.line.position.y, 100.0f + 2 * 36.0f);
}

TEST(UIText, MissingFontDrawsNothingAndDoesNotCrash)
{
    testsupport::TempWorkDir dir(false);
    testsupport::CaptureOutput capture;
    UIText text("Fonts/Nope.ttf", "x", {0, 0}, 30);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(50, 50));
    text.Draw(target);
    EXPECT_NE(capture.Out().find("Failed to load Font: "), std::string::npos);
}
