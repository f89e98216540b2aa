// Tree blocks (trunk, head and leaf of the palm, oak, spruce and snowy spruce) and saplings.
// Each tree block has four frames in a row, which the tree structures pick by data value:
//   trunk: 0 the bottom cell with its roots (the only one that needs ground), 1 plain, 2 with a
//          knot, 3 the top of the trunk;
//   head:  0 the crown's centre, 1 its left side, 2 its right side, 3 its top;
//   leaf:  0 a full cell of leaves, 1 the left edge, 2 the right edge, 3 the top edge (palm leaves:
//          a frond to the left, to the right, hanging left, hanging right).
#include "AssetGen.h"
#include "BlockArt.h"
#include "Paint.h"

#include <cmath>

using namespace assetgen;
using namespace assetgen::blockart;

namespace
{
// Selects both the colours in LookOf and the shapes in the frame painters, where the two spruces
// share their branches.
enum class Species
{
    Palm,
    Oak,
    Spruce,
    SnowySpruce,
};

struct TreeLook
{
    sf::Color bark, barkDark, barkLight;
    // Foliage computes an index from 0 to 3 into this array, so the order from dark to light has
    // to hold.
    std::array<sf::Color, 4> leaves; // dark to light
    // Even widths keep the trunk centred in an even cell: in 16 pixels, 6 starts at column 5 and 8
    // at column 4.
    int trunkWidth;
    bool snow;
};

// The two spruces have identical colours and differ in the snow flag. The last case doubles as the
// default, so every value returns a look.
TreeLook LookOf(Species s)
{
    switch (s)
    {
    case Species::Palm:
        return {{176, 138, 86},
                {128, 96, 56},
                {206, 170, 116},
                {{{40, 110, 40}, {62, 142, 52}, {92, 172, 66}, {134, 200, 90}}},
                6,
                false};
    case Species::Oak:
        return {{112, 78, 44},
                {78, 52, 28},
                {146, 106, 64},
                {{{36, 96, 32}, {56, 128, 44}, {82, 156, 58}, {120, 184, 80}}},
                8,
                false};
    case Species::Spruce:
        return {{86, 60, 38},
                {58, 40, 24},
                {114, 82, 54},
                {{{22, 70, 46}, {34, 94, 60}, {50, 118, 76}, {76, 146, 98}}},
                6,
                false};
    case Species::SnowySpruce:
    default:
        return {{86, 60, 38},
                {58, 40, 24},
                {114, 82, 54},
                {{{22, 70, 46}, {34, 94, 60}, {50, 118, 76}, {76, 146, 98}}},
                6,
                true};
    }
}

// Tests prefixes only: rfind with position 0 can match nowhere but at the start. It is called for
// blocks that are not trees as well, so it has to return something for any name, and that is
// Spruce.
Species SpeciesOf(const std::string& name)
{
    if (name.rfind("Palm", 0) == 0) return Species::Palm;
    if (name.rfind("Oak", 0) == 0) return Species::Oak;
    if (name.rfind("Snowy", 0) == 0) return Species::SnowySpruce;
    return Species::Spruce;
}

const sf::Color kSnow(244, 248, 255), kSnowShade(206, 220, 240);

// Paints the bark first and the details of the frame over it. The noise uses cell coordinates and
// one seed for all frames, so the grain has the same pattern in each of them and the narrower top
// still matches the cells below.
void TrunkFrame(Canvas& c, const TreeLook& look, Species species, int frame, uint32_t seed)
{
    int w = look.trunkWidth;
    // Taking off two pixels, one on each side, keeps the top centred.
    if (frame == 3) w -= 2;
    const int x0 = (kCell - w) / 2;
    for (int y = 0; y < kCell; ++y)
        for (int x = x0; x < x0 + w; ++x)
        {
            sf::Color col = look.bark;
            if (species == Species::Palm)
            {
                if ((y + 1) % 3 == 0)
                    col = look.barkDark; // the rings of a palm
                else if (x == x0)
                    col = look.barkLight;
            }
            else
            {
                // The noise is sampled far more slowly along y than along x, which stretches its
                // patches into upright streaks of bark.
                const float n = ValueNoise(x * 0.9f, y * 0.2f, seed, 0);
                col = n > 0.62f ? look.barkDark : (n < 0.3f ? look.barkLight : look.bark);
            }
            // The edge shading comes after the bark colour, so rings and streaks are rounded off
            // too.
            if (x == x0) col = Shade(col, 1.15f);
            if (x == x0 + w - 1) col = Shade(col, 0.75f);
            c.Set(x, y, col);
        }
    if (frame == 0)
    {
        // Roots spreading into the ground.
        c.Line(x0 - 1, kCell - 3, x0 - 3, kCell - 1, look.barkDark);
        c.Line(x0 - 1, kCell - 2, x0 - 2, kCell - 1, look.bark);
        c.Line(x0 + w, kCell - 3, x0 + w + 2, kCell - 1, look.barkDark);
        c.Set(x0 + w, kCell - 1, look.bark);
    }
    else if (frame == 2)
    {
        c.Ellipse(x0 + w / 2.0f, 7.0f, 1.6f, 2.0f, look.barkDark);
        c.Set(x0 + w / 2, 7, Shade(look.barkDark, 0.7f));
    }
    else if (frame == 3 && species != Species::Palm)
    {
        // Broken branch stubs, at different heights on the two sides and outside the trunk's
        // columns.
        c.Line(x0 - 1, 6, x0 - 3, 4, look.barkDark);
        c.Line(x0 + w, 9, x0 + w + 2, 7, look.barkDark);
    }
    if (look.snow && frame != 0)
    {
        c.Set(x0, 3, kSnow);
        c.Set(x0, 4, kSnowShade);
        c.Set(x0 + w - 1, 11, kSnow);
    }
}

// Leaves filling a shape; `inside(x, y)` tells which pixels are foliage.
template <class F> void Foliage(Canvas& c, const TreeLook& look, uint32_t seed, F inside)
{
    // `inside` is also asked about the rows just above and below the cell, so it must give a
    // sensible answer for y = -1 and y = kCell. If it says yes there, the foliage is taken to go
    // on and no lit or dark edge appears at the border.
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
        {
            if (!inside(x, y)) continue;
            const float n = ValueNoise(x * 0.35f, y * 0.35f, seed, 0) + 0.25f * Hash01(x, y, seed);
            // The sum can exceed the last shade, so it is clamped: n = 0.7 gives 2, n = 1.1 gives
            // 3.
            int shade = std::clamp(static_cast<int>(n * 3.2f), 0, 3);
            if (!inside(x, y - 1)) shade = std::min(3, shade + 1); // lit from above
            // Tested after the lit edge, so a pixel with nothing above or below ends up dark.
            if (!inside(x, y + 1)) shade = 0;
            c.Set(x, y, look.leaves[shade]);
            if (look.snow && !inside(x, y - 1))
            {
                c.Set(x, y, kSnow);
                if (inside(x, y + 1) && Hash01(x, y, seed + 1) < 0.6f) c.Set(x, y + 1, kSnowShade);
            }
        }
}

void HeadFrame(Canvas& c, const TreeLook& look, Species species, int frame, uint32_t seed)
{
    // The side frames move the centre towards the crown's middle cell: the left side is centred at
    // column 11, the right side at column 4.
    const float cx = frame == 1 ? 11.0f : (frame == 2 ? 4.0f : 7.5f);
    if (species == Species::Palm)
    {
        // Fronds fanning out of the crown, coconuts under them.
        const int top = frame == 3 ? 6 : 2;
        for (int k = -3; k <= 3; ++k)
        {
            // Leaves out the fronds that would end outside the cell on the inner side. In frame 1,
            // k = 2 would end at column 17; in frame 2, k = -2 would end at column -2.
            if ((frame == 1 && k > 1) || (frame == 2 && k < -1)) continue;
            const int ex = static_cast<int>(cx) + k * 3;
            // The further a frond reaches out, the lower it ends: two rows for each step from the
            // middle.
            const int ey = top + std::abs(k) * 2;
            // Adding 3 keeps the remainder from going negative. The index runs 1-3, and the
            // darkest shade is kept for the underside on the next line.
            c.Line(static_cast<int>(cx), 8, ex, ey, look.leaves[1 + (k + 3) % 3]);
            c.Line(static_cast<int>(cx), 9, ex, ey + 1, look.leaves[0]);
        }
        if (frame != 3)
        {
            const sf::Color nut(110, 74, 40);
            c.Disc(cx - 1.5f, 11.0f, 1.8f, nut);
            c.Disc(cx + 1.5f, 11.5f, 1.8f, Shade(nut, 0.85f));
            c.Disc(cx, 13.0f, 1.6f, Shade(nut, 0.9f));
            c.Set(static_cast<int>(cx) - 2, 10, Shade(nut, 1.3f));
        }
        return;
    }
    if (species == Species::Oak)
    {
        // Must come before the foliage, which covers its upper part. The shape below leaves out
        // columns 6-9 from row 13 down so that the branch stays visible there.
        if (frame == 0) c.Rect(6, 9, 4, 7, look.bark); // the branch carrying the crown
        Foliage(c, look, seed,
                [&](int x, int y)
                {
                    // The top frame is centred at row 10 and not 7, so its dome starts at row 3
                    // and runs off the bottom of the cell towards the crown below.
                    const float dx = (x + 0.5f - cx) / 7.5f,
                                dy = (y + 0.5f - (frame == 3 ? 10.0f : 7.0f)) / 7.0f;
                    return dx * dx + dy * dy <= 1.0f && !(frame == 0 && x >= 6 && x < 10 && y >= 13);
                });
        return;
    }
    // Spruce: tiers of needles around the trunk, narrowing upwards. Only the centre cell holds the
    // trunk; the side cells are boughs reaching out from it.
    if (frame == 0) c.Rect(6, 0, 4, kCell, look.bark);
    Foliage(c, look, seed,
            [&](int x, int y)
            {
                const int tier = y % 5;
                // Each tier widens over five rows, from 3.0 to 7.8 pixels either side, and then
                // jumps back to 3.0. The top frame is one plain cone instead.
                const float half = frame == 3 ? (y * 0.45f) : (3.0f + tier * 1.2f);
                const float d = std::fabs(x + 0.5f - cx);
                // Without the row test, column 7 would pass at row 0, where both d and half are 0.
                return d <= half && !(frame == 3 && y < 1);
            });
}

void LeafFrame(Canvas& c, const TreeLook& look, Species species, int frame, uint32_t seed)
{
    if (species == Species::Palm)
    {
        // A frond: a spine with leaflets.
        const bool right = frame == 1 || frame == 3;
        const bool hanging = frame >= 2;
        // i counts outwards from the trunk. The raised frond climbs a row every three pixels, from
        // 8 to 6 at i = 8; the hanging one drops faster and faster, from 3 to 7 at i = 8.
        auto spineY = [&](int i) { return hanging ? 3 + (i * i) / 16 : 8 - i / 3; };
        for (int i = 0; i < kCell; ++i)
        {
            const int x = right ? i : kCell - 1 - i;
            const int y = spineY(i);
            c.Set(x, y, look.leaves[0]);
            if (i % 2 == 0)
            {
                c.Set(x, y + 1, look.leaves[1]);
                c.Set(x, y + 2, look.leaves[2]);
                c.Set(x, y - 1, look.leaves[3]);
            }
        }
        return;
    }
    Foliage(c, look, seed,
            [&](int x, int y)
            {
                switch (frame)
                {
                case 1:
                    // The two terms nearly cancel, so the edge wavers between columns 2 and 3.
                    // Frame 2 mirrors it with columns 13 and 12.
                    return x >= 3 - std::min(3, std::abs(y - 8) / 2) + std::abs(y - 8) / 3;
                case 2:
                    return x <= 12 + std::min(3, std::abs(y - 8) / 2) - std::abs(y - 8) / 3;
                case 3:
                    // A shallow dome: the leaves start at row 3 in the middle and at row 5 at both
                    // sides.
                    return y >= 3 + std::abs(x - 8) / 3;
                default:
                    return true;
                }
            });
}

// The positions are plain numbers with row 15 as the floor, so this art is tied to a cell of 16
// pixels.
void SaplingFrame(Canvas& c, Species species)
{
    const TreeLook look = LookOf(species);
    if (species == Species::Palm)
    {
        c.Line(8, 15, 7, 8, look.bark);
        for (int k = -2; k <= 2; ++k)
            c.Line(7, 8, 7 + k * 3, 6 + std::abs(k) * 2, look.leaves[2]);
    }
    else if (species == Species::Oak)
    {
        c.Line(8, 15, 8, 8, look.bark);
        c.Ellipse(6.0f, 8.0f, 2.5f, 1.8f, look.leaves[2]);
        c.Ellipse(10.5f, 6.5f, 2.5f, 1.8f, look.leaves[1]);
        c.Set(5, 7, look.leaves[3]);
    }
    else
    {
        c.Line(8, 15, 8, 12, look.bark);
        // Boughs at rows 12, 10, 8 and 6 narrow from columns 4-12 to columns 7-9, alternating two
        // greens.
        for (int i = 0; i < 4; ++i)
            c.Line(8 - (4 - i), 12 - i * 2, 8 + (4 - i), 12 - i * 2, look.leaves[1 + i % 2]);
        c.Set(8, 4, look.leaves[3]);
    }
}
} // namespace

