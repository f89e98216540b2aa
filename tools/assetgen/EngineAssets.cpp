// The engine's own assets: the window icon, the logo, the three mouse cursors and the UI click.
#include "AssetGen.h"
#include "Audio.h"
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
using assetgen::Canvas;
using assetgen::Mix;
using assetgen::Shade;

// Draws the engine's small pictures and its click in code and saves them through two separate
// generators, one for pictures and one for sound. The icon and cursors are text grids that
// FromRows turns into pixels, while the logo is painted in layers on one canvas, where the order
// of the layers decides what stays visible. The icon and the logo share one set of colours, and
// the cursors share a palette of their own.
constexpr float kPi = 3.14159265f;

// Draws a grid of characters through a palette; characters not in it stay transparent.
Canvas FromRows(const std::vector<std::string>& rows, const std::map<char, sf::Color>& palette)
{
    Canvas canvas(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (auto it = palette.find(rows[y][x]); it != palette.end())
                canvas.Set(static_cast<int>(x), static_cast<int>(y), it->second);
    return canvas;
}

const sf::Color kOutline(34, 14, 18);
const sf::Color kScaleDark(110, 24, 22);
const sf::Color kScale(168, 42, 30);
const sf::Color kScaleLight(214, 78, 42);
const sf::Color kHorn(236, 214, 170);
const sf::Color kEmber(255, 140, 30);
const sf::Color kEmberHot(255, 230, 120);

// A drake's head in profile with an ember glowing at its mouth.
Canvas DrakeHead()
{
    return FromRows(
        {
            "................",
            "..oo............",
            ".ohho...........",
            "..ohho..........",
            "...ohRoooo......",
            "...oRRRRRRoo....",
            "..oRRRyoRRRRo...",
            "..oRRRRRRRRRRo..",
            ".odrRRRRRRRRRRo.",
            ".odrrRRRRRooooo.",
            ".oddrrRRRo..ofo.",
            "..oddrrRRRo.oyfo",
            "..odddrrRRRo.oo.",
            "...oddddrrro....",
            "....ooooooo.....",
            "................",
        },
        {{'o', kOutline},
         {'d', kScaleDark},
         {'r', kScale},
         {'R', kScaleLight},
         {'h', kHorn},
         {'f', kEmber},
         {'y', kEmberHot}});
}

// The logo: a drake coiled around an ember on a dark medallion (64 x 64 logical pixels).
Canvas Logo()
{
    constexpr int n = 64;
    constexpr float c = 31.5f;
    Canvas canvas(n, n);

    // Medallion: dark stone with a lighter rim, lit from the top left.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the medallion are never set, which leaves the picture's corners
            // transparent.
            if (r > 30.5f) continue;
            // Falls along the diagonal from about 1.36 at the upper left edge to 0.64 at the lower
            // right.
            const float light = 1.0f - 0.25f * (dx + dy) / 30.0f;
            const float noise = assetgen::ValueNoise(x * 0.35f, y * 0.35f, assetgen::SeedFromName("Logo"));
            sf::Color stone = Shade(sf::Color(46, 38, 52), light * (0.9f + 0.2f * noise));
            // Bands are tested from the outside in: a rim beyond 27.5, a dark groove one pixel
            // wide, then the stone.
            if (r > 27.5f)
                stone = Shade(sf::Color(120, 96, 88), light);
            else if (r > 26.5f)
                stone = sf::Color(24, 18, 26);
            canvas.Set(x, y, stone);
        }

    // The ember's glow, then its core.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < 16.0f)
            {
                const float t = 1.0f - r / 16.0f;
                // Blended rather than set, so the stone shows through. The squared falloff keeps
                // the glow near the ember: alpha is close to 150 at the middle but only 37 at half
                // the radius.
                canvas.Blend(x, y, assetgen::WithAlpha(kEmber, static_cast<uint8_t>(150 * t * t)));
            }
        }
    canvas.Disc(c, c + 1.0f, 6.0f, kEmber);
    // Each smaller, hotter disc moves half a pixel further up and left, in line with the light on
    // the stone.
    canvas.Disc(c - 0.5f, c + 0.5f, 4.0f, Mix(kEmber, kEmberHot, 0.6f));
    canvas.Disc(c - 1.0f, c, 2.0f, kEmberHot);

    // The drake's body: a thick spiral, thin at the tail (inside) and broad at the neck.
    const float turns = 1.55f;
    // The spiral is roughly 146 pixels long, so 400 steps put the discs about half a pixel apart
    // at most and they merge into a smooth body.
    const int steps = 400;
    sf::Vector2f head;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / steps;
        // t runs from the tail at 0 to the neck at 1. The angle is built backwards from the neck,
        // so changing turns moves the tail and leaves the head at the upper left.
        const float angle = -0.75f * kPi - (1.0f - t) * turns * 2.0f * kPi;
        // At the neck the outlined body reaches 21 + 4.2 + 1 = 26.2 from the centre, just inside
        // the groove at 26.5.
        const float radius = 9.0f + 12.0f * t;
        const float x = c + std::cos(angle) * radius;
        const float y = c + std::sin(angle) * radius;
        const float thickness = 1.0f + 3.2f * t;
        canvas.Disc(x, y, thickness + 1.0f, kOutline);
        // Overwritten at every step; the value left after the loop is the neck's end, from which
        // the whole head is placed.
        head = {x, y};
    }
    // The outline needs its own complete pass first: in a shared loop, each new outline disc would
    // cover the fill of the step before. The angle, radius and thickness formulas must match those
    // above.
    for (int i = 0; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / steps;
        const float angle = -0.75f * kPi - (1.0f - t) * turns * 2.0f * kPi;
        const float radius = 9.0f + 12.0f * t;
        const float x = c + std::cos(angle) * radius;
        const float y = c + std::sin(angle) * radius;
        const float thickness = 1.0f + 3.2f * t;
        canvas.Disc(x, y, thickness, Mix(kScaleDark, kScale, t));
        // A row of lighter scales along the body's outer side.
        const float ox = x + std::cos(angle) * thickness * 0.5f;
        const float oy = y + std::sin(angle) * thickness * 0.5f;
        // Offset by half the thickness with a radius of 0.35 of it, a scale reaches 0.85 of the
        // way out and stays within the fill.
        canvas.Disc(ox, oy, thickness * 0.35f, Mix(kScale, kScaleLight, t));
    }

    // Head at the neck's end, its snout turned to the ember, a horn swept back and a glowing eye.
    const sf::Vector2f toCentre = sf::Vector2f(c, c) - head;
    const float len = std::sqrt(toCentre.x * toCentre.x + toCentre.y * toCentre.y);
    // Unit vector from the head to the ember. The head is 21 pixels from the centre, so len is not
    // zero. With side at right angles to it, the face is laid out in the head's own directions and
    // follows if the neck moves.
    const sf::Vector2f d(toCentre.x / len, toCentre.y / len);
    const sf::Vector2f side(-d.y, d.x);
    const sf::Vector2f snout = head + d * 7.0f;
    const sf::Vector2f hornTip = head - d * 9.0f + side * 3.0f;
    for (int i = 0; i <= 20; ++i)
    {
        const float t = i / 20.0f;
        const sf::Vector2f p = head * (1.0f - t) + hornTip * t;
        // The horn's outline goes under the head, which hides its root. The lighter horn is
        // painted after the head, so it shows from the head's centre out to the tip.
        canvas.Disc(p.x, p.y, 2.6f - 1.8f * t, kOutline);
    }
    // Both outline discs come before both fills; outlining the snout after the head was filled
    // would draw a dark seam between them.
    canvas.Disc(head.x, head.y, 7.5f, kOutline);
    canvas.Disc(snout.x, snout.y, 5.0f, kOutline);
    canvas.Disc(head.x, head.y, 6.5f, kScaleLight);
    canvas.Disc(snout.x, snout.y, 4.0f, kScaleLight);
    canvas.Disc(snout.x - side.x * 1.5f, snout.y - side.y * 1.5f, 2.0f, kScale);
    for (int i = 0; i <= 20; ++i)
    {
        const float t = i / 20.0f;
        const sf::Vector2f p = head * (1.0f - t) + hornTip * t;
        canvas.Disc(p.x, p.y, 1.6f - 1.2f * t, kHorn);
    }
    // On the same side as the horn; the darker patch on the snout lies on the opposite side.
    const sf::Vector2f eye = head + d * 1.5f + side * 2.5f;
    canvas.Disc(eye.x, eye.y, 1.6f, kOutline);
    canvas.Disc(eye.x, eye.y, 0.9f, kEmberHot);
    return canvas;
}

