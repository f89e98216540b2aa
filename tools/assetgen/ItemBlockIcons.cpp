// Block items as a small tile of their block, the shaped blocks (slab, stair, corner) by their
// shape, the station and furniture blocks as the object they are, and mined ores as their host
// rock with clusters of the ore.
#include "ItemIconShapes.h"

#include <map>
#include <stdexcept>

namespace itemicons
{
namespace
{
using assetgen::Canvas;
using assetgen::Shade;

// Turns a block or ore item's name into its icon, drawn on the canvas the caller passes in.
// PaintBlockItem strips the prefix and picks either a hand-drawn object or Tile, which looks up
// the material's colours and cuts the textured square to a shape; PaintOre textures a host rock
// the same way and sets ore on it. Painters draw on a fresh layer from back to front, since later
// cells replace earlier ones, and then hand it to Lay to put it on the icon. The random detail is
// seeded from the item's full name.
Canvas Layer()
{
    return Canvas(kSize, kSize);
}

// The tile fills cells 1..14; shaped blocks keep part of it.
constexpr int kLo = 1, kHi = 14;

// Selects the branch in Surface. Rough has no branch of its own and gets its specks after the
// loop; Cloud is drawn by Tile without calling Surface.
enum class Pattern
{
    Rough, // natural material with specks
    Grass, // dirt with a grass top
    Cloud,
    Log, // bark
    Planks,
    Bricks,
    Glass,
};

struct Look
{
    Pattern pattern;
    sf::Color colour;
    // Read for Grass, Log and Bricks; the other patterns leave it at SFML's default, opaque black,
    // which never reaches the icon.
    sf::Color accent; // mortar, grass, rings, moss...
};

// The table is built on the first call and then shared. An unknown material throws instead of
// getting a fallback colour, so a missing entry stops the painting of that icon.
Look LookOf(const std::string& material)
{
    static const std::map<std::string, Look> looks = {
        {"Dirt", {Pattern::Rough, {152, 89, 31}, {}}},
        {"Grass", {Pattern::Grass, {152, 89, 31}, {76, 176, 58}}},
        {"Stone", {Pattern::Rough, {144, 144, 144}, {}}},
        {"Deep_Stone", {Pattern::Rough, {111, 111, 116}, {}}},
        {"Demon_Stone", {Pattern::Rough, {112, 18, 16}, {}}},
        {"Sand", {Pattern::Rough, {236, 226, 156}, {}}},
        {"Snow", {Pattern::Rough, {232, 236, 242}, {}}},
        {"Obsidian", {Pattern::Rough, {42, 26, 62}, {}}},
        {"Cloud", {Pattern::Cloud, {246, 248, 252}, {}}},
        {"Palm_Wood", {Pattern::Log, {176, 140, 92}, {140, 106, 66}}},
        {"Oak_Wood", {Pattern::Log, {112, 78, 44}, {84, 56, 30}}},
        {"Spruce_Wood", {Pattern::Log, {78, 56, 38}, {56, 38, 26}}},
        {"Palm_Planks", {Pattern::Planks, {214, 176, 116}, {}}},
        {"Oak_Planks", {Pattern::Planks, {178, 128, 70}, {}}},
        {"Spruce_Planks", {Pattern::Planks, {124, 88, 56}, {}}},
        {"Stone_Brick", {Pattern::Bricks, {150, 150, 154}, {96, 96, 100}}},
        {"Deep_Stone_Brick", {Pattern::Bricks, {108, 108, 116}, {66, 66, 72}}},
        {"Demon_Stone_Brick", {Pattern::Bricks, {120, 26, 24}, {62, 10, 10}}},
        {"Marine_Brick", {Pattern::Bricks, {58, 142, 138}, {30, 84, 88}}},
        {"Moss_Stone_Brick", {Pattern::Bricks, {140, 146, 138}, {84, 140, 60}}},
        {"Infernal_Brick", {Pattern::Bricks, {74, 20, 22}, {240, 110, 30}}},
        {"Glass", {Pattern::Glass, {176, 226, 240}, {}}},
    };
    auto it = looks.find(material);
    if (it == looks.end()) throw std::runtime_error("no block look for " + material);
    return it->second;
}

// Fills the whole tile area with the material's surface.
void Surface(Canvas& l, const Look& look, uint32_t seed)
{
    const sf::Color base = look.colour;
    for (int y = kLo; y <= kHi; ++y)
        for (int x = kLo; x <= kHi; ++x)
        {
            // Sampling at 0.45 of a cell makes neighbouring cells vary together in soft patches.
            // Noise of 0 gives a factor of 0.88 and noise of 1 gives 1.10, so the base colour
            // stays recognisable.
            const float n = assetgen::ValueNoise(x * 0.45f, y * 0.45f, seed);
            sf::Color p = Shade(base, 0.88f + 0.22f * n);
            switch (look.pattern)
            {
            case Pattern::Grass:
                // Rows 1 to 3 are solid grass. In row 4 every third column is grass too, giving a
                // ragged edge; the seed decides which columns.
                if (y <= kLo + 2 || (y == kLo + 3 && (x * 7 + seed) % 3 == 0))
                    p = Shade(look.accent, 0.9f + 0.2f * n);
                break;
            case Pattern::Log:
                // Bark grooves lie four columns apart and shift by one in the middle band: x 4, 8
                // and 12 in rows 1 to 4 and 10 to 14, but x 3, 7 and 11 in rows 5 to 9.
                if ((x + (y / 5) % 2) % 4 == 0) p = look.accent;
                break;
            case Pattern::Planks:
                // Boards are three rows high with a dark seam below, at y 4, 8 and 12. The nails
                // sit at x 3 and 12 in the middle row of each board.
                if ((y - kLo) % 4 == 3)
                    p = Shade(base, 0.62f);
                else if ((x == kLo + 2 || x == kHi - 2) && (y - kLo) % 4 == 1)
                    p = Shade(base, 0.5f); // nails
                break;
            case Pattern::Bricks:
            {
                // A course is two rows of brick and one of mortar, at y 3, 6, 9 and 12. The offset
                // staggers the upright joints by half a brick: x 6 and 12 in even courses, x 3 and
                // 9 in odd ones.
                const int row = (y - kLo) / 3;
                const int offset = row % 2 ? 3 : 0;
                if ((y - kLo) % 3 == 2 || (x - kLo + offset) % 6 == 5) p = look.accent;
                break;
            }
            case Pattern::Glass:
                // Replaces the noisy shade with one even, translucent colour, so the pane shows no
                // grain.
                p = assetgen::WithAlpha(base, 110);
                break;
            default:
                break;
            }
            l.Set(x, y, p);
        }
    // Runs after the loop, which would otherwise paint over the specks.
    if (look.pattern == Pattern::Rough) Speckle(l, seed + 7, 0.18f);
    // The accent colour itself marks the mossy brick, so this value must stay equal to the
    // Moss_Stone_Brick accent in LookOf; changing one alone drops the moss.
    if (look.pattern == Pattern::Bricks && look.accent == sf::Color(84, 140, 60))
    {
        // Moss creeps over the mortar and onto the bricks near it.
        assetgen::Rng rng(seed);
        for (int i = 0; i < 22; ++i)
            l.Set(rng.Range(kLo, kHi), rng.Range(kLo, kHi), Shade(look.accent, rng.Range(0.8f, 1.2f)));
    }
    if (look.pattern == Pattern::Glass)
    {
        // The rim goes on after the translucent fill so that the pane keeps a solid edge. Two
        // rising diagonals of four cells, from (4, 7) and (7, 9), form the glint.
        l.Frame(kLo, kLo, kHi - kLo + 1, kHi - kLo + 1, Shade(base, 0.85f));
        for (int i = 0; i < 4; ++i)
        {
            l.Set(kLo + 3 + i, kLo + 6 - i, sf::Color(255, 255, 255, 230));
            l.Set(kLo + 6 + i, kLo + 8 - i, sf::Color(255, 255, 255, 200));
        }
    }
}

// Clears what lies outside the rectangle; both corners are inside the kept part.
void Keep(Canvas& l, int x0, int y0, int x1, int y1)
{
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (x < x0 || x > x1 || y < y0 || y > y1) l.Set(x, y, sf::Color::Transparent);
}

// An empty shape, or one not tested here, leaves the full square.
void Tile(Canvas& c, const std::string& material, const std::string& shape, uint32_t seed)
{
    const Look look = LookOf(material);
    Canvas l = Layer();
    // Clouds are built from overlapping discs instead of a square, and the early return means that
    // a shape has no effect on them.
    if (look.pattern == Pattern::Cloud)
    {
        l.Disc(5.0f, 9.0f, 3.6f, look.colour);
        l.Disc(9.0f, 6.5f, 4.4f, look.colour);
        l.Disc(12.0f, 9.5f, 3.2f, look.colour);
        l.Rect(4, 9, 9, 4, look.colour);
        Lay(c, l, 1.0f, 0.86f);
        return;
    }
    Surface(l, look, seed);
    // (1 + 14 + 1) / 2 = 8, so the upper half is rows 1 to 7 and the lower half rows 8 to 14; the
    // same number splits left from right.
    const int mid = (kLo + kHi + 1) / 2;
    if (shape == "Slab")
        Keep(l, kLo, mid, kHi, kHi);
    else if (shape == "Stair")
    {
        // The top right quarter is open.
        for (int y = kLo; y < mid; ++y)
            for (int x = mid; x <= kHi; ++x)
                l.Set(x, y, sf::Color::Transparent);
    }
    else if (shape == "Corner")
    {
        // A stair's outer corner: the low step with a quarter block on it.
        Keep(l, kLo, kLo, kHi, kHi);
        // In the upper half just columns 1 to 7 of rows 4 to 7 survive, as 1 + (8 - 1) / 2 = 4.
        // The lower half stays whole, so the raised block is half as tall as a stair's.
        for (int y = kLo; y < mid; ++y)
            for (int x = kLo; x <= kHi; ++x)
                if (x >= mid || y < mid)
                    l.Set(x, y, x < mid && y >= kLo + (mid - kLo) / 2 ? l.Get(x, y) : sf::Color::Transparent);
    }
    Lay(c, l, 1.22f, 0.72f);
}

// --- Furniture, stations and plants ----------------------------------------------------------

void Box(Canvas& l, int x0, int y0, int x1, int y1, sf::Color colour)
{
    // Both corners belong to the box, hence the + 1 when turning them into a width and height: 7,
    // 6 to 8, 9 is 2 wide and 4 high.
    l.Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1, colour);
}

void Bed(Canvas& c)
{
    Canvas l = Layer();
    Box(l, 1, 9, 14, 12, sf::Color(150, 104, 60)); // frame
    Box(l, 1, 5, 2, 14, sf::Color(130, 88, 50));   // head post
    Box(l, 13, 8, 14, 14, sf::Color(130, 88, 50)); // foot post
    Box(l, 3, 7, 5, 9, sf::Color(240, 240, 236));  // pillow
    Box(l, 6, 7, 13, 9, sf::Color(196, 42, 48));   // blanket
    Lay(c, l);
}

void ChestBlock(Canvas& c)
{
    Canvas l = Layer();
    Box(l, 1, 3, 14, 14, sf::Color(160, 108, 54));
    Box(l, 1, 3, 14, 6, sf::Color(176, 122, 64)); // lid
    Box(l, 1, 7, 14, 7, sf::Color(92, 60, 30));   // lid seam
    for (int y = 3; y <= 14; ++y)
    {
        // Drawn after the lid and seam so that the iron runs unbroken down both sides.
        l.Set(1, y, sf::Color(110, 112, 120)); // iron corners
        l.Set(14, y, sf::Color(110, 112, 120));
    }
    // Rows 6 to 9 reach from the lid's last row across the seam onto the body, so the latch
    // appears to hold them together.
    Box(l, 7, 6, 8, 9, sf::Color(232, 196, 70)); // latch
    Lay(c, l);
}

void MoldMaker(Canvas& c)
{
    Canvas l = Layer();
    Box(l, 1, 5, 14, 14, sf::Color(128, 128, 134));
    Box(l, 1, 5, 14, 6, sf::Color(150, 150, 156));
    Box(l, 3, 7, 12, 10, sf::Color(60, 60, 66));  // the mould's cavity
    // Smaller than the cavity by two columns at each side and one row above and below, which
    // leaves a dark rim around the metal.
    Box(l, 5, 8, 10, 9, sf::Color(246, 150, 40)); // molten metal in it
    Box(l, 3, 12, 4, 14, sf::Color(96, 96, 102));
    Box(l, 11, 12, 12, 14, sf::Color(96, 96, 102));
    Lay(c, l);
}

void Furnace(Canvas& c, uint32_t seed)
{
    Canvas l = Layer();
    // The walls reuse the stone brick look, so a change to that entry in LookOf also changes the
    // furnace. The mouth and fire then cover the middle of the bricks.
    Surface(l, LookOf("Stone_Brick"), seed);
    Box(l, 4, 7, 11, 12, sf::Color(30, 24, 24));    // mouth
    Box(l, 5, 10, 10, 12, sf::Color(255, 132, 30)); // fire
    Box(l, 6, 11, 9, 12, sf::Color(255, 226, 120));
    Lay(c, l);
}

void Spawner(Canvas& c)
{
    Canvas l = Layer();
    Box(l, 1, 1, 14, 14, sf::Color(46, 48, 60));
    // Bars fall on 1, 4, 7, 10 and 13 in both directions. The discs come afterwards so that the
    // glow covers the bars at the centre.
    for (int i = 1; i <= 14; i += 3)
    {
        Box(l, i, 1, i, 14, sf::Color(90, 94, 110)); // cage bars
        Box(l, 1, i, 14, i, sf::Color(90, 94, 110));
    }
    l.Disc(8.0f, 8.0f, 2.6f, sf::Color(170, 60, 220));
    l.Disc(8.0f, 8.0f, 1.2f, sf::Color(240, 180, 255));
    Lay(c, l);
}

void Warp(Canvas& c)
{
    Canvas l = Layer();
    Box(l, 1, 11, 14, 14, sf::Color(120, 120, 130)); // pad
    Box(l, 1, 11, 14, 11, sf::Color(150, 150, 160));
    // The ellipses go from largest to smallest, or the outer one would hide the bright core. The
    // largest reaches down to 11.5, so the portal overlaps the top of the pad.
    l.Ellipse(8.0f, 6.5f, 4.5f, 5.0f, sf::Color(120, 40, 200));
    l.Ellipse(8.0f, 6.5f, 3.0f, 3.5f, sf::Color(190, 110, 255));
    l.Ellipse(8.0f, 6.5f, 1.2f, 1.6f, sf::Color(250, 230, 255));
    Lay(c, l);
}

// Both droppers share the casing; the flag chooses between a green orb and a downward arrow.
void Dropper(Canvas& c, bool experience)
{
    Canvas l = Layer();
    Box(l, 1, 2, 14, 14, sf::Color(120, 122, 130));
    Box(l, 3, 4, 12, 12, sf::Color(76, 78, 86));
    if (experience)
    {
        l.Disc(8.0f, 8.0f, 3.0f, sf::Color(120, 230, 70));
        l.Disc(7.0f, 7.0f, 1.0f, sf::Color(220, 255, 190));
    }
    else
    {
        Polygon(l, {{4.5f, 6.0f}, {11.5f, 6.0f}, {8.0f, 11.5f}}, sf::Color(232, 196, 70)); // arrow down
        Box(l, 7, 4, 8, 6, sf::Color(232, 196, 70));
    }
    Lay(c, l);
}

void MagicAltar(Canvas& c)
{
    Canvas l = Layer();
    Box(l, 2, 9, 13, 10, sf::Color(96, 36, 40)); // table top
    Box(l, 3, 11, 4, 14, sf::Color(70, 26, 30));
    Box(l, 11, 11, 12, 14, sf::Color(70, 26, 30));
    Box(l, 5, 12, 10, 14, sf::Color(60, 20, 26));
    // The crystal's lower point is at y 9, the first row of the table top, so it stands on the
    // table without a gap.
    Polygon(l, {{8.0f, 1.0f}, {10.5f, 5.0f}, {8.0f, 9.0f}, {5.5f, 5.0f}}, sf::Color(180, 80, 240)); // crystal
    l.Set(7, 4, sf::Color(240, 210, 255));
    Lay(c, l);
}

// The lanterns share this drawing and differ in the two colours passed in. The light is closed in
// by frame on all four sides, with a brighter core at its centre.
void Lantern(Canvas& c, sf::Color frame, sf::Color light)
{
    Canvas l = Layer();
    Box(l, 6, 1, 9, 2, frame);    // hook
    Box(l, 4, 3, 11, 4, frame);   // cap
    Box(l, 4, 13, 11, 14, frame); // base
    Box(l, 5, 5, 10, 12, light);  // glass and flame
    Box(l, 4, 5, 4, 12, frame);
    Box(l, 11, 5, 11, 12, frame);
    Box(l, 7, 7, 8, 10, Shade(light, 1.3f));
    Lay(c, l);
}

void Door(Canvas& c)
{
    Canvas l = Layer();
    // The door uses rows 0 to 15, beyond the 1 to 14 of the block tiles, to look taller than a
    // block.
    Box(l, 3, 0, 12, 15, sf::Color(150, 100, 52));
    Box(l, 4, 1, 11, 7, sf::Color(130, 86, 44)); // panels
    Box(l, 4, 9, 11, 14, sf::Color(130, 86, 44));
    Box(l, 5, 2, 10, 6, sf::Color(170, 214, 230));  // window
    Box(l, 10, 9, 10, 10, sf::Color(232, 196, 70)); // knob
    Lay(c, l);
}

void Sign(Canvas& c)
{
    Canvas l = Layer();
    Box(l, 7, 9, 8, 15, sf::Color(110, 74, 40));  // post
    // The board is drawn after the post and covers its top row, hiding the joint.
    Box(l, 1, 2, 14, 9, sf::Color(184, 136, 80)); // board
    for (int y = 4; y <= 7; y += 3)
        Box(l, 3, y, 12, y, sf::Color(90, 60, 34)); // writing
    Lay(c, l);
}

void FireCamp(Canvas& c)
{
    Canvas l = Layer();
    Segment(l, {1.5f, 14.0f}, {14.5f, 10.5f}, 1.0f, kWood);
    Segment(l, {1.5f, 10.5f}, {14.5f, 14.0f}, 1.0f, kWoodDark);
    Lay(c, l);
    // The flames get their own layer, laid after the logs, so that they stand in front and can
    // take different shading values.
    Canvas f = Layer();
    Polygon(f, {{4.0f, 12.0f}, {6.0f, 5.0f}, {8.0f, 8.0f}, {9.5f, 1.5f}, {12.0f, 12.0f}},
            sf::Color(240, 100, 26));
    Polygon(f, {{6.0f, 12.0f}, {8.0f, 7.5f}, {10.0f, 12.0f}}, sf::Color(255, 214, 90));
    Lay(c, f, 1.1f, 0.85f);
}

void Closet(Canvas& c)
{
    Canvas l = Layer();
    Box(l, 2, 0, 13, 15, sf::Color(150, 100, 52));
    Box(l, 3, 1, 7, 14, sf::Color(172, 118, 64));
    Box(l, 8, 1, 12, 14, sf::Color(172, 118, 64));
    // Each handle is one column in from where the two doors meet between x 7 and 8.
    Box(l, 6, 7, 6, 8, sf::Color(232, 196, 70)); // handles
    Box(l, 9, 7, 9, 8, sf::Color(232, 196, 70));
    Lay(c, l);
}

void Kelp(Canvas& c)
{
    Canvas l = Layer();
    const sf::Color kelp(52, 140, 70);
    for (int y = 1; y <= 14; ++y)
    {
        // The two-cell stem changes side at every multiple of three rows: it starts at x 6 for
        // rows 1 and 2, at x 8 for rows 3 to 5, then back at 6.
        const int x = 7 + ((y / 3) % 2 ? 1 : -1);
        Box(l, x, y, x + 1, y, kelp);
    }
    Polygon(l, {{8.0f, 4.0f}, {13.0f, 2.0f}, {10.0f, 6.0f}}, Shade(kelp, 1.15f));
    Polygon(l, {{8.0f, 9.0f}, {3.0f, 7.0f}, {6.0f, 11.0f}}, Shade(kelp, 1.15f));
    Polygon(l, {{8.5f, 12.0f}, {13.0f, 11.0f}, {10.0f, 14.0f}}, Shade(kelp, 1.15f));
    Lay(c, l);
}

// Any kind other than Palm or Oak gets the conifer, without an error. The soil is laid first so
// that the trunk stands in front of it.
void Sapling(Canvas& c, const std::string& kind)
{
    Canvas soil = Layer();
    soil.Ellipse(8.0f, 13.5f, 5.0f, 1.8f, sf::Color(120, 76, 36));
    Lay(c, soil);
    Canvas l = Layer();
    if (kind == "Palm")
    {
        Segment(l, {8.0f, 13.0f}, {8.5f, 6.0f}, 0.6f, sf::Color(150, 116, 70));
        const sf::Color leaf(96, 178, 70);
        Polygon(l, {{8.5f, 6.0f}, {2.5f, 7.5f}, {4.5f, 4.0f}}, leaf);
        Polygon(l, {{8.5f, 6.0f}, {14.0f, 7.5f}, {12.0f, 4.0f}}, leaf);
        Polygon(l, {{8.5f, 6.0f}, {6.5f, 1.5f}, {10.5f, 2.5f}}, Shade(leaf, 1.15f));
    }
    else if (kind == "Oak")
    {
        Segment(l, {8.0f, 13.0f}, {8.0f, 7.0f}, 0.6f, kWood);
        l.Disc(5.5f, 6.5f, 2.6f, sf::Color(70, 150, 56));
        l.Disc(10.5f, 5.5f, 2.8f, sf::Color(70, 150, 56));
        // The lighter top disc is drawn last, so it overlaps the two side discs and gives the
        // crown depth.
        l.Disc(8.0f, 3.5f, 2.4f, sf::Color(88, 170, 66));
    }
    else
    {
        const sf::Color needles(36, 100, 60);
        Polygon(l, {{8.0f, 1.0f}, {12.5f, 7.0f}, {3.5f, 7.0f}}, needles);
        Polygon(l, {{8.0f, 4.0f}, {13.5f, 11.0f}, {2.5f, 11.0f}}, Shade(needles, 0.9f));
        Segment(l, {8.0f, 11.0f}, {8.0f, 13.0f}, 0.6f, kWoodDark);
    }
    Lay(c, l);
}

// "Palm_Planks_Slab" -> ("Palm_Planks", "Slab").
std::pair<std::string, std::string> MaterialAndShape(const std::string& block)
{
    // The extra 1 removes the underscore: 16 characters less 4 for Slab less 1 leaves the 11 of
    // Palm_Planks. A name without one of these endings is returned whole with an empty shape.
    for (const char* shape : {"Slab", "Stair", "Corner"})
        if (EndsWith(block, std::string("_") + shape))
            return {block.substr(0, block.size() - std::string(shape).size() - 1), shape};
    return {block, ""};
}
} // namespace

