// The spells' pictures and sounds: the spell wheel (plain, and with each sector lit) and its four
// spell icons, the fire ball's embers and the fire pictures its shaders paint with, and the
// sounds of casting the fire ball, gravity and full power.
#include "AssetGen.h"
#include "Audio.h"
#include "PngWriter.h"
#include "Shapes.h"

#include <cmath>
#include <string>

using namespace assetgen;

namespace
{
constexpr float kPi = 3.14159265f;

const sf::Color kRim(215, 190, 255);
const sf::Color kFace(52, 30, 86);
const sf::Color kLit(150, 95, 230);
const sf::Color kLine(200, 170, 255);

// The sector (0 to n - 1) a point at angle `a` (screen axes, y down) lies in: clockwise from the
// right for three or four sectors, the left then the right half for two.
int SectorOf(int n, float dx, float a)
{
    if (n <= 1) return 0;
    if (n == 2) return dx >= 0.0f ? 1 : 0;
    if (a < 0.0f) a += 2.0f * kPi;
    const int s = static_cast<int>(a / (2.0f * kPi / n));
    return s < n ? s : n - 1;
}

// 250 logical pixels across (1000 in the file): a ring of n sectors with sector `lit` (1-based,
// 0 for none) glowing, around a dark hub.
Canvas Wheel(int n, int lit)
{
    constexpr int kSize = 250;
    constexpr float r = kSize / 2.0f, outer = 118.0f, hub = 30.0f;
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > outer) continue;
            if (d > outer - 4.0f)
            {
                c.Set(x, y, Lit(kRim, dx / d, dy / d));
                continue;
            }
            if (d < hub)
            {
                c.Set(x, y, d > hub - 3.0f ? kLine : Shade(kFace, 0.6f));
                continue;
            }
            const int s = SectorOf(n, dx, std::atan2(dy, dx));
            sf::Color face = s + 1 == lit ? kLit : kFace;
            // A faint rise towards the rim, so the ring reads as a dish.
            face = Shade(face, 0.85f + 0.3f * (d - hub) / (outer - hub));
            c.Set(x, y, WithAlpha(face, s + 1 == lit ? 235 : 200));
        }
    // Dividers between the sectors.
    if (n == 2)
    {
        c.Line(125, 125 - static_cast<int>(outer) + 4, 125, 125 - static_cast<int>(hub), kLine);
        c.Line(125, 125 + static_cast<int>(hub), 125, 125 + static_cast<int>(outer) - 4, kLine);
    }
    else if (n >= 3)
        for (int s = 0; s < n; ++s)
        {
            const V2 dir = Dir(2.0f * kPi * s / n);
            const V2 a = V2{r, r} + dir * hub, b = V2{r, r} + dir * (outer - 4.0f);
            c.Line(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), kLine);
        }
    return c;
}

// A round violet badge, 24 logical pixels across, for a symbol drawn over it.
Canvas Badge(sf::Color tint)
{
    Canvas c(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            const float dx = x + 0.5f - 12.0f, dy = y + 0.5f - 12.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 11.0f) continue;
            c.Set(x, y, d > 9.5f ? Lit(kRim, dx / d, dy / d) : Mix(kFace, tint, 0.25f));
        }
    return c;
}

Canvas FireIcon()
{
    Canvas c = Badge(sf::Color(255, 120, 30));
    c.Ellipse(12.0f, 14.5f, 4.5f, 5.0f, sf::Color(230, 70, 20));
    for (int i = 0; i < 3; ++i) // three tongues
        c.Line(9 + 3 * i, 13, 10 + 2 * i, 5 + (i == 1 ? 0 : 2), sf::Color(255, 140, 30));
    c.Ellipse(12.0f, 15.5f, 2.5f, 3.0f, sf::Color(255, 210, 80));
    c.Disc(12.0f, 16.5f, 1.2f, sf::Color(255, 250, 200));
    c.Outline(sf::Color(40, 10, 10));
    return c;
}