// Cursors are drawn on 16 x 16 logical pixels and doubled to 32 x 32. The game's hotspot is
// (12, 8) in the doubled picture, so every cursor points at logical pixel (6, 4).
const std::map<char, sf::Color> kCursorPalette = {
    {'o', sf::Color(20, 16, 24)},    {'W', sf::Color(244, 236, 214)}, {'w', sf::Color(196, 184, 164)},
    {'s', sf::Color(176, 184, 196)}, {'S', sf::Color(226, 232, 240)}, {'b', sf::Color(120, 78, 40)},
    {'B', sf::Color(164, 112, 58)},
};

// The tip is the single pixel in row 4, column 6, counted from zero. The blank rows above and
// columns to the left hold it there, so trimming them would shift where clicks land.
Canvas Pointer()
{
    return FromRows(
        {
            "................",
            "................",
            "................",
            "................",
            "......o.........",
            "......oo........",
            "......oWo.......",
            "......oWWo......",
            "......oWWWo.....",
            "......oWWWWo....",
            "......oWWWWWo...",
            "......oWWoooo...",
            "......oWooWo....",
            "......oo.oWo....",
            "..........owo...",
            "...........oo...",
        },
        kCursorPalette);
}

// Row 4, column 6 falls in the top of the raised finger, just under its outline.
Canvas Selector()
{
    return FromRows(
        {
            "................",
            "................",
            "................",
            ".....oo.........",
            "....oWWo........",
            "....oWWo........",
            "....oWWoooo.....",
            "....oWWoWWoo....",
            ".oo.oWWoWWoWoo..",
            "oWWooWWWWWWWWwo.",
            "oWWWoWWWWWWWWwo.",
            ".oWWWWWWWWWWWwo.",
            "..oWWWWWWWWWwo..",
            "...oWWWWWWWwo...",
            "....owwwwwwo....",
            ".....oooooo.....",
        },
        kCursorPalette);
}