// The name must begin with Block_, because the prefix is cut off by its length and not checked.
// Exact names are tried first, then the sapling ending.
void PaintBlockItem(Canvas& c, const std::string& name)
{
    const std::string block = name.substr(std::string("Block_").size());
    const uint32_t seed = assetgen::SeedFromName(name);
    if (block == "Bed")
        Bed(c);
    else if (block == "Chest")
        ChestBlock(c);
    else if (block == "Mold")
        MoldMaker(c);
    else if (block == "Furnace")
        Furnace(c, seed);
    else if (block == "Spawner")
        Spawner(c);
    else if (block == "Warp")
        Warp(c);
    else if (block == "Item_Dropper_Off")
        Dropper(c, false);
    else if (block == "Xp_Dropper_Off")
        Dropper(c, true);
    else if (block == "Magic_Altar")
        MagicAltar(c);
    else if (block == "Dungeon_Lantern")
        Lantern(c, sf::Color(96, 98, 108), sf::Color(255, 206, 90));
    else if (block == "Abyssal_Lantern")
        Lantern(c, sf::Color(40, 96, 104), sf::Color(90, 230, 240));
    else if (block == "Demon_Lantern")
        Lantern(c, sf::Color(110, 20, 20), sf::Color(255, 110, 40));
    else if (block == "Door_Open")
        Door(c);
    else if (block == "Sign")
        Sign(c);
    else if (block == "Fire_Camp")
        FireCamp(c);
    else if (block == "Closet")
        Closet(c);
    else if (block == "Kelp")
        Kelp(c);
    else if (EndsWith(block, "_Sapling"))
        Sapling(c, FirstWord(block));
    else
    {
        // Whatever matched no branch above is taken as a material, so a new block needs either its
        // own branch or an entry in LookOf, which throws otherwise.
        const auto [material, shape] = MaterialAndShape(block);
        Tile(c, material, shape, seed);
    }
}

