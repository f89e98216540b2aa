// The player's weapon effects and spell pictures: the vanadium slash, the tourmaline shard, the
// sugilite blade, the fire texture the slash shader blends in, and the laser beam sheet (shared with
// the bosses' beams).
#include "AssetGen.h"
#include "PngWriter.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace assetgen;

constexpr float kPi = 3.14159265f;

const sf::Color kVanadium{193, 0, 0};
const sf::Color kTourmaline{255, 161, 230};
const sf::Color kTourmalineRoot{96, 196, 128};
const sf::Color kSugilite{120, 0, 226};

// A crescent travelling to the right (the sprite's +x is its direction of flight): bright leading
// edge, red body, a thinning tail of sparks behind it.
void DrawSlash(Canvas& c)
{
    const V2 outer{25.0f, 32.0f}, inner{14.0f, 32.0f};
    const float ro = 27.0f, ri = 25.0f;
    Rng rng(SeedFromName("Attack_Vanadium"));
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
        {
            const V2 p{x + 0.5f, y + 0.5f};
            const float dOuter = Length(p - outer), dInner = Length(p - inner);
            if (dOuter > ro || dInner < ri) continue;
            // 0 at the inner edge, 1 at the leading edge.
            const float across = (dInner - ri) / std::max(0.001f, (ro - dOuter) + (dInner - ri));
            sf::Color col;
            if (ro - dOuter < 1.2f)
                col = sf::Color(255, 244, 220);
            else if (across > 0.72f)
                col = sf::Color(255, 120, 80);
            else if (across > 0.4f)
                col = Shade(kVanadium, 1.15f);
            else
                col = WithAlpha(Shade(kVanadium, 0.8f), static_cast<uint8_t>(120 + 200 * across));
            c.Set(x, y, col);
        }
    // Sparks trailing behind the blade.
    for (int i = 0; i < 26; ++i)
    {
        const float a = rng.Range(-1.1f, 1.1f);
        const float r = rng.Range(10.0f, 22.0f);
        const V2 s = inner + V2{std::cos(a) * r, std::sin(a) * r};
        c.Blend(static_cast<int>(s.x), static_cast<int>(s.y),
                i % 3 ? sf::Color(255, 90, 60, 200) : sf::Color(255, 230, 200, 230));
    }
}

// A hexagonal crystal prism from `base` towards `tip`: a lit left face, a dark right face and a
// pointed end.
void Crystal(Canvas& c, V2 base, V2 tip, float halfWidth, sf::Color colour)
{
    const V2 axis = tip - base;
    const float len = Length(axis);
    const V2 dir = axis * (1.0f / len);
    const V2 side{-dir.y, dir.x};
    const V2 shoulder = base + dir * (len * 0.72f);
    const std::vector<V2> left = {base - side * halfWidth, shoulder - side * halfWidth, tip, base};
    const std::vector<V2> right = {base, tip, shoulder + side * halfWidth, base + side * halfWidth};
    FlatPolygon(c, left, Shade(colour, 1.2f));
    FlatPolygon(c, right, Shade(colour, 0.82f));
    c.Line(static_cast<int>(base.x), static_cast<int>(base.y), static_cast<int>(tip.x),
           static_cast<int>(tip.y), Shade(colour, 1.45f));
}

void DrawShard(Canvas& c)
{
    const V2 root{32.0f, 40.0f};
    // Watermelon tourmaline: pink crystals on a green root.
    Crystal(c, root, {16.0f, 14.0f}, 5.0f, kTourmaline);
    Crystal(c, root, {48.0f, 16.0f}, 5.0f, kTourmaline);
    Crystal(c, root, {32.0f, 4.0f}, 6.5f, Shade(kTourmaline, 1.05f));
    LitEllipse(c, {32.0f, 44.0f}, 11.0f, 6.0f, 0.0f, kTourmalineRoot);
    Crystal(c, {30.0f, 46.0f}, {22.0f, 58.0f}, 3.5f, kTourmalineRoot);
    Crystal(c, {34.0f, 46.0f}, {44.0f, 56.0f}, 3.5f, kTourmalineRoot);
    c.Outline(Shade(kTourmaline, 0.3f));
}

// A spectral blade pointing up (the game turns the sprite's top along its flight).
void DrawBlade(Canvas& c)
{
    const sf::Color light = Mix(kSugilite, sf::Color::White, 0.45f);
    FlatPolygon(c, {{16, 2}, {21, 10}, {21, 44}, {16, 47}, {11, 44}, {11, 10}}, kSugilite);
    FlatPolygon(c, {{16, 2}, {16, 47}, {11, 44}, {11, 10}}, light);
    c.Line(16, 4, 16, 44, sf::Color(240, 210, 255));
    c.Rect(7, 46, 18, 3, Shade(kSugilite, 0.7f));
    c.Rect(14, 49, 4, 9, sf::Color(70, 40, 90));
    LitEllipse(c, {16.0f, 59.5f}, 2.6f, 2.2f, 0, sf::Color(255, 120, 255));
    c.Outline(Shade(kSugilite, 0.3f));
    // A soft glow around the blade.
    const Canvas solid = c;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (!solid.Get(x, y).a)
                for (int r = 1; r <= 2; ++r)
                    if (solid.Get(x - r, y).a || solid.Get(x + r, y).a || solid.Get(x, y - r).a ||
                        solid.Get(x, y + r).a)
                    {
                        c.Set(x, y, WithAlpha(light, r == 1 ? 110 : 50));
                        break;
                    }
}

