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
#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace fit
{
// The readable floor: a character size as drawn, and the height of the capitals it gives.
constexpr float kReadableSize = 10.0f;
constexpr float kReadableCapitals = 8.0f;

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
} // namespace fit
