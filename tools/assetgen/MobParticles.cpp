// The particles' pictures: the cloud of jumps and deaths, flames, poison bubbles, the white spark
// the spell auras tint, the cosmic spark, and the fire spell's embers.
#include "AssetGen.h"
#include "PngWriter.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace assetgen;

// A soft round glow of `colour`, opaque in the middle and fading to the edge.
Canvas Glow(int size, sf::Color colour, sf::Color core, float coreShare)
{
    // Pixels outside the inscribed circle are never written, so the corners keep the canvas's
    // transparent fill.
    Canvas c(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            const float d = Length(V2{x + 0.5f - r, y + 0.5f - r}) / r;
            // Skipping d >= 1 also keeps 1 - d * d positive for the cast to uint8_t below.
            if (d >= 1.0f) continue;
            // The two colours meet at a hard edge while alpha falls smoothly. At size 8 and a
            // share of 0.35 the core reaches 1.4 pixels from the middle, which is just the central
            // 2 x 2 block.
            const sf::Color col = d < coreShare ? core : colour;
            c.Set(x, y, WithAlpha(col, static_cast<uint8_t>(255.0f * (1.0f - d * d))));
        }
    return c;
}

Canvas Cloud()
{
    Canvas c(8, 8);
    for (V2 puff : {V2{3.0f, 4.5f}, V2{5.0f, 4.0f}, V2{4.0f, 3.0f}})
        c.Disc(puff.x, puff.y, 2.2f, sf::Color(236, 238, 244));
    c.Disc(3.3f, 2.8f, 0.9f, sf::Color(255, 255, 255));
    // Bevel comes last so it shades the rim of the merged puffs, not each puff.
    c.Bevel();
    return c;
}

Canvas Flame()
{
    Canvas c(8, 8);
    FlatPolygon(c, {{4, 0}, {7, 5}, {6, 8}, {2, 8}, {1, 5}}, sf::Color(230, 70, 20));
    FlatPolygon(c, {{4, 2}, {6, 6}, {5, 8}, {3, 8}, {2, 6}}, sf::Color(255, 160, 40));
    c.Disc(4.0f, 6.3f, 1.2f, sf::Color(255, 236, 140));
    return c;
}

Canvas Bubble()
{
    Canvas c(8, 8);
    // Radius 3.2 covers pixels 1 to 6, which leaves rows and columns 0 and 7 free for the outline.
    c.Disc(4.0f, 4.0f, 3.2f, sf::Color(110, 200, 60, 210));
    c.Disc(4.0f, 4.0f, 2.2f, sf::Color(150, 230, 90, 150));
    c.Set(3, 2, sf::Color(240, 255, 230));
    c.Outline(sf::Color(40, 80, 20));
    return c;
}

Canvas Spark()
{
    Canvas c(8, 8);
    // Line replaces pixels, so the arms' translucent alpha does not build up where they cross.
    c.Line(4, 0, 4, 7, sf::Color(255, 255, 255, 200));
    c.Line(0, 4, 7, 4, sf::Color(255, 255, 255, 200));
    c.Disc(4.0f, 4.0f, 1.6f, sf::Color(255, 255, 255));
    return c;
}
} // namespace

ASSETGEN(mob_particles, "Particle pictures")
{
    // SavePng's default scale of 4 turns these 8-pixel canvases into 32-pixel files.
    SavePng(Cloud(), Prepare(assets, "Sprites/Particles/Cloud.png"));
    SavePng(Flame(), Prepare(assets, "Sprites/Particles/Burn.png"));
    SavePng(Bubble(), Prepare(assets, "Sprites/Particles/Poison.png"));
    SavePng(Spark(), Prepare(assets, "Sprites/Particles/RGBAAAA.png"));
    SavePng(Glow(8, sf::Color(150, 60, 255), sf::Color(255, 220, 255), 0.35f),
            Prepare(assets, "Sprites/Particles/FireBallHades.png"));
    SavePng(Glow(32, sf::Color(255, 110, 20), sf::Color(255, 220, 120), 0.3f),
            Prepare(assets, "Spells/embers.png"));
    SavePng(Glow(32, sf::Color(255, 190, 80), sf::Color(255, 255, 230), 0.45f),
            Prepare(assets, "Spells/embers1.png"));
}