Canvas GravityIcon()
{
    Canvas c = Badge(sf::Color(140, 200, 255));
    const sf::Color arrow(190, 230, 255);
    // An arrow up over an arrow down: the fall turned around.
    c.Line(12, 4, 12, 11, arrow);
    c.Line(12, 4, 8, 8, arrow);
    c.Line(12, 4, 16, 8, arrow);
    c.Line(12, 13, 12, 20, Shade(arrow, 0.6f));
    c.Line(12, 20, 9, 17, Shade(arrow, 0.6f));
    c.Line(12, 20, 15, 17, Shade(arrow, 0.6f));
    c.Rect(6, 12, 12, 1, sf::Color(240, 240, 255));
    c.Outline(sf::Color(10, 20, 40));
    return c;
}

Canvas LazerIcon()
{
    Canvas c = Badge(sf::Color(60, 120, 255));
    // A beam from the lower left to the upper right with a bright core.
    for (int i = -1; i <= 1; ++i)
        c.Line(4 + (i < 0 ? 1 : 0), 19 + i, 19 + i, 4, sf::Color(70, 140, 255));
    c.Line(4, 19, 19, 4, sf::Color(235, 250, 255));
    c.Disc(5.0f, 18.0f, 2.5f, sf::Color(120, 200, 255));
    c.Disc(5.0f, 18.0f, 1.2f, sf::Color(255, 255, 255));
    c.Outline(sf::Color(5, 10, 40));
    return c;
}

Canvas PowerIcon()
{
    Canvas c = Badge(sf::Color(255, 220, 60));
    // A lightning bolt.
    const sf::Color bolt(255, 225, 70);
    for (int i = 0; i < 3; ++i)
    {
        c.Line(14 + i, 3, 8 + i, 12, bolt);
        c.Line(10 + i, 12, 15 + i, 12, bolt);
        c.Line(15 + i, 12, 9 + i, 21, bolt);
    }
    c.Line(15, 3, 9, 12, sf::Color(255, 255, 210));
    c.Outline(sf::Color(50, 35, 0));
    return c;
}

// Flame-coloured noise bands that a shader scrolls through a shape: dark red at the bottom to
// yellow at the top, on a fixed seed.
Canvas FirePattern(int size, uint32_t seed)
{
    Canvas c(size, size);
    uint32_t state = seed;
    auto next = [&state]()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) & 0xFFFF) / 65535.0f;
    };
    std::vector<float> wobble(static_cast<size_t>(size));
    for (float& w : wobble)
        w = next();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float wave = 0.5f + 0.5f * std::sin(2.0f * kPi * (x / static_cast<float>(size) * 3.0f) +
                                                      wobble[static_cast<size_t>(y)] * 1.5f);
            const float heat = std::fmod(1.0f - y / static_cast<float>(size) + 0.25f * wave, 1.0f);
            sf::Color col = heat < 0.33f   ? Mix(sf::Color(120, 10, 5), sf::Color(230, 60, 10), heat / 0.33f)
                            : heat < 0.66f ? Mix(sf::Color(230, 60, 10), sf::Color(255, 160, 30), (heat - 0.33f) / 0.33f)
                                           : Mix(sf::Color(255, 160, 30), sf::Color(255, 240, 150), (heat - 0.66f) / 0.34f);
            c.Set(x, y, col);
        }
    return c;
}

// The flying fire ball: a hot core in a ragged orange ball, 32 logical pixels (128 in the file).
Canvas Embers()
{
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
        {
            const float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::atan2(dy, dx);
            const float ragged = 12.0f + 1.2f * std::sin(7.0f * a + 1.0f) + 0.8f * std::sin(11.0f * a);
            if (d > ragged) continue;
            const float t = d / ragged;
            const sf::Color col = t < 0.35f  ? sf::Color(255, 245, 190)
                                  : t < 0.7f ? sf::Color(255, 170, 40)
                                             : sf::Color(220, 70, 15);
            c.Set(x, y, WithAlpha(col, static_cast<uint8_t>(255.0f * (1.0f - 0.5f * t * t))));
        }
    return c;
}

