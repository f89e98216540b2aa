// The mobs' sprite sheets: the slime in its three colours (8 x 5 frames) and the crow (6 x 4
// frames). Frames are 64 x 64 logical pixels (256 on the sheet); the creature stands on the
// point (32, 48) of its frame, the sprites' origin, and looks left (the game mirrors it).
#include "AssetGen.h"
#include "PngWriter.h"
#include "Shapes.h"

#include <cmath>

namespace
{
using namespace assetgen;

constexpr int kFrame = 64;
constexpr float kPi = 3.14159265f;
const sf::Color kOutline{20, 16, 24};

// A slime with its base at `groundY`: a glossy dome of half-width `rx` and height `height`,
// shifted by `dx`, with two eyes; `alpha` fades it.
void DrawSlime(Canvas& frame, sf::Color colour, float rx, float height, float dx, float groundY,
               uint8_t alpha)
{
    Canvas c(kFrame, kFrame);
    const V2 centre{32.0f + dx, groundY - height * 0.5f};
    LitEllipse(c, centre, rx, height * 0.5f, 0.0f, colour);
    // A flat bottom where it rests.
    for (int x = static_cast<int>(centre.x - rx * 0.8f); x <= static_cast<int>(centre.x + rx * 0.8f); ++x)
        c.Set(x, static_cast<int>(groundY) - 1, Shade(colour, 0.7f));
    // The gloss, top left.
    FlatEllipse(c, {centre.x - rx * 0.4f, centre.y - height * 0.22f}, rx * 0.22f, height * 0.1f, -0.5f,
                sf::Color(255, 255, 255, 200));
    // Eyes on the left side: it looks left.
    const float eyeY = centre.y - height * 0.05f;
    for (float ex : {centre.x - rx * 0.45f, centre.x - rx * 0.05f})
    {
        c.Disc(ex, eyeY, std::max(1.2f, rx * 0.11f), sf::Color(250, 250, 250));
        c.Disc(ex - 0.6f, eyeY + 0.3f, std::max(0.7f, rx * 0.06f), kOutline);
    }
    c.Outline(kOutline);
    if (alpha < 255)
        for (int y = 0; y < kFrame; ++y)
            for (int x = 0; x < kFrame; ++x)
            {
                sf::Color p = c.Get(x, y);
                p.a = static_cast<uint8_t>(p.a * alpha / 255);
                c.Set(x, y, p);
            }
    frame.Blit(c, 0, 0);
}

Canvas SlimeSheet(sf::Color colour)
{
    Canvas sheet(8 * kFrame, 5 * kFrame);
    auto at = [&](int column, int row, auto&& draw)
    {
        Canvas frame(kFrame, kFrame);
        draw(frame);
        sheet.Blit(frame, column * kFrame, row * kFrame);
    };
    for (int i = 0; i < 8; ++i)
    {
        const float t = static_cast<float>(i) / 8.0f * 2.0f * kPi;
        // Idle: breathing squash and stretch.
        at(i, 0,
           [&](Canvas& f)
           { DrawSlime(f, colour, 14.0f + std::sin(t), 18.0f - 1.5f * std::sin(t), 0, 48, 255); });
        // Walk: a small hop forward and back.
        at(i, 1,
           [&](Canvas& f)
           {
               const float hop = std::max(0.0f, std::sin(t)) * 4.0f;
               DrawSlime(f, colour, 14.0f - hop * 0.3f, 18.0f + hop * 0.5f, -std::sin(t) * 2.0f, 48 - hop,
                         255);
           });
    }
    // Wind-up: squashing lower and wider.
    for (int i = 0; i < 3; ++i)
        at(i, 2, [&](Canvas& f) { DrawSlime(f, colour, 15.0f + 2.0f * i, 16.0f - 3.0f * i, 0, 48, 255); });
    // Airborne: stretched and off the ground.
    for (int i = 0; i < 2; ++i)
        at(3 + i, 2,
           [&](Canvas& f) { DrawSlime(f, colour, 11.0f + i, 24.0f - 2.0f * i, 0, 40.0f - 4.0f * i, 255); });
    // Landing: a splat that recovers.
    for (int i = 0; i < 3; ++i)
        at(5 + i, 2,
           [&](Canvas& f) { DrawSlime(f, colour, 20.0f - 2.5f * i, 10.0f + 3.0f * i, 0, 48, 255); });
    // Dying: melting into a fading puddle.
    for (int i = 0; i < 4; ++i)
        at(i, 4,
           [&](Canvas& f) {
               DrawSlime(f, colour, 15.0f + 3.0f * i, 16.0f - 3.5f * i, 0, 48,
                         static_cast<uint8_t>(255 - 50 * i));
           });
    return sheet;
}

// The crow looking left, its wing raised by `wing` (-1 down .. 1 up), tilted by `tilt` radians.
void DrawCrow(Canvas& frame, float wing, float tilt, float headBob, bool perched, bool dead)
{
    Canvas c(kFrame, kFrame);
    const sf::Color black{34, 32, 40};
    const sf::Color sheen{60, 58, 84};
    const V2 body{33.0f, perched ? 38.0f : 34.0f};
    auto p = [&](V2 local) { return body + Rotate(local, tilt); };
    // Tail.
    FlatPolygon(c, {p({8, -2}), p({20, -5}), p({20, 3}), p({8, 3})}, Shade(black, 0.8f));
    LitEllipse(c, body, 11.0f, 7.0f, tilt, black);
    // Head and beak.
    const V2 head = p({-10, -6 + headBob});
    LitEllipse(c, head, 5.5f, 5.0f, 0.0f, black);
    FlatPolygon(c, {head + V2{-4, -1}, head + V2{-10, 1}, head + V2{-4, 2}}, sf::Color(210, 170, 60));
    c.Disc(head.x - 2.0f, head.y - 1.5f, dead ? 0.6f : 1.2f,
           dead ? sf::Color(200, 200, 200) : sf::Color(235, 200, 60));
    // Legs when perched.
    if (perched)
        for (float lx : {30.0f, 36.0f})
            c.Line(static_cast<int>(lx), 44, static_cast<int>(lx) - 1, 48, sf::Color(90, 80, 60));
    // The wing from the shoulder.
    const V2 shoulder = p({0, -3});
    const V2 tip = shoulder + Rotate(V2{14.0f, 0.0f}, -kPi * 0.5f * wing + tilt + 0.3f);
    FlatPolygon(c, {shoulder + V2{-5, 0}, tip, shoulder + V2{6, 1}}, sheen);
    c.Line(static_cast<int>(shoulder.x), static_cast<int>(shoulder.y), static_cast<int>(tip.x),
           static_cast<int>(tip.y), Shade(sheen, 1.3f));
    c.Outline(kOutline);
    frame.Blit(c, 0, 0);
}

Canvas CrowSheet()
{
    Canvas sheet(6 * kFrame, 4 * kFrame);
    for (int i = 0; i < 6; ++i)
    {
        const float t = static_cast<float>(i) / 6.0f * 2.0f * kPi;
        Canvas perched(kFrame, kFrame);
        DrawCrow(perched, -0.6f + 0.1f * std::sin(t), 0.0f, std::sin(t) * 1.5f, true, false);
        sheet.Blit(perched, i * kFrame, 0);
        Canvas flying(kFrame, kFrame);
        DrawCrow(flying, std::cos(t), 0.0f, 0.0f, false, false);
        sheet.Blit(flying, i * kFrame, kFrame);
    }
    Canvas diving(kFrame, kFrame);
    DrawCrow(diving, 0.9f, -0.5f, 0.0f, false, false);
    sheet.Blit(diving, 0, 2 * kFrame);
    Canvas dead(kFrame, kFrame);
    DrawCrow(dead, -0.2f, kPi, 0.0f, false, true);
    sheet.Blit(dead, 0, 3 * kFrame);
    return sheet;
}
} // namespace

ASSETGEN(mob_sprites, "Mob sprite sheets")
{
    SavePng(SlimeSheet(sf::Color(96, 196, 72)),
            Prepare(assets, "Sprites/Mobs/Spritesheet_-_Mob_-_Slime_Vert.png"));
    SavePng(SlimeSheet(sf::Color(214, 64, 52)),
            Prepare(assets, "Sprites/Mobs/Spritesheet_-_Mob_-_Slime_Rouge.png"));
    SavePng(SlimeSheet(sf::Color(72, 128, 226)),
            Prepare(assets, "Sprites/Mobs/Spritesheet_-_Mob_-_Slime_Bleu.png"));
    SavePng(CrowSheet(), Prepare(assets, "Sprites/Mobs/Spritesheet_-_Mob_-_Bird.png"));
}
