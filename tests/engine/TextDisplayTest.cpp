// UIText's shadow and MultilineText's layout, drawn for real; the readable size of each font of
// the game; the texts a frame draws, as a DrawnTexts notes them.
#include "engine/DrawnTexts.h"
#include "engine/MultilineText.h"
#include "engine/ResourceManager.h"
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

// How many rows a capital H drawn white at `size` in `font` covers: how tall its capitals come out.
int CapitalRows(const sf::Font& font, unsigned size)
{
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(64, 64));
    target.clear(sf::Color::Black);
    sf::Text h("H", font, size);
    h.setPosition(8, 4);
    target.draw(h);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    int top = -1, bottom = -1;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y).r > 128)
            {
                if (top < 0) top = static_cast<int>(y);
                bottom = static_cast<int>(y);
            }
    return top < 0 ? 0 : bottom - top + 1;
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

// Each font of the game is read at no less than ten pixels, and at the size where its capitals come
// out eight pixels tall, as they do at ten in the reading fonts: the heavy display font of the
// titles, buttons and names draws them six pixels tall at ten, and is read at eleven. A size, a
// screen's unit, keep to it.
TEST(ReadableText, EachFontIsReadWhereItsCapitalsComeOutEightPixelsTall)
{
    testsupport::TempWorkDir dir;
    const bool cached = Torvane::ResourceManager::Exists();
    Torvane::ResourceManager& resources = Torvane::ResourceManager::Instance();
    const sf::Font& display = resources.GetFont("Fonts/RenegadePursuit.ttf");
    const sf::Font& reading = resources.GetFont("Fonts/ReadexPro-Bold.ttf");
    for (const char* path : {"Fonts/RenegadePursuit.ttf", "Fonts/ReadexPro-Bold.ttf",
                             "Fonts/ReadexPro-Regular.ttf", "Fonts/Rexlia-Rg.ttf"})
    {
        SCOPED_TRACE(path);
        const sf::Font& font = resources.GetFont(path);
        const unsigned size = Torvane::ReadableSize(font);
        EXPECT_GE(size, 10u);
        EXPECT_GE(CapitalRows(font, size), 8);
        if (size > 10u) EXPECT_LT(CapitalRows(font, size - 1), 8) << "a smaller size would do";
        // A font loaded beside the cache's, measured as it is asked, says the same.
        sf::Font own;
        ASSERT_TRUE(own.loadFromFile((testsupport::AssetsDir() / path).string()));
        EXPECT_EQ(Torvane::ReadableSize(own), size);
    }
    EXPECT_EQ(Torvane::ReadableSize(display), 11u);
    EXPECT_EQ(Torvane::ReadableSize(sf::Font()), 10u) << "a font that draws nothing keeps the plain floor";

    const struct
    {
        float scaled;
        const sf::Font* font;
        unsigned size;
    } texts[] = {{3.4f, &reading, 10},
                 {9.99f, &reading, 10},
                 {10.0f / 22.0f * 22.0f, &reading, 10},
                 {16.9f, &reading, 16},
                 {3.4f, &display, 11},
                 {10.9f, &display, 11},
                 {11.0f / 15.0f * 15.0f, &display, 11},
                 {16.9f, &display, 16}};
    for (const auto& t : texts)
        EXPECT_EQ(Torvane::TextSize(t.scaled, *t.font), t.size) << t.scaled;

    EXPECT_FLOAT_EQ(Torvane::ReadableUnit(0.3125f, 20.0f, reading), 0.5f);
    EXPECT_FLOAT_EQ(Torvane::ReadableUnit(0.3125f, 20.0f, display), 0.55f);
    EXPECT_FLOAT_EQ(Torvane::ReadableUnit(0.75f, 20.0f, display), 0.75f);
    EXPECT_FLOAT_EQ(Torvane::ReadableUnit(0.3f, 0.0f, display), 0.3f) << "no text, no floor";
    if (!cached) Torvane::ResourceManager::Destroy();
}

// While a DrawnTexts lives, every text drawn through DrawText or a UIText is noted with where it
// lands (the states' transform too) and a UIText with its shadow; an inner one takes them while it
// lives; none is noted once it is gone.
TEST(DrawnTexts, NotesEachTextDrawnWhileItLivesAndWhereItLands)
{
    testsupport::TempWorkDir dir;
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    const sf::Font& font = Torvane::ResourceManager::Instance().GetFont(kFont);
    sf::Text plain("plain", font, 20);
    plain.setPosition(10, 20);
    UIText shadowed(kFont, "shadowed", {5, 5}, 30);
    sf::RenderStates moved;
    moved.transform.translate(100, 0).scale(0.5f, 0.5f);

    Torvane::DrawText(target, plain);
    {
        Torvane::DrawnTexts outer;
        Torvane::DrawText(target, plain);
        {
            Torvane::DrawnTexts inner;
            shadowed.Draw(target);
            ASSERT_EQ(inner.Texts().size(), 1u);
            EXPECT_EQ(inner.Texts()[0].text.getString(), "shadowed");
            EXPECT_FLOAT_EQ(inner.Texts()[0].shadow, 3.0f);
            const sf::FloatRect letters = shadowed.text.getGlobalBounds();
            const sf::FloatRect covered = inner.Texts()[0].Covered();
            EXPECT_FLOAT_EQ(covered.width, letters.width + 3.0f);
            EXPECT_FLOAT_EQ(covered.height, letters.height + 3.0f);
        }
        Torvane::DrawText(target, plain, moved);
        ASSERT_EQ(outer.Texts().size(), 2u);
        EXPECT_EQ(outer.Texts()[0].Bounds(), plain.getGlobalBounds());
        EXPECT_FLOAT_EQ(outer.Texts()[0].Scale(), 1.0f);
        const sf::FloatRect at = outer.Texts()[1].Bounds();
        EXPECT_FLOAT_EQ(at.left, 100 + plain.getGlobalBounds().left / 2);
        EXPECT_FLOAT_EQ(at.width, plain.getGlobalBounds().width / 2);
        EXPECT_FLOAT_EQ(outer.Texts()[1].Scale(), 0.5f);
        EXPECT_EQ(shadowed.text.getFillColor(), sf::Color::White) << "the text's own colour is put back";
    }
    Torvane::DrawText(target, plain); // no one notes it, and nothing breaks
}