Pcm FireballSound()
{
    // A roaring whoosh with a crackle on top.
    Pcm out = NoiseBurst(0.7, 0xF12E, 0.35f);
    LowPass(out, 1800.0);
    Envelope(out, 0.08, 0.2, 0.6f, 0.35);
    Pcm crackle = NoiseBurst(0.7, 0xC4AC, 0.95f);
    HighPass(crackle, 3000.0);
    for (size_t i = 0; i < crackle.samples.size(); ++i)
        if ((i / 400) % 3 != 0) crackle.samples[i] *= 0.15f;
    MixInto(out, crackle, 0, 0.35f);
    Normalize(out, 0.75f);
    return out;
}

Pcm GravitySound()
{
    // A soft tone that glides upwards, with a shimmer an octave above.
    const double seconds = 0.8;
    Pcm out = Silence(seconds);
    double phase = 0.0, shimmer = 0.0;
    for (size_t i = 0; i < out.samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / out.sampleRate;
        const double f = 220.0 * std::pow(2.0, 1.5 * t / seconds);
        phase += f / out.sampleRate;
        shimmer += 2.0 * f / out.sampleRate;
        out.samples[i] = static_cast<float>(0.5 * std::sin(2.0 * kPi * phase) +
                                            0.15 * std::sin(2.0 * kPi * shimmer) * std::sin(2.0 * kPi * 7.0 * t));
    }
    Envelope(out, 0.05, 0.2, 0.7f, 0.3);
    Normalize(out, 0.7f);
    return out;
}

Pcm PowerUpSound()
{
    // A bright rising arpeggio over a low swell.
    Pcm out = Silence(1.0);
    const double notes[4] = {261.63, 329.63, 392.0, 523.25};
    for (int k = 0; k < 4; ++k)
    {
        Pcm note = Tone(notes[k], 0.45, 0.45f, 3);
        Envelope(note, 0.01, 0.1, 0.5f, 0.25);
        MixInto(out, note, static_cast<size_t>(0.1 * k * out.sampleRate));
    }
    Pcm swell = Tone(130.81, 1.0, 0.35f, 0);
    Envelope(swell, 0.3, 0.3, 0.6f, 0.4);
    MixInto(out, swell, 0);
    Normalize(out, 0.75f);
    return out;
}
} // namespace

ASSETGEN(spell_wheel, "spell wheel and icons")
{
    for (int n = 1; n <= 4; ++n)
    {
        WritePng(Prepare(assets, "UI/Magie/Wheel_" + std::to_string(n) + ".png"), Wheel(n, 0), 4);
        for (int k = 1; k <= n; ++k)
            WritePng(Prepare(assets, "UI/Magie/Wheel_" + std::to_string(n) + "_" + std::to_string(k) + ".png"),
                     Wheel(n, k), 4);
    }
    WritePng(Prepare(assets, "UI/Magie/Etheria_Fire.png"), FireIcon(), 4);
    WritePng(Prepare(assets, "UI/Magie/Etheria_Gravity.png"), GravityIcon(), 4);
    WritePng(Prepare(assets, "UI/Magie/Etheria_Lazer.png"), LazerIcon(), 4);
    WritePng(Prepare(assets, "UI/Magie/Etheria_Power.png"), PowerIcon(), 4);
}

ASSETGEN(fire_spell_art, "fire spell pictures and spell sounds")
{
    WritePng(Prepare(assets, "Spells/embers2.png"), Embers(), 4);
    WritePng(Prepare(assets, "Spells/Fire.png"), FirePattern(64, 0x5F1E), 4);
    WritePng(Prepare(assets, "Sprites/Particles/Flamm.png"), FirePattern(32, 0xF1A4), 4);
    WriteOgg(FireballSound(), Prepare(assets, "Sounds/Effects/Player/Spell_Fireball.ogg"));
    WriteOgg(GravitySound(), Prepare(assets, "Sounds/Effects/Player/Spell_Gravity.ogg"));
    WriteOgg(PowerUpSound(), Prepare(assets, "Sounds/Effects/Player/Spell_Powerup.ogg"));
}