// A seamless fire texture: tongues of flame rising through periodic noise.
void DrawFire(Canvas& c)
{
    const uint32_t seed = SeedFromName("Background_Fireball");
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
        {
            float n = 0, amp = 1, total = 0;
            for (int o = 0; o < 3; ++o)
            {
                const int period = 4 << o;
                const float fx = static_cast<float>(x) * period / c.Width();
                const float fy = static_cast<float>(y) * period / c.Height();
                n += amp * ValueNoise(fx, fy * 0.5f + fx * 0.0f, seed + o, period);
                total += amp;
                amp *= 0.5f;
            }
            n /= total;
            const float tongues = 0.5f + 0.5f * std::sin(2 * kPi * (x * 3.0f / c.Width()) + n * 6.0f);
            const float heat = std::clamp(0.55f * n + 0.45f * tongues, 0.0f, 1.0f);
            sf::Color col;
            if (heat > 0.8f)
                col = sf::Color(255, 246, 190);
            else if (heat > 0.62f)
                col = sf::Color(255, 196, 60);
            else if (heat > 0.45f)
                col = sf::Color(255, 112, 0);
            else if (heat > 0.3f)
                col = sf::Color(200, 40, 10);
            else
                col = sf::Color(110, 14, 8);
            c.Set(x, y, col);
        }
}

// One laser frame: a beam running down the frame's middle with bright bands travelling along it.
// `width` scales the beam (the start and end frames are thinner), `phase` moves the bands.
void DrawBeam(Canvas& c, int ox, int oy, int size, float width, float phase)
{
    const float half = size * 0.5f;
    const float core = size * 0.09f * width, inner = size * 0.2f * width, outer = size * 0.34f * width,
                glow = size * 0.48f * width;
    for (int y = 0; y < size; ++y)
    {
        const float band = 0.5f + 0.5f * std::sin(2 * kPi * (y / 31.25f) - phase);
        const float wobble = 1.0f + 0.12f * std::sin(2 * kPi * (y / 62.5f) + phase * 0.5f);
        for (int x = 0; x < size; ++x)
        {
            const float d = std::fabs(x + 0.5f - half) / wobble;
            sf::Color col = sf::Color::Transparent;
            if (d < core)
                col = sf::Color(245, 252, 255);
            else if (d < inner)
                col = band > 0.55f ? sf::Color(170, 240, 255) : sf::Color(110, 210, 255);
            else if (d < outer)
                col = sf::Color(40, 110, 255, static_cast<uint8_t>(band > 0.5f ? 230 : 200));
            else if (d < glow)
                col = sf::Color(20, 40, 255, static_cast<uint8_t>(band > 0.6f ? 110 : 70));
            if (col.a) c.Set(ox + x, oy + y, col);
        }
    }
}
} // namespace

ASSETGEN(player_effects, "player weapon effects")
{
    {
        Canvas c(64, 64);
        DrawSlash(c);
        WritePng(Prepare(assets, "Sprites/Player/Attack_Vanadium.png"), c, 4);
    }
    {
        Canvas c(64, 64);
        DrawShard(c);
        WritePng(Prepare(assets, "Sprites/Player/Tourmaline.png"), c, 4);
    }
    {
        Canvas c(32, 64);
        DrawBlade(c);
        WritePng(Prepare(assets, "Sprites/Player/Sugilite.png"), c, 4);
    }
    {
        Canvas c(64, 64);
        DrawFire(c);
        WritePng(Prepare(assets, "Sprites/Particles/Background_Fireball.png"), c, 4);
    }
}

// 500 x 500 frames, twelve to a row, two rows. The player's beam plays frames 0-1 (start), 2-13
// (loop) and 14-16 (end); the bosses loop the whole second row.
ASSETGEN(laser_sheet, "laser beam sheet")
{
    constexpr int kSize = 125; // logical pixels per 500-pixel frame
    Canvas sheet(12 * kSize, 2 * kSize);
    for (int f = 0; f < 24; ++f)
    {
        float width = 1.0f;
        if (f == 0)
            width = 0.35f;
        else if (f == 1)
            width = 0.7f;
        else if (f >= 14 && f <= 16)
            width = 0.85f - 0.15f * (f - 14);
        DrawBeam(sheet, (f % 12) * kSize, (f / 12) * kSize, kSize, width, 2 * kPi * f / 12.0f);
    }
    WritePng(Prepare(assets, "Sprites/Hades/Laser.png"), sheet, 4);
}
