// Pictures of the splash, settings, credits and tutorial screens: the backdrop behind the settings
// and the credits, the three settings category icons, the splash logo, and the tutorial pop-up
// (waiting for the step, and the step done).
#include "AssetGen.h"
#include "Paint.h"
#include "UiKit.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace assetgen;
using namespace assetgen::ui;

sf::Color Mix(sf::Color a, sf::Color b, float t)
{
    const auto lerp = [t](sf::Uint8 x, sf::Uint8 y) { return static_cast<sf::Uint8>(x + (y - x) * t); };
    return sf::Color(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a));
}

// 480 x 270 (1920 x 1080 drawn): a dusk sky over two rows of hills and a dark cave band.
Canvas Backdrop()
{
    Canvas c(480, 270);
    const sf::Color top(40, 30, 70), horizon(200, 110, 90);
    for (int y = 0; y < 270; ++y)
        c.Rect(0, y, 480, 1, Mix(top, horizon, std::min(1.0f, y / 170.0f)));
    Rng rng(SeedFromName("UI/Background.png"));
    for (int i = 0; i < 60; ++i)
        c.Set(rng.Range(0, 479), rng.Range(0, 100),
              sf::Color(230, 220, 255, static_cast<sf::Uint8>(rng.Range(80, 200))));
    const struct
    {
        float base, amplitude, period;
        sf::Color colour;
    } hills[] = {{160, 18, 90, sf::Color(70, 50, 90)}, {190, 14, 60, sf::Color(40, 34, 60)}};
    for (const auto& h : hills)
        for (int x = 0; x < 480; ++x)
        {
            const int top = static_cast<int>(h.base + h.amplitude * std::sin(x / h.period * 6.2831f) +
                                             h.amplitude * 0.4f * std::sin(x / (h.period * 0.37f)));
            c.Rect(x, top, 1, 270 - top, h.colour);
        }
    c.Rect(0, 230, 480, 40, sf::Color(22, 18, 30));
    for (int i = 0; i < 40; ++i)
        c.Rect(rng.Range(0, 476), rng.Range(234, 266), 3, 2, sf::Color(236, 124, 44, 120));
    return c;
}

// 32 x 32 icons, drawn at a third of their size or less on the tabs.
Canvas GearIcon()
{
    Canvas c(32, 32);
    for (int k = 0; k < 8; ++k)
    {
        const float a = k * 0.7854f;
        c.Disc(16 + 11 * std::cos(a), 16 + 11 * std::sin(a), 3.5f, sf::Color::White);
    }
    c.Disc(16, 16, 11, sf::Color::White);
    c.Disc(16, 16, 4.5f, sf::Color::Transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (std::hypot(x + 0.5f - 16, y + 0.5f - 16) < 4.5f) c.Set(x, y, sf::Color::Transparent);
    c.Outline(kInk);
    return c;
}

Canvas ScreenIcon()
{
    Canvas c(32, 32);
    c.Rect(3, 5, 26, 18, sf::Color::White);
    c.Rect(6, 8, 20, 12, sf::Color(90, 150, 220));
    c.Rect(14, 23, 4, 3, sf::Color::White);
    c.Rect(9, 26, 14, 2, sf::Color::White);
    c.Outline(kInk);
    return c;
}

Canvas SpeakerIcon()
{
    Canvas c(32, 32);
    c.Rect(4, 12, 6, 8, sf::Color::White);
    for (int x = 10; x < 17; ++x)
        c.Rect(x, 12 - (x - 10), 1, 8 + 2 * (x - 10), sf::Color::White);
    for (int r : {5, 9})
        for (int a = -40; a <= 40; a += 4)
        {
            const float t = a * 3.14159f / 180.0f;
            c.Set(static_cast<int>(19 + r * std::cos(t)), static_cast<int>(16 + r * std::sin(t)),
                  sf::Color::White);
            c.Set(static_cast<int>(20 + r * std::cos(t)), static_cast<int>(16 + r * std::sin(t)),
                  sf::Color::White);
        }
    c.Outline(kInk);
    return c;
}

// 320 x 180 (a 16:9 picture): an ember emblem, a flame in a ring, on the dark.
Canvas Logo()
{
    Canvas c(320, 180, sf::Color(16, 10, 24));
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
        {
            const float d = std::hypot(x - 160.0f, (y - 90.0f) * 1.0f);
            if (d > 52 && d < 58) c.Set(x, y, Shade(kEmber, 0.8f + 0.4f * std::sin(x * 0.2f)));
            const float dx = (x - 160.0f) / 22.0f, dy = (y - 96.0f) / 38.0f;
            const float flame = dx * dx + (dy > 0 ? dy * dy * 2.5f : dy * dy);
            if (flame < 1.0f) c.Set(x, y, Mix(sf::Color(255, 230, 140), kEmber, flame));
        }
    return c;
}

// 160 x 26 (640 x 104 drawn): the hint's panel, with a badge at its left end.
Canvas PopUp(bool done)
{
    Canvas c(160, 26);
    Panel(c, 0, 0, 160, 26);
    const sf::Color badge = done ? kGo : kEmber;
    c.Rect(150, 3, 7, 20, badge);
    if (done) DrawIcon(c, Icon::Check, 148, 8, sf::Color::White);
    return c;
}
} // namespace

ASSETGEN(screens_art, "splash, settings, credits and tutorial pictures")
{
    SavePng(Backdrop(), Prepare(assets, "UI/Background.png"));
    SavePng(GearIcon(), Prepare(assets, "UI/Settings/General.png"));
    SavePng(ScreenIcon(), Prepare(assets, "UI/Settings/Display.png"));
    SavePng(SpeakerIcon(), Prepare(assets, "UI/Settings/Audio.png"));
    SavePng(Logo(), Prepare(assets, "Splash/Mirandel.png"));
    SavePng(PopUp(true), Prepare(assets, "UI/Tutorial_PopUp_1.png"));
    SavePng(PopUp(false), Prepare(assets, "UI/Tutorial_PopUp_2.png"));
}
