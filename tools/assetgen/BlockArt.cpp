/*
 * Paints block tiles pixel by pixel from a block's name. The name is turned into a material: a
 * pattern, five shades, a seed and extras such as ore, moss or a top layer. The material gives the
 * colour of any pixel from its position and seed alone, and the tile painter fills a cell with
 * these colours before adding what depends on the open sides. Nothing is remembered between calls,
 * so pixels can be computed in any order, and changing a seed or a hash offset changes the art.
 */
#include "BlockArt.h"

#include <algorithm>
#include <cmath>

namespace assetgen::blockart
{
// Unsigned arithmetic makes overflow and negative coordinates well defined. Different multipliers
// for x and y keep (1, 2) and (2, 1) from giving the same value.
float Hash01(int x, int y, uint32_t seed)
{
    uint32_t h = seed ^ (static_cast<uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<uint32_t>(y) * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits fit a float exactly, so the result can be 0 but never reaches 1. Callers
    // that scale it to an index rely on that.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Ordered from darkest to lightest with the base in the middle, an order the patterns index
// directly. A spread of 0.16 gives factors of 0.648, 0.84, 1, 1.112 and 1.224.
std::array<sf::Color, 5> ShadesOf(sf::Color base, float spread)
{
    return {Shade(base, 1.0f - 2.2f * spread), Shade(base, 1.0f - spread), base,
            Shade(base, 1.0f + 0.7f * spread), Shade(base, 1.0f + 1.4f * spread)};
}

namespace
{
sf::Color Pick(const std::array<sf::Color, 5>& shades, float v)
{
    // Each fifth of the range 0 to 1 selects one shade, so 0.5 gives the base. The clamp handles 1
    // itself, which would give index 5, and noise sums outside the range.
    return shades[std::clamp(static_cast<int>(v * 5.0f), 0, 4)];
}

// Smooth noise that tiles over one cell.
float CellNoise(int x, int y, uint32_t seed)
{
    // The last argument must match the scale: 16 pixels times 0.25 are 4 noise steps, and times
    // 0.5 are 8. Changing one without the other leaves a visible join between cells.
    const float coarse = ValueNoise(x * 0.25f, y * 0.25f, seed, 4);
    const float fine = ValueNoise(x * 0.5f, y * 0.5f, seed + 17, 8);
    return 0.6f * coarse + 0.4f * fine;
}
} // namespace

// Within a pattern, later steps paint over earlier ones, so ore covers glints and glints cover
// specks.
sf::Color Material::At(int x, int y) const
{
    switch (pattern)
    {
    case Pattern::Natural:
    case Pattern::Cloud:
    {
        float v = CellNoise(x, y, seed);
        // Noise from 0 to 1 becomes 0.2 to 0.85, which selects shades 1 to 4; the darkest shade
        // comes only from the specks below.
        v = 0.2f + 0.65f * v; // mostly the middle shades
        const float speck = Hash01(x, y, seed + 3);
        sf::Color c = Pick(shades, v);
        // One hash decides both kinds of speck from its two ends, about 7% dark and 3.5% light, so
        // no pixel can be both. Clouds have neither.
        if (pattern == Pattern::Natural && speck < 0.07f)
            c = shades[0];
        else if (pattern == Pattern::Natural && speck > 0.965f)
            c = shades[4];
        if (glints && Hash01(x, y, seed + 9) > 0.978f) c = *glints;
        if (ore)
        {
            // Clusters: a few blobs of two to four pixels at fixed places of the cell.
            for (int k = 0; k < 4; ++k)
            {
                // The hashes use the blob's number and not the pixel, so every pixel of the cell
                // finds the same blobs. Centres lie from 2 to 12 and radii from 1.1 to about 2,
                // which keeps the blobs inside a 16-pixel cell.
                const int cx = 2 + static_cast<int>(Hash01(k, 1, seed + 21) * 11);
                const int cy = 2 + static_cast<int>(Hash01(k, 2, seed + 21) * 11);
                const float r = 1.1f + Hash01(k, 3, seed + 21) * 0.9f;
                const float dx = x + 0.5f - (cx + 0.5f), dy = y + 0.5f - (cy + 0.5f);
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d <= r)
                {
                    // Lit from the top left like everything else.
                    const float light = (-dx - dy) / (r * 2.0f);
                    // For a radius of 1.5, the pixel up and left of the centre has a light of 0.67
                    // and a factor of about 1.23; the one opposite gets about 0.77.
                    c = Shade(*ore, 1.0f + 0.35f * light);
                    // Distances are between whole pixels, so 0.6 matches only the centre. Two of
                    // the four blobs get this highlight.
                    if (d <= 0.6f && k % 2 == 0) c = Shade(*ore, 1.3f);
                }
            }
        }
        return c;
    }
    case Pattern::Layered:
    {
        // The band depends on y alone and makes the horizontal strata; the weaker wobble, which
        // also varies with x, keeps their edges from being straight.
        const float band = ValueNoise(0.0f, y * 0.5f, seed, 8);
        const float wobble = ValueNoise(x * 0.25f, y * 0.5f, seed + 5, 4) * 0.3f;
        sf::Color c = Pick(shades, 0.15f + 0.7f * std::clamp(band + wobble - 0.15f, 0.0f, 1.0f));
        // Darkens about 70% of every fourth row, giving a broken line between layers.
        if (y % 4 == 3 && Hash01(x, y, seed) < 0.7f) c = Shade(c, 0.86f);
        return c;
    }
    case Pattern::Bricks:
    {
        // A brick takes 8 x 4 pixels, including one column and one row of mortar. Odd rows shift
        // by half a brick: at x = 3, y = 4 the shifted column is 7, so the pixel is mortar.
        const int row = y / 4;
        const int offset = (row % 2) * 4;
        const int bx = (x + offset) % kCell;
        if (y % 4 == 3 || bx % 8 == 7)
        {
            if (glowingSeams) // embers glowing in dark mortar
                return Hash01(x, y, seed) < 0.3f ? seam : sf::Color(120, 30, 12);
            return seam;
        }
        // The number is the same for all pixels of a brick, which gives each its own base tone.
        // With 16-pixel cells a brick cut by the right edge continues at the left: in row 1, x =
        // 12 and x = 0 both belong to brick 2.
        const int brick = row * 2 + ((x + offset) % kCell) / 8;
        float v = 0.25f + 0.45f * Hash01(brick, 0, seed) + 0.2f * (CellNoise(x, y, seed) - 0.5f);
        sf::Color c = Pick(shades, std::clamp(v, 0.0f, 0.99f));
        if (y % 4 == 0 || bx % 8 == 0)
            c = Shade(c, 1.12f); // each brick's lit top and left
        else if (y % 4 == 2 && bx % 8 == 6)
            c = Shade(c, 0.9f);
        if (moss)
        {
            const float m = ValueNoise(x * 0.35f, y * 0.35f, seed + 40, 0);
            // Moss starts at half strength just above the threshold and covers fully from about
            // 0.745, so patches have a clear edge.
            if (m > 0.62f) c = Mix(c, *moss, std::min(1.0f, (m - 0.62f) * 4.0f + 0.5f));
        }
        return c;
    }
    case Pattern::Planks:
    {
        const int row = y / 4;
        if (y % 4 == 3) return seam;
        // Staggers the joints: for 16-pixel cells, rows 0 to 3 have them at x = 3, 10, 1 and 8.
        const int end = (row * 7 + 3) % kCell; // where this plank meets the next
        if (x == end) return seam;
        // Noise that changes slowly along x and quickly along y looks like grain running along the
        // plank. Adding the row to the seed gives each plank its own.
        const float grain = ValueNoise(x * 0.18f, y * 1.3f, seed + row, 0);
        sf::Color c = Pick(shades, 0.25f + 0.55f * grain);
        if (y % 4 == 0) c = Shade(c, 1.1f);
        // A nail sits two pixels to each side of the joint. kCell is added before subtracting
        // because a negative remainder would miss the wrap: a joint at 1 has its left nail at 15.
        if ((x == (end + 2) % kCell || x == (end + kCell - 2) % kCell) && y % 4 == 1)
            c = Shade(seam, 0.8f); // nails
        return c;
    }
    }
    // The base shade, for a pattern value that no case handles.
    return shades[2];
}

// The order of the passes matters. The top layer replaces the edge light beneath it, the corner
// shadow must darken that layer, and rounding comes last so that no later pass paints over the
// transparent corners.
Canvas MaterialTile(const Material& m, const Sides& open)
{
    Canvas tile(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            tile.Set(x, y, m.At(x, y));

    const bool crisp = m.pattern == Pattern::Bricks || m.pattern == Pattern::Planks;
    // Open sides: lit from the top left, shaded at the bottom right.
    for (int i = 0; i < kCell; ++i)
    {
        if (open.top)
        {
            // Where two open sides meet, both factors apply to the corner pixel: about 1.39 at the
            // top left and 0.43 at the bottom right.
            tile.Set(i, 0, Shade(tile.Get(i, 0), 1.22f));
            if (!crisp) tile.Set(i, 1, Shade(tile.Get(i, 1), 1.07f));
        }
        if (open.left) tile.Set(0, i, Shade(tile.Get(0, i), 1.14f));
        if (open.bottom)
        {
            tile.Set(i, kCell - 1, Shade(tile.Get(i, kCell - 1), 0.62f));
            if (!crisp) tile.Set(i, kCell - 2, Shade(tile.Get(i, kCell - 2), 0.86f));
        }
        if (open.right) tile.Set(kCell - 1, i, Shade(tile.Get(kCell - 1, i), 0.7f));
    }

    // The top layer of grass, snow or sand, only where the top is open.
    if (m.cap && open.top)
    {
        const auto& cap = *m.cap;
        for (int x = 0; x < kCell; ++x)
        {
            // The noise makes the lower edge uneven by one pixel. Grass with a depth of 3 reaches
            // 3 or 4 rows down, and 5 or 6 in the two columns beside an open side.
            int depth = m.capDepth + (ValueNoise(x * 0.5f, 0.0f, m.seed + 77, 8) > 0.55f ? 1 : 0);
            if ((open.left && x <= 1) || (open.right && x >= kCell - 2))
                depth += 2; // the layer hangs over an open side
            for (int y = 0; y < depth && y < kCell; ++y)
            {
                // Lightest on the surface, darkest in the last row. The next two lines break up
                // these bands with random pixels, but leave the last row whole.
                sf::Color c = y == 0 ? cap[2] : (y == depth - 1 ? cap[0] : cap[1]);
                if (y > 0 && y < depth - 1 && Hash01(x, y, m.seed + 78) < 0.2f) c = cap[0];
                if (y == 0 && Hash01(x, y, m.seed + 79) < 0.25f) c = cap[1];
                tile.Set(x, y, c);
            }
            // A few darker pixels below the layer, where it meets the ground.
            if (depth < kCell && Hash01(x, 0, m.seed + 80) < 0.35f)
                tile.Set(x, depth, Shade(tile.Get(x, depth), 0.8f));
        }
    }

    // Where an overhang rises beside an open top, its shadow falls into the corner.
    auto shadow = [&](int x0, int dir)
    {
        // Darkens a three-pixel triangle: two pixels in the top row and one below, stepping away
        // from the corner in direction `dir`.
        for (int y = 0; y < 2; ++y)
            for (int i = 0; i < 2 - y; ++i)
                tile.Set(x0 + dir * i, y, Shade(tile.Get(x0 + dir * i, y), 0.8f));
    };
    if (open.shadowTopLeft) shadow(0, 1);
    if (open.shadowTopRight) shadow(kCell - 1, -1);

    // Rounded outer corners.
    if (m.rounded)
    {
        // The cut is a triangle as well: a radius of 3 clears 3 + 2 + 1 pixels, a radius of 1 only
        // the corner itself. It needs both adjoining sides open, so joined blocks show no gaps.
        const int radius = m.pattern == Pattern::Cloud ? 3 : 1;
        auto round = [&](bool a, bool b, int cx, int cy, int dx, int dy)
        {
            if (!(a && b)) return;
            for (int j = 0; j < radius; ++j)
                for (int i = 0; i < radius - j; ++i)
                    tile.Set(cx + dx * i, cy + dy * j, sf::Color::Transparent);
        };
        round(open.top, open.left, 0, 0, 1, 1);
        round(open.top, open.right, kCell - 1, 0, -1, 1);
        round(open.bottom, open.left, 0, kCell - 1, 1, -1);
        round(open.bottom, open.right, kCell - 1, kCell - 1, -1, -1);
    }
    return tile;
}

namespace
{
struct OreInfo
{
    const char* name;
    sf::Color colour;
};

// Ore colours follow the world map's colours, brightened where they would vanish in the rock.
const OreInfo kOres[] = {
    {"Coal", {35, 35, 35}},          {"Iron", {196, 142, 110}},  {"Gold", {255, 187, 62}},
    {"Diamond", {62, 225, 255}},     {"Copper", {214, 120, 62}}, {"Sugilite", {150, 40, 240}},
    {"Jade", {40, 170, 60}},         {"Amber", {236, 150, 20}},  {"Vanadium", {220, 30, 30}},
    {"Tourmaline", {255, 161, 230}}, {"Uranium", {155, 255, 0}},
};

bool StartsWith(const std::string& s, const std::string& prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the string
    // is not scanned.
    return s.rfind(prefix, 0) == 0;
}
} // namespace

// Shape suffixes are removed first, so "Oak_Planks_Stair" gets the colours and the seed of
// "Oak_Planks" and its grain lines up with the full block. Names after that are compared whole,
// and one that is not listed becomes plain grey ground.
Material MaterialFor(const std::string& blockName)
{
    std::string name = blockName;
    // The length test comes first because the subtraction is unsigned and would wrap for a name
    // shorter than the suffix.
    for (const char* suffix : {"_Slab", "_Stair", "_Corner"})
        if (name.size() > std::string(suffix).size() &&
            name.compare(name.size() - std::string(suffix).size(), std::string::npos, suffix) == 0)
            name.resize(name.size() - std::string(suffix).size());

    Material m;
    m.seed = SeedFromName(name);
    auto natural = [&](sf::Color base, float spread = 0.16f)
    {
        m.pattern = Pattern::Natural;
        m.shades = ShadesOf(base, spread);
    };
    auto bricks = [&](sf::Color base, sf::Color seam)
    {
        m.pattern = Pattern::Bricks;
        m.shades = ShadesOf(base, 0.12f);
        m.seam = seam;
        m.rounded = false;
    };
    auto planks = [&](sf::Color base)
    {
        m.pattern = Pattern::Planks;
        m.shades = ShadesOf(base, 0.12f);
        m.seam = Shade(base, 0.55f);
        m.rounded = false;
    };

    const sf::Color stone(144, 144, 144), deep(111, 111, 120), demon(94, 12, 12);
    // Ores are handled before the exact names: the prefix selects the rock and the rest the blobs,
    // so "Deep_Iron_Ore" is deep stone with iron in it. An ore missing from the table leaves bare
    // rock.
    if (name.find("_Ore") != std::string::npos)
    {
        if (StartsWith(name, "Deep_"))
            natural(deep);
        else if (StartsWith(name, "Demon_"))
        {
            natural(demon, 0.2f);
            m.glints = sf::Color(170, 40, 20);
        }
        else
            natural(stone);
        for (const OreInfo& ore : kOres)
            if (name.find(std::string(ore.name) + "_Ore") != std::string::npos) m.ore = ore.colour;
        m.seed = SeedFromName(name);
        return m;
    }
    if (name == "Dirt")
        natural({152, 89, 31});
    else if (name == "Grass")
    {
        natural({152, 89, 31});
        m.seed = SeedFromName("Dirt"); // the same ground as dirt under its grass
        m.cap =
            std::array<sf::Color, 3>{sf::Color(52, 122, 38), sf::Color(78, 160, 52), sf::Color(118, 196, 74)};
        m.capDepth = 3;
    }
    else if (name == "Stone")
        natural(stone);
    else if (name == "Deep_Stone")
        natural(deep);
    else if (name == "Demon_Stone")
    {
        natural(demon, 0.2f);
        m.glints = sf::Color(170, 40, 20);
    }
    else if (name == "Sand")
    {
        natural({236, 222, 150}, 0.07f);
        m.cap = std::array<sf::Color, 3>{sf::Color(230, 214, 140), sf::Color(246, 236, 172),
                                         sf::Color(252, 246, 196)};
        m.capDepth = 2;
    }
    else if (name == "Sand_Stone")
    {
        m.pattern = Pattern::Layered;
        m.shades = ShadesOf({214, 186, 118}, 0.1f);
    }
    else if (name == "Snow")
    {
        natural({226, 230, 238}, 0.05f);
        m.cap = std::array<sf::Color, 3>{sf::Color(214, 226, 242), sf::Color(244, 248, 255),
                                         sf::Color(255, 255, 255)};
        m.capDepth = 3;
    }
    else if (name == "Obsidian")
    {
        natural({38, 22, 56}, 0.25f);
        m.glints = sf::Color(150, 90, 220);
    }
    else if (name == "Cloud")
    {
        // Set directly because natural() would choose the other pattern. This one leaves out the
        // specks and gets the larger corner rounding.
        m.pattern = Pattern::Cloud;
        m.shades = ShadesOf({236, 242, 252}, 0.04f);
    }
    else if (name == "Palm_Planks")
        planks({204, 168, 104});
    else if (name == "Oak_Planks")
        planks({164, 116, 64});
    else if (name == "Spruce_Planks")
        planks({112, 78, 48});
    else if (name == "Stone_Brick")
        bricks({146, 146, 150}, {88, 88, 92});
    else if (name == "Deep_Stone_Brick")
        bricks({104, 104, 116}, {58, 58, 68});
    else if (name == "Demon_Stone_Brick")
        bricks({116, 26, 24}, {54, 8, 8});
    else if (name == "Marine_Brick")
        bricks({58, 146, 150}, {24, 80, 88});
    else if (name == "Moss_Stone_Brick")
    {
        bricks({140, 142, 136}, {84, 88, 80});
        m.moss = sf::Color(74, 124, 52);
    }
    else if (name == "Infernal_Brick")
    {
        bricks({58, 16, 18}, {255, 110, 20});
        m.glowingSeams = true;
    }
    else
        natural({128, 128, 128});
    return m;
}
} // namespace assetgen::blockart
