#pragma once
// What the fit tests ask of a text the player must read: drawn at ten pixels at least, with capitals
// eight pixels tall at least (as a ten-pixel text in the reading fonts has them), and its drawn
// bounds (its shadow's too) on its own box, in the smallest window the settings allow, the usual
// ones and the large and odd-shaped screens a fullscreen game is shown on, at every interface size.
//
// The floor is written here, not read from the game: a test that took it from the constant it
// checks would pass with the floor taken away.
//
// Every text a screen draws goes through Torvane::DrawText, and a DrawnTexts sees them all:
// ExpectEveryTextReadable checks each one of a frame, so that a text added to a screen is checked
// without being named here.
#include "DrawnArea.h"
#include "engine/DrawnTexts.h"
#include "engine/Settings.h"
#include "engine/UIText.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fit
{
// The readable floor: a character size as drawn, and the height of the capitals it gives.
constexpr float kReadableSize = 10.0f;
constexpr float kReadableCapitals = 8.0f;

// The least contrast a text has against what it is read on: the relative luminances of its
// colour and of what is under it, each plus 0.05, one over the other.
constexpr double kReadableContrast = 4.5;

// The smallest window, the usual ones, a tall and a wide one, and large fullscreen desktops.
inline const sf::Vector2u kWindows[] = {{800, 600},  {1280, 720},  {1366, 768}, {1920, 1080},
                                        {800, 1280}, {2560, 1080}, {3840, 2160}};
inline const float kScales[] = {0.75f, 1.0f, 1.25f};

inline std::string Case(sf::Vector2u window, float scale)
{
    return std::to_string(window.x) + "x" + std::to_string(window.y) + " at interface size " +
           std::to_string(scale);
}

inline void UseWindow(sf::Vector2u window, float scale)
{
    Torvane::Settings& settings = Torvane::Settings::Instance();
    settings.WindowWidth = window.x;
    settings.WindowHeight = window.y;
    settings.Fullscreen = false;
    settings.UIScale = scale;
}

// The size a text is drawn at: its character size, times the scale it is drawn with.
inline float DrawnSize(const sf::Text& text, float scale = 1.0f)
{
    return static_cast<float>(text.getCharacterSize()) * std::min(text.getScale().x, text.getScale().y) *
           scale;
}

// How tall its capitals come out: the font's H at its character size, times the scale it is drawn
// with (the states' `scale` too). A text scaled down keeps the letters of its size, only smaller.
inline float CapitalHeight(const sf::Text& text, float scale = 1.0f)
{
    if (!text.getFont()) return 0.0f;
    const float h = text.getFont()->getGlyph(U'H', text.getCharacterSize(), false).bounds.height;
    return h * std::min(text.getScale().x, text.getScale().y) * scale;
}

inline std::string Shown(const sf::Text& text)
{
    const auto utf8 = text.getString().toUtf8();
    return std::string(utf8.begin(), utf8.end());
}

// Readable: large enough, with capitals tall enough.
inline void ExpectReadable(const std::string& what, const sf::Text& text, float scale = 1.0f)
{
    EXPECT_GE(DrawnSize(text, scale), kReadableSize) << what << " \"" << Shown(text) << "\"";
    EXPECT_GE(CapitalHeight(text, scale), kReadableCapitals)
        << what << " \"" << Shown(text) << "\" at " << text.getCharacterSize() << " px";
}

// What a UIText covers: its text and its shadow, size / 10 right and down.
inline sf::FloatRect Covered(const Torvane::UIText& text)
{
    sf::FloatRect r = text.text.getGlobalBounds();
    const float shadow = text.size / 10.0f;
    r.width += shadow;
    r.height += shadow;
    return r;
}

// A text the player reads: readable, and on its box.
inline void ExpectReadableOn(const std::string& what, const sf::Text& text, const sf::FloatRect& box)
{
    ExpectReadable(what, text);
    EXPECT_TRUE(drawn::Within(text.getGlobalBounds(), box))
        << what << " \"" << Shown(text) << "\" " << drawn::Describe(text.getGlobalBounds()) << " off "
        << drawn::Describe(box);
}

// A text drawn with its shadow (a UIText): the shadow, size / 10 right and down, is on the box too.
inline void ExpectReadableOn(const std::string& what, const Torvane::UIText& text, const sf::FloatRect& box)
{
    ExpectReadableOn(what, text.text, box);
    sf::FloatRect shadow = text.text.getGlobalBounds();
    shadow.left += text.size / 10.0f;
    shadow.top += text.size / 10.0f;
    EXPECT_TRUE(drawn::Within(shadow, box))
        << what << "'s shadow " << drawn::Describe(shadow) << " off " << drawn::Describe(box);
}

// What is asked of every text of a frame besides being readable.
struct Rules
{
    // Inside the window, shadow included (a view that scrolls or pans leaves some texts out).
    bool inWindow = true;
    // No two meet (letters and shadows).
    bool apart = true;
    // Boxes drawn over what was drawn before them (a tooltip): a text wholly on one is not compared
    // with the texts it covers.
    std::vector<sf::FloatRect> covers;
};

inline bool Blank(const sf::Text& text)
{
    const sf::String s = text.getString();
    return std::all_of(s.begin(), s.end(), [](sf::Uint32 c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// Every text drawn while `drawn` lived: readable, and as `rules` say. Returns how many were drawn
// with something to read.
inline size_t ExpectEveryTextReadable(const std::string& what, const Torvane::DrawnTexts& drawn,
                                      sf::Vector2u window, const Rules& rules = {})
{
    std::vector<const Torvane::DrawnText*> shown;
    for (const Torvane::DrawnText& text : drawn.Texts())
        if (!Blank(text.text)) shown.push_back(&text);
    const sf::FloatRect whole = drawn::WindowRect(window);
    for (const Torvane::DrawnText* text : shown)
    {
        ExpectReadable(what, text->text, text->StatesScale());
        if (rules.inWindow)
            EXPECT_TRUE(drawn::Within(text->Covered(), whole))
                << what << ": \"" << Shown(text->text) << "\" " << drawn::Describe(text->Covered())
                << " leaves the window";
    }
    const auto coveredBy = [&](const Torvane::DrawnText& over, const Torvane::DrawnText& under)
    {
        return std::any_of(rules.covers.begin(), rules.covers.end(),
                           [&](const sf::FloatRect& cover) {
                               return drawn::Within(over.Covered(), cover) &&
                                      cover.intersects(under.Covered());
                           });
    };
    if (rules.apart)
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j)
            {
                if (coveredBy(*shown[i], *shown[j]) || coveredBy(*shown[j], *shown[i])) continue;
                EXPECT_FALSE(shown[i]->Covered().intersects(shown[j]->Covered()))
                    << what << ": \"" << Shown(shown[i]->text) << "\" "
                    << drawn::Describe(shown[i]->Covered()) << " meets \"" << Shown(shown[j]->text) << "\" "
                    << drawn::Describe(shown[j]->Covered());
            }
    return shown.size();
}

// A colour's relative luminance: its channels made linear, weighted as the eye weighs them.
inline double Luminance(double r, double g, double b)
{
    const auto linear = [](double c)
    {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// How `text` stands out from what lies under its letters in `under` (the frame drawn without its
// letters, one pixel a window pixel): the ratio that all but the twentieth least of the pixels
// under its bounds reach, its colour laid over each as it would be drawn (a text that lets some
// of what is under it through has that much less). 0 when none of its bounds is in the picture.
inline double ContrastOver(const Torvane::DrawnText& text, const sf::Image& under)
{
    const sf::FloatRect bounds = text.Bounds();
    const sf::Vector2u size = under.getSize();
    const int left = std::max(0, static_cast<int>(std::floor(bounds.left)));
    const int top = std::max(0, static_cast<int>(std::floor(bounds.top)));
    const int right = std::min(static_cast<int>(size.x), static_cast<int>(std::ceil(bounds.left + bounds.width)));
    const int bottom = std::min(static_cast<int>(size.y), static_cast<int>(std::ceil(bounds.top + bounds.height)));
    const sf::Color fill = text.text.getFillColor();
    const double alpha = fill.a / 255.0;
    std::vector<double> ratios;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const sf::Color c = under.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            const double back = Luminance(c.r, c.g, c.b);
            const double letters = Luminance(fill.r * alpha + c.r * (1.0 - alpha), fill.g * alpha + c.g * (1.0 - alpha),
                                              fill.b * alpha + c.b * (1.0 - alpha));
            ratios.push_back((std::max(back, letters) + 0.05) / (std::min(back, letters) + 0.05));
        }
    if (ratios.empty()) return 0.0;
    const size_t at = ratios.size() / 20;
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(at), ratios.end());
    return ratios[at];
}

// Draws a frame of `window` with `draw` into `canvas` (made the window's size) without its letters,
// and expects every text it drew (those `which` picks, all by default) to reach kReadableContrast
// against what is under it. Returns the least contrast measured (0 when no text was drawn).
inline double ExpectEveryTextContrasted(const std::string& what, sf::RenderTexture& canvas, sf::Vector2u window,
                                        const std::function<void(sf::RenderTarget&)>& draw,
                                        const std::function<bool(const Torvane::DrawnText&)>& which = {})
{
    if (canvas.getSize() != window && !canvas.create(window.x, window.y))
    {
        ADD_FAILURE() << what << ": no canvas of " << window.x << "x" << window.y;
        return 0.0;
    }
    canvas.setView(canvas.getDefaultView());
    canvas.clear(sf::Color::Black);
    Torvane::DrawnTexts drawn(Torvane::DrawnTexts::Letters::LeftOut);
    draw(canvas);
    canvas.display();
    const sf::Image under = canvas.getTexture().copyToImage();
    double least = 0.0;
    bool any = false;
    for (const Torvane::DrawnText& text : drawn.Texts())
    {
        if (Blank(text.text) || (which && !which(text))) continue;
        const double contrast = ContrastOver(text, under);
        least = any ? std::min(least, contrast) : contrast;
        any = true;
        const sf::Color fill = text.text.getFillColor();
        EXPECT_GE(contrast, kReadableContrast)
            << what << ": \"" << Shown(text.text) << "\" " << drawn::Describe(text.Bounds()) << " in colour ("
            << int(fill.r) << ", " << int(fill.g) << ", " << int(fill.b) << ", " << int(fill.a)
            << ") stands out " << contrast << ":1 from what is under it";
    }
    return least;
}

// The texts a screen is known to show (a skill's name, the points, a number of the HUD) were each
// drawn through DrawText: a text drawn past it, or not drawn, is missing from `drawn`.
inline void ExpectDrawn(const std::string& what, const Torvane::DrawnTexts& drawn,
                        const std::vector<sf::String>& expected)
{
    for (const sf::String& string : expected)
    {
        const bool seen = std::any_of(drawn.Texts().begin(), drawn.Texts().end(),
                                      [&](const Torvane::DrawnText& text) { return text.text.getString() == string; });
        const auto utf8 = string.toUtf8();
        EXPECT_TRUE(seen) << what << ": \"" << std::string(utf8.begin(), utf8.end())
                          << "\" was not drawn through DrawText";
    }
}
} // namespace fit