// The upper end of the metal head starts at row 4, column 6; the handle runs away to the lower
// left.
Canvas Pickaxe()
{
    return FromRows(
        {
            "................",
            "................",
            "................",
            "................",
            "......oo........",
            "......oSoo......",
            ".......oSSoo....",
            "........osSSoo..",
            ".......obossSSo.",
            "......oBbo.osso.",
            ".....oBbo...oso.",
            "....oBbo....oso.",
            "...oBbo......oo.",
            "..oBbo..........",
            "..obo...........",
            "...o............",
        },
        kCursorPalette);
}

// A short, soft interface blip: a high sine falling a little in pitch, with a tiny tick.
assetgen::Pcm Click()
{
    assetgen::Pcm pcm = assetgen::Silence(0.07);
    const double rate = pcm.sampleRate;
    double phase = 0.0;
    for (size_t i = 0; i < pcm.samples.size(); ++i)
    {
        const double t = i / rate;
        // Falls from 1320 Hz to 1152 Hz over the 0.07 seconds.
        const double freq = 1320.0 - 2400.0 * t;
        // Adds up cycles sample by sample, since multiplying the changing frequency by the time
        // would bend the pitch further than intended.
        phase += freq / rate;
        // A rise over the first half millisecond avoids a jump at the start; the decay then brings
        // the tone down to about 1.5 percent by the end.
        const double env = std::exp(-t * 60.0) * std::min(1.0, t * 2000.0);
        pcm.samples[i] = static_cast<float>(std::sin(2.0 * kPi * phase) * env * 0.6);
    }
    assetgen::Pcm tick = assetgen::NoiseBurst(0.006, assetgen::SeedFromName("Click"), 0.8f);
    assetgen::Envelope(tick, 0.0005, 0.004, 0.0f, 0.0);
    assetgen::MixInto(pcm, tick, 0, 0.25f);
    // Brings the remaining tail down to silence so the end does not crackle.
    assetgen::FadeOut(pcm, 0.02);
    // Last, because the mixed-in tick changes the peak that this sets to 0.7.
    assetgen::Normalize(pcm, 0.7f);
    return pcm;
}
} // namespace

ASSETGEN(engine_pictures, "engine icon, logo and cursors")
{
    // The last argument enlarges whole pixels: the icon becomes 64 x 64 and the logo 256 x 256.
    // The cursors need exactly 2 to keep their hotspot at (12, 8).
    assetgen::SavePng(DrakeHead(), assetgen::Prepare(assets, "icon.png"), 4);
    assetgen::SavePng(Logo(), assetgen::Prepare(assets, "Logo.png"), 4);
    assetgen::SavePng(Pointer(), assetgen::Prepare(assets, "Sprites/Cursor.png"), 2);
    assetgen::SavePng(Selector(), assetgen::Prepare(assets, "Sprites/Selector.png"), 2);
    assetgen::SavePng(Pickaxe(), assetgen::Prepare(assets, "Sprites/Pickor.png"), 2);
}

ASSETGEN(engine_click, "UI click")
{
    assetgen::WriteOgg(Click(), assetgen::Prepare(assets, "Sounds/UI/Click.ogg"));
}