ASSETGEN(block_trees, "Block textures: trees")
{
    // The part is read from the block's name: Trunk, then Head, and anything else with the tree
    // layout is a leaf. Saplings are found by name among the other layouts, and remaining blocks
    // are passed over. The seed comes from the name, so it does not depend on the block's place in
    // the list.
    for (const BlockEntry& entry : VisibleBlocks())
    {
        const Species species = SpeciesOf(entry.name);
        const uint32_t seed = SeedFromName(entry.name);
        if (entry.layout == Layout::Tree)
        {
            const TreeLook look = LookOf(species);
            Canvas atlas(4 * kCell, kCell);
            for (int frame = 0; frame < 4; ++frame)
            {
                Canvas c(kCell, kCell);
                if (entry.name.find("Trunk") != std::string::npos)
                    TrunkFrame(c, look, species, frame, seed);
                else if (entry.name.find("Head") != std::string::npos)
                    HeadFrame(c, look, species, frame, seed);
                else
                    LeafFrame(c, look, species, frame, seed);
                atlas.Blit(c, frame * kCell, 0);
            }
            SavePng(atlas, Prepare(assets, entry.texturePath));
        }
        else if (entry.name.find("_Sapling") != std::string::npos)
        {
            Canvas c(kCell, kCell);
            SaplingFrame(c, species);
            // Only saplings are outlined; tree frames are copied as painted.
            c.Outline(sf::Color(20, 24, 20, 150));
            SavePng(c, Prepare(assets, entry.texturePath));
        }
    }
}