void PaintOre(Canvas& c, const std::string& name)
{
    // "Block_Deep_Iron_Ore": the host rock by depth, then the ore.
    std::string ore = name.substr(std::string("Block_").size());
    // The ending is cut by length as well, so names passed here must end in _Ore.
    ore = ore.substr(0, ore.size() - std::string("_Ore").size());
    std::string host = "Stone";
    for (const char* depth : {"Deep", "Demon"})
        if (StartsWith(ore, std::string(depth) + "_"))
        {
            // Deep_Iron gives the host Deep_Stone and the ore Iron; a plain Iron matches neither
            // prefix and keeps Stone. The host names must exist in LookOf.
            host = std::string(depth) + "_Stone";
            ore = ore.substr(std::string(depth).size() + 1);
        }
    const uint32_t seed = assetgen::SeedFromName(name);
    Canvas l = Layer();
    Surface(l, LookOf(host), seed);
    const sf::Color colour = OreColour(ore);
    assetgen::Rng rng(seed + 3);
    // One starting corner for each quarter of the tile. Even with the shift and the extra cell, a
    // cluster reaches at most x 10 + 1 + 2 = 13 and stays inside the tile.
    const int clusters[][2] = {{3, 3}, {9, 4}, {5, 9}, {10, 10}};
    for (const auto& at : clusters)
    {
        // The clusters share one random sequence, so adding or removing a draw in this loop moves
        // the clusters that follow and changes existing icons.
        const int x = at[0] + rng.Range(0, 1), y = at[1] + rng.Range(0, 1);
        l.Rect(x, y, 2, 2, colour);
        l.Set(x, y, Shade(colour, 1.35f));
        l.Set(x + 1, y + 1, Shade(colour, 0.7f));
        if (rng.Uniform() < 0.6f) l.Set(x + 2, y + rng.Range(0, 1), colour);
    }
    Lay(c, l, 1.22f, 0.72f);
}
} // namespace itemicons
