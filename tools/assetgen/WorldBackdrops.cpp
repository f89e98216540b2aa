// The backdrops the world shows that the menu scenes do not: the beach ("Beach_<k>.png", layers
// back to front, 480 x 270 like the other scenes so the world scales them alike) and the Creator's
// two star fields ("Sprites/Creator/Star_1.png", an opaque night, and "Star_2.png", brighter stars
// on a transparent ground drawn over it). Every layer wraps seamlessly at its left and right edges.
#include "AssetGen.h"
#include "Paint.h"
#include "PngWriter.h"

#include <cmath>
#include <string>

namespace
{
using namespace assetgen;

constexpr int kW = 480, kH = 270;

// Smooth noise along x that repeats every kW pixels.
float Wave(float x, int cells, uint32_t seed)
{
    return ValueNoise(x * cells / kW, 0.5f, seed, cells);
}

void Gradient(Canvas& c, sf::Color top, sf::Color bottom, int from, int to)
{
    for (int y = from; y < to; ++y)
    {
        const float t = static_cast<float>(y - from) / static_cast<float>(to - from);
        // Flat bands with a checker dither where they meet: the pixel-art look of the other skies.
        const float banded = std::floor(t * 8.0f) / 8.0f;
        for (int x = 0; x < kW; ++x)
        {
            const float dither = (x + y) % 2 == 0 && t * 8.0f - std::floor(t * 8.0f) > 0.6f ? 0.125f : 0.0f;
            c.Set(x, y, Mix(top, bottom, std::min(1.0f, banded + dither)));
        }
    }
}

void WriteLayer(const std::filesystem::path& assets, const std::string& path, const Canvas& c)
{
    WritePng(Prepare(assets, path), c, 1);
}

// A palm leaning on (x, ground), drawn on both sides of the seam.
void Palm(Canvas& c, int x, int ground, int height, uint32_t seed)
{
    const sf::Color trunk(122, 86, 50), leaf(46, 128, 64);
    for (int dx : {-kW, 0, kW})
    {
        const int bx = x + dx;
        const float lean = (Wave(static_cast<float>(x), 4, seed) - 0.5f) * 0.6f;
        int tx = bx, ty = ground;
        for (int j = 0; j < height; ++j)
        {
            tx = bx + static_cast<int>(lean * j * j / height);
            ty = ground - j;
            c.Rect(tx - 1, ty, 3, 1, j % 4 == 0 ? Shade(trunk, 0.8f) : trunk);
        }
        for (int k = 0; k < 6; ++k)
        {
            const float a = -2.6f + k * 0.42f;
            for (int r = 0; r < height / 2; ++r)
            {
                const float droop = 0.02f * r * r;
                c.Set(tx + static_cast<int>(std::cos(a) * r), ty + static_cast<int>(std::sin(a) * r + droop),
                      r % 3 == 0 ? Shade(leaf, 1.2f) : leaf);
            }
        }
    }
}
} // namespace

ASSETGEN(world_beach, "world background: beach")
{
    const uint32_t s = SeedFromName("Beach");
    // Back: the sky with a low sun.
    Canvas sky(kW, kH);
    Gradient(sky, sf::Color(70, 140, 222), sf::Color(252, 222, 170), 0, kH);
    sky.Disc(360.0f, 150.0f, 16.0f, sf::Color(255, 244, 200));
    WriteLayer(assets, "Sprites/WorldBackgrounds/Beach_0.png", sky);

    // The sea to the horizon, with glints.
    Canvas sea(kW, kH);
    Gradient(sea, sf::Color(40, 104, 176), sf::Color(70, 150, 200), 170, kH);
    Rng glints(s + 1);
    for (int i = 0; i < 90; ++i)
    {
        const int x = glints.Range(0, kW - 1), y = glints.Range(175, kH - 1);
        sea.Rect(x, y, glints.Range(2, 6), 1, sf::Color(200, 230, 250, 200));
    }
    WriteLayer(assets, "Sprites/WorldBackgrounds/Beach_1.png", sea);

    // The sand with its wet edge, shells and palms.
    Canvas sand(kW, kH);
    for (int x = 0; x < kW; ++x)
    {
        const int top = 205 + static_cast<int>(18.0f * Wave(static_cast<float>(x), 3, s + 2));
        for (int y = top; y < kH; ++y)
        {
            const float n = ValueNoise(x * 0.2f, y * 0.2f, s + 3, 96);
            sf::Color col = y < top + 3 ? sf::Color(196, 178, 128) : sf::Color(238, 214, 150);
            if (n > 0.75f) col = Shade(col, 0.92f);
            sand.Set(x, y, col);
        }
    }
    Rng shells(s + 4);
    for (int i = 0; i < 24; ++i)
        sand.Set(shells.Range(0, kW - 1), shells.Range(232, kH - 2), sf::Color(250, 236, 226));
    for (int i = 0; i < 3; ++i)
        Palm(sand, 60 + i * 160 + shells.Range(0, 40), 226, 70 + shells.Range(0, 20), s + 5 + i);
    WriteLayer(assets, "Sprites/WorldBackgrounds/Beach_2.png", sand);
}

ASSETGEN(creator_stars, "the Creator's star fields")
{
    const uint32_t s = SeedFromName("Creator_Stars");
    Canvas night(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
        {
            // A faint violet nebula over deep blue-black.
            const float n = ValueNoise(x * 6.0f / kW, y * 6.0f / kW, s, 6);
            night.Set(x, y,
                      Mix(sf::Color(6, 6, 20), sf::Color(54, 20, 80), std::max(0.0f, n - 0.45f) * 1.4f));
        }
    Rng dim(s + 1);
    for (int i = 0; i < 500; ++i)
        night.Set(dim.Range(0, kW - 1), dim.Range(0, kH - 1), sf::Color(150, 150, 190));
    WriteLayer(assets, "Sprites/Creator/Star_1.png", night);

    Canvas bright(kW, kH);
    Rng stars(s + 2);
    for (int i = 0; i < 70; ++i)
    {
        const int x = stars.Range(2, kW - 3), y = stars.Range(2, kH - 3);
        const sf::Color core = i % 5 == 0 ? sf::Color(255, 230, 170) : sf::Color(235, 240, 255);
        bright.Set(x, y, core);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            bright.Set(x + dx, y + dy, WithAlpha(core, 120));
    }
    WriteLayer(assets, "Sprites/Creator/Star_2.png", bright);
}
