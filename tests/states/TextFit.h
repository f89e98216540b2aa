#pragma once
// What the fit tests ask of a text the player must read: a character size of at least ten pixels
// as drawn, and its drawn bounds (its shadow's too) on its own box, in the smallest window the
// settings allow, the usual ones and the large and odd-shaped screens a fullscreen game is shown
// on, at every interface size.
#include "DrawnArea.h"
#include "engine/Settings.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"

#include <SFML/Graphics/Text.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace fit
{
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
inline float DrawnSize(const sf::Text& text)
{
    return static_cast<float>(text.getCharacterSize()) * std::min(text.getScale().x, text.getScale().y);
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

// A text the player reads: at least the readable size, and on its box.
inline void ExpectReadableOn(const std::string& what, const sf::Text& text, const sf::FloatRect& box)
{
    const std::string shown = text.getString().toAnsiString();
    EXPECT_GE(DrawnSize(text), static_cast<float>(Torvane::kMinTextSize)) << what << " \"" << shown << "\"";
    EXPECT_TRUE(drawn::Within(text.getGlobalBounds(), box))
        << what << " \"" << shown << "\" " << drawn::Describe(text.getGlobalBounds()) << " off "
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
} // namespace fit
