// Decoration props: plants, flowers, sea life, cave growths and hell growths, six frames a row.
// Standing props grow from the bottom of their cell (the floor is the cell below), hanging props
// from the top. The frame numbers are the data values the world generator writes:
//   Props_Plain, Props_Mountain 0-11; Props_Ocean 0-12 small plants, 13/14/15 the bottom, middle and
//   top of a tall kelp, 16/17/18 those of a second kelp; Props_Cave 0-3 on the floor, 4 hanging;
//   Props_DeepCave 0-5 on the floor, 6 a hanging vine and 7 its end; Props_Hell 0-4 on the floor,
//   5 hanging. The other props have six frames each.
#include "AssetGen.h"
#include "BlockArt.h"
#include "Paint.h"

#include <cmath>
#include <functional>

using namespace assetgen;
using namespace assetgen::blockart;

namespace
{
// Bottom pixel row of a cell; y grows downwards. Standing shapes count up from it, so `kBottom -
// i` is the pixel i rows above the lowest one.
constexpr int kBottom = kCell - 1;

// One cell and no more, so a painter works in cell coordinates and needs to know nothing of the
// frame's place in the atlas.
Canvas NewFrame()
{
    return Canvas(kCell, kCell);
}

// A blade of grass from the floor, leaning by `lean` pixels at its tip.
void Blade(Canvas& c, int x, int height, int lean, sf::Color colour, sf::Color tip)
{
    // The offset grows with the square of i / height, so the foot stays put and the bend sits near
    // the tip. With height 10 and lean 2, rows 0-4 stay at x, rows 5-8 move one pixel and row 9
    // moves two. The loop stops before i reaches height, so a short blade falls short of its lean:
    // height 3 and lean 2 end one pixel over.
    for (int i = 0; i < height; ++i)
    {
        const int px = x + static_cast<int>(std::lround(lean * (i / static_cast<float>(height)) *
                                                        (i / static_cast<float>(height))));
        c.Set(px, kBottom - i, i >= height - 2 ? tip : colour);
    }
}

// The generator is seeded from `seed` alone, so a tuft does not depend on what other frames drew
// before it. Every blade takes its column first, then its height and lean, from one sequence; an
// added or removed draw shifts the numbers of the blades after it. Odd blades are shaded to keep
// neighbours apart.
void Tuft(Canvas& c, uint32_t seed, int blades, int maxHeight, sf::Color colour, sf::Color tip)
{
    Rng rng(seed);
    for (int b = 0; b < blades; ++b)
    {
        const int x = 3 + rng.Range(0, 9);
        Blade(c, x, rng.Range(maxHeight / 2, maxHeight), rng.Range(-2, 2),
              b % 2 ? Shade(colour, 0.85f) : colour, tip);
    }
}

// The stem fills `height` rows from the floor and the centre sits one row above it: with height 7
// the stem takes rows 0-6 above the floor and the blossom rows 6-8. The leaves stay at fixed rows
// 2 and 3, so on a very short flower the blossom meets them; with height 2 the left petal covers
// the left leaf.
void Flower(Canvas& c, int x, int height, sf::Color petal, sf::Color centre, sf::Color stem)
{
    for (int i = 0; i < height; ++i)
        c.Set(x, kBottom - i, stem);
    c.Set(x - 1, kBottom - 2, Shade(stem, 1.15f)); // a leaf
    c.Set(x + 1, kBottom - 3, stem);
    const int top = kBottom - height;
    c.Set(x - 1, top, petal);
    c.Set(x + 1, top, Shade(petal, 0.85f));
    c.Set(x, top - 1, Shade(petal, 1.15f));
    // This petal lands on the topmost stem pixel, so the stem has to be drawn before the blossom.
    c.Set(x, top + 1, Shade(petal, 0.8f));
    c.Set(x, top, centre);
}

void Mushroom(Canvas& c, int x, int height, int radius, sf::Color cap, sf::Color stem, bool spots)
{
    c.Rect(x - 1, kBottom - height + 1, 2, height, stem);
    const int capY = kBottom - height;
    c.Ellipse(x + 0.0f, capY + 0.5f, radius + 0.5f, radius * 0.6f + 0.5f, cap);
    // The dark underside of the cap, 2 * radius pixels wide to match the even width of the stem;
    // for radius 3 it runs from x - 3 to x + 2.
    c.Rect(x - radius, capY + 1, radius * 2, 1, Shade(cap, 0.7f));
    c.Set(x - radius + 1, capY - 1, Shade(cap, 1.25f));
    if (spots)
    {
        c.Set(x - 1, capY - 1, sf::Color(245, 240, 230));
        c.Set(x + radius - 1, capY, sf::Color(245, 240, 230));
    }
}

void Rock(Canvas& c, float x, float w, float h, sf::Color colour)
{
    // The centre is placed so that the stone rests on the floor, and the extra half pixel of
    // radius carries it slightly past the cell's bottom edge. With h = 5 the centre is 1.5 rows
    // above kBottom and the radius is 3.
    c.Ellipse(x, kBottom + 1.0f - h * 0.5f, w * 0.5f, h * 0.5f + 0.5f, colour);
    c.Ellipse(x - w * 0.15f, kBottom + 1.0f - h * 0.6f, w * 0.25f, h * 0.25f, Shade(colour, 1.2f));
    // Contact shadow on the floor row, kept one pixel short of the half width on both sides. A
    // width of 9 gives dx from -3 to 3; a width of 3 leaves the single pixel dx = 0.
    for (int dx = -static_cast<int>(w * 0.5f) + 1; dx < static_cast<int>(w * 0.5f); ++dx)
        c.Set(static_cast<int>(x) + dx, kBottom, Shade(colour, 0.7f));
}

// A pointed crystal rising from (x, floor) with the given height and width.
void Crystal(Canvas& c, int x, int height, int width, sf::Color colour)
{
    for (int i = 0; i < height; ++i)
    {
        // Full width up to the last two rows, which lose one and then two pixels. Height 8 and
        // width 3 give six rows of 3, then 2, then 1. The lower limit of 1 matters for narrow
        // crystals: width 2 would otherwise come to 0 in its last row.
        const int w = std::max(1, (i < height - 2) ? width : width - (i - (height - 3)));
        for (int j = 0; j < w; ++j)
            c.Set(x + j - w / 2, kBottom - i,
                  j == 0 ? Shade(colour, 1.3f) : (j == w - 1 ? Shade(colour, 0.75f) : colour));
    }
    // The point is an extra row on top, so a crystal takes height + 1 rows.
    c.Set(x, kBottom - height, Shade(colour, 1.45f));
}

// Growing down from the top of the cell.
void Stalactite(Canvas& c, int x, int length, int width, sf::Color colour)
{
    for (int i = 0; i < length; ++i)
    {
        // Integer division makes the taper fall in steps. Length 10 and width 5 give two rows each
        // of 5, 4, 3, 2 and 1 pixels. `length` is never a zero divisor, because the loop does not
        // run then.
        const int w = std::max(1, width - (i * width) / length);
        for (int j = 0; j < w; ++j)
            c.Set(x + j - w / 2, i,
                  j == 0 ? Shade(colour, 1.2f) : (j == w - 1 ? Shade(colour, 0.7f) : colour));
    }
}

// The same taper and edge shading as Stalactite with the rows mirrored, so i = 0 is the broad foot
// on the floor.
void Stalagmite(Canvas& c, int x, int length, int width, sf::Color colour)
{
    for (int i = 0; i < length; ++i)
    {
        const int w = std::max(1, width - (i * width) / length);
        for (int j = 0; j < w; ++j)
            c.Set(x + j - w / 2, kBottom - i,
                  j == 0 ? Shade(colour, 1.2f) : (j == w - 1 ? Shade(colour, 0.7f) : colour));
    }
}

// A wavy strand filling rows [top, bottom] with leaves on alternate sides.
void Strand(Canvas& c, int x, int top, int bottom, sf::Color colour, uint32_t seed, bool leaves)
{
    // `y + seed` is unsigned arithmetic, so `top` must not be negative. Both the wave and the
    // leaves depend on the row within the cell and on the seed, not on where the strand starts.
    // Pieces with the same x and seed therefore follow the same curve even when one begins further
    // down.
    for (int y = top; y <= bottom; ++y)
    {
        // The seed shifts the phase by up to six rows and the rounded offset stays within -1 to 1.
        const int px = x + static_cast<int>(std::lround(std::sin((y + seed % 7) * 0.7f) * 1.2f));
        c.Set(px, y, colour);
        c.Set(px + 1, y, Shade(colour, 0.8f));
        // One leaf in every four rows. With seed 3 they fall on rows 1, 5, 9 and 13, and y / 4
        // counts 0, 1, 2, 3 there, which makes them alternate left, right, left, right.
        if (leaves && (y + seed) % 4 == 0)
        {
            const int side = ((y / 4) % 2) ? 1 : -1;
            // The strand covers px and px + 1, so the first free pixel is px + 2 on the right but
            // px - 1 on the left. The second leaf pixel is one further out and one row up.
            c.Set(px + (side > 0 ? 2 : -1), y, Shade(colour, 1.15f));
            c.Set(px + (side > 0 ? 3 : -2), y - 1, Shade(colour, 1.05f));
        }
    }
}

// A straight trunk with three diagonal branches, left, right and left again. `height` has to be at
// least 3, or the range for the branch's root would be reversed. Each branch draws its root and
// then its length, so swapping these draws changes the corals of all seeds.
void Coral(Canvas& c, int x, int height, sf::Color colour, uint32_t seed)
{
    Rng rng(seed);
    c.Line(x, kBottom, x, kBottom - height, colour);
    for (int b = 0; b < 3; ++b)
    {
        const int y = kBottom - rng.Range(2, height - 1);
        const int dir = b % 2 ? 1 : -1;
        // The length counts both across and up, which gives a 45 degree branch. A branch may
        // overtop the trunk: height 9 allows up to 8 + 4 rows and one more for the tip, 13 above
        // the floor.
        const int len = rng.Range(2, 4);
        c.Line(x, y, x + dir * len, y - len, Shade(colour, 1.1f));
        c.Set(x + dir * len, y - len - 1, Shade(colour, 1.3f));
    }
    c.Set(x, kBottom - height - 1, Shade(colour, 1.3f));
}

// (x, y) is the middle of the body, and the lower arms reach two rows below it. Callers pass
// kBottom - 2 so that these arms rest on the floor row.
void Star(Canvas& c, int x, int y, sf::Color colour)
{
    c.Rect(x - 1, y - 1, 3, 3, colour);
    c.Set(x, y - 3, colour);
    c.Set(x, y - 2, colour);
    c.Set(x - 3, y - 1, colour);
    c.Set(x - 2, y, colour);
    c.Set(x + 3, y - 1, colour);
    c.Set(x + 2, y, colour);
    c.Set(x - 2, y + 2, colour);
    c.Set(x + 2, y + 2, colour);
    c.Set(x, y, Shade(colour, 1.3f));
}

void Shell(Canvas& c, int x, sf::Color colour)
{
    c.Ellipse(x + 0.0f, kBottom - 1.0f, 3.5f, 2.6f, colour);
    // Three ribs fan out from one point on the floor to x - 2, x and x + 2. The dark base row
    // comes last and covers the point where they meet.
    for (int i = -2; i <= 2; i += 2)
        c.Line(x, kBottom, x + i, kBottom - 3, Shade(colour, 0.75f));
    c.Rect(x - 3, kBottom, 7, 1, Shade(colour, 0.7f));
}

void Flame(Canvas& c, int x, int height, sf::Color outer, sf::Color inner)
{
    for (int i = 0; i < height; ++i)
    {
        // Half a sine wave over the height makes the flame narrow at foot and tip and broad in the
        // middle. With height 9 the values of w run 1, 2, 3, 3, 4, 3, 3, 2, 1.
        const int w =
            std::max(1, static_cast<int>(3.5f * std::sin(3.14159f * (i + 1) / (height + 1)) + 0.5f));
        // The row is symmetric about its middle, so w = 2 and w = 3 both fill three pixels and w =
        // 4 fills five. The outermost pixel on each side takes the outer colour. A row of one
        // pixel is its own edge, so `w == 1` is tested to keep it bright. Rows shift right by one
        // in pairs, which gives the flicker.
        for (int j = -w / 2; j <= w / 2; ++j)
            c.Set(x + j + ((i / 2) % 2), kBottom - i, std::abs(j) < w / 2 || w == 1 ? inner : outer);
    }
}

// Drawn at fixed columns, so it fills one cell and cannot be moved. The skull is painted after the
// long bone and covers its right end; the eyes and the shadow under the jaw need to follow the
// skull.
void Bones(Canvas& c, sf::Color bone)
{
    c.Line(3, kBottom - 1, 9, kBottom - 3, bone);
    c.Set(2, kBottom - 1, bone);
    c.Set(3, kBottom - 2, bone);
    c.Set(10, kBottom - 3, bone);
    c.Set(9, kBottom - 4, bone);
    // A small skull.
    c.Ellipse(11.5f, kBottom - 2.0f, 2.6f, 2.4f, bone);
    c.Set(11, kBottom - 2, sf::Color(40, 20, 20));
    c.Set(13, kBottom - 2, sf::Color(40, 20, 20));
    c.Rect(10, kBottom, 4, 1, Shade(bone, 0.7f));
}

using Painter = std::function<void(Canvas&)>;

// Returns twelve painters, and the position in the vector is the frame number, so an insertion in
// the middle would change the look of blocks already written with later numbers. The first four
// frames share their shapes and differ in colour; the other eight belong to one branch each, and
// both branches must keep the same count.
std::vector<Painter> PlainFrames(bool mountain)
{
    const sf::Color grass = mountain ? sf::Color(96, 140, 110) : sf::Color(70, 150, 50);
    const sf::Color tip = mountain ? sf::Color(210, 230, 235) : sf::Color(140, 200, 80);
    const sf::Color stem = mountain ? sf::Color(80, 120, 90) : sf::Color(56, 124, 40);
    std::vector<Painter> f;
    // The painters run after this function has returned, so they copy the local colours with [=];
    // references would dangle.
    f.push_back([=](Canvas& c) { Tuft(c, 11, 5, 6, grass, tip); });
    f.push_back([=](Canvas& c) { Tuft(c, 12, 7, 11, grass, tip); });
    f.push_back(
        [=](Canvas& c)
        {
            Tuft(c, 13, 5, 9, grass, tip);
            // These ears are set at fixed pixels and do not follow the blades, so a new tuft seed
            // or height means placing them again.
            c.Set(6, kBottom - 9, sf::Color(210, 190, 110));
            c.Set(10, kBottom - 8, sf::Color(210, 190, 110));
        });
    // Five lines share one foot. The middle one ends 8 rows up at column 8 and the outermost end 4
    // rows up at columns 4 and 12, so the tips form an arch.
    f.push_back(
        [=](Canvas& c)
        {
            // A fern: fronds fanning out.
            for (int d = -2; d <= 2; ++d)
                c.Line(8, kBottom, 8 + d * 2, kBottom - 8 + std::abs(d) * 2, Shade(grass, 1.0f + 0.05f * d));
        });
    if (!mountain)
    {
        f.push_back([=](Canvas& c) { Flower(c, 7, 7, {220, 40, 40}, {40, 20, 20}, stem); });
        f.push_back([=](Canvas& c) { Flower(c, 8, 6, {250, 220, 40}, {230, 160, 20}, stem); });
        f.push_back(
            [=](Canvas& c)
            {
                Flower(c, 6, 8, {70, 110, 240}, {250, 240, 200}, stem);
                Flower(c, 11, 5, {90, 130, 250}, {250, 240, 200}, stem);
            });
        f.push_back(
            [=](Canvas& c)
            {
                Flower(c, 5, 5, {250, 250, 250}, {250, 200, 40}, stem);
                Flower(c, 10, 7, {250, 250, 250}, {250, 200, 40}, stem);
            });
        f.push_back([=](Canvas& c) { Flower(c, 8, 9, {170, 70, 210}, {250, 220, 120}, stem); });
        f.push_back([=](Canvas& c) { Mushroom(c, 8, 5, 3, {200, 40, 36}, {236, 226, 206}, true); });
        f.push_back(
            [=](Canvas& c)
            {
                Mushroom(c, 6, 4, 2, {150, 100, 60}, {226, 210, 180}, false);
                Mushroom(c, 11, 3, 2, {160, 110, 70}, {226, 210, 180}, false);
            });
        f.push_back(
            [=](Canvas& c)
            {
                c.Ellipse(8.0f, kBottom - 3.5f, 5.5f, 4.5f, {60, 130, 46});
                c.Ellipse(6.5f, kBottom - 5.0f, 2.5f, 2.0f, {90, 164, 64});
                c.Set(5, kBottom - 3, {200, 30, 50});
                c.Set(9, kBottom - 5, {200, 30, 50});
                c.Set(11, kBottom - 2, {200, 30, 50});
            });
    }
    else
    {
        f.push_back(
            [=](Canvas& c)
            {
                Rock(c, 8, 9, 5, {128, 128, 132});
                c.Rect(5, kBottom - 4, 6, 1, {245, 248, 255});
            });
        f.push_back([=](Canvas& c) { Flower(c, 8, 6, {245, 245, 240}, {220, 200, 90}, stem); });
        f.push_back(
            [=](Canvas& c)
            {
                Flower(c, 7, 5, {40, 80, 220}, {250, 250, 255}, stem);
                Flower(c, 11, 7, {50, 90, 230}, {250, 250, 255}, stem);
            });
        f.push_back([=](Canvas& c) { Flower(c, 8, 5, {150, 90, 210}, {250, 200, 60}, stem); });
        f.push_back(
            [=](Canvas& c)
            {
                // A pine seedling.
                c.Line(8, kBottom, 8, kBottom - 9, {90, 60, 40});
                // The boughs shrink by a pixel on each side as they go up: the lowest spans
                // columns 4-12 two rows above the floor, the last columns 7-9 eight rows above it.
                for (int i = 0; i < 4; ++i)
                    c.Line(8 - (4 - i), kBottom - 2 - i * 2, 8 + (4 - i), kBottom - 2 - i * 2, {40, 100, 66});
                c.Set(8, kBottom - 10, {230, 240, 250});
            });
        f.push_back(
            [=](Canvas& c)
            {
                Crystal(c, 8, 8, 3, {170, 220, 245});
                Crystal(c, 11, 5, 2, {190, 230, 250});
            });
        f.push_back(
            [=](Canvas& c)
            {
                c.Ellipse(8.0f, kBottom - 3.5f, 5.5f, 4.0f, {50, 100, 70});
                c.Ellipse(8.0f, kBottom - 6.0f, 4.5f, 1.6f, {240, 245, 255});
            });
        f.push_back([=](Canvas& c) { Mushroom(c, 8, 5, 3, {120, 150, 190}, {230, 235, 240}, true); });
    }
    return f;
}

// Returns nineteen painters in frame order. Both kelps are made of three separate frames that have
// to line up when cells are stacked, so their shared arguments should be changed together.
std::vector<Painter> OceanFrames()
{
    const sf::Color kelp(60, 120, 50), kelpDark(40, 96, 40);
    std::vector<Painter> f;
    f.push_back([=](Canvas& c) { Tuft(c, 31, 5, 6, {60, 150, 90}, {110, 190, 120}); });
    f.push_back([=](Canvas& c) { Tuft(c, 32, 6, 12, {50, 140, 90}, {100, 180, 110}); });
    f.push_back([](Canvas& c) { Coral(c, 8, 8, {220, 70, 70}, 33); });
    f.push_back(
        [](Canvas& c)
        {
            Coral(c, 7, 9, {240, 130, 170}, 34);
            Coral(c, 11, 5, {240, 130, 170}, 35);
        });
    f.push_back([](Canvas& c) { Coral(c, 8, 7, {245, 150, 50}, 36); });
    f.push_back([](Canvas& c) { Shell(c, 8, {236, 200, 170}); });
    f.push_back([](Canvas& c) { Star(c, 8, kBottom - 2, {240, 120, 60}); });
    f.push_back(
        [](Canvas& c)
        {
            Rock(c, 8, 10, 5, {100, 110, 110});
            c.Set(6, kBottom - 4, {80, 170, 90});
            c.Set(7, kBottom - 5, {80, 170, 90});
        });
    f.push_back(
        [](Canvas& c)
        {
            c.Rect(6, kBottom - 2, 4, 3, {230, 190, 60});
            // Five tubes leave the base at columns 6-10, one pixel apart, and end at columns 4, 6,
            // 8, 10 and 12, so they spread as they rise.
            for (int i = 0; i < 5; ++i)
                c.Line(6 + i, kBottom - 2, 4 + i * 2, kBottom - 6, {250, 220, 90});
        });
    f.push_back(
        [](Canvas& c)
        {
            c.Line(8, kBottom, 8, kBottom - 3, {120, 60, 140});
            c.Ellipse(8.0f, kBottom - 7.0f, 5.0f, 4.0f, {150, 80, 190});
            for (int i = -3; i <= 3; i += 2)
                c.Line(8, kBottom - 3, 8 + i, kBottom - 9, {190, 120, 220});
        });
    f.push_back(
        [](Canvas& c)
        {
            Coral(c, 6, 6, {80, 130, 230}, 37);
            Coral(c, 10, 8, {90, 150, 240}, 38);
        });
    // Young kelp (also a small sea plant).
    f.push_back([=](Canvas& c) { Strand(c, 7, 8, kBottom, kelp, 1, true); });
    f.push_back([=](Canvas& c) { Strand(c, 8, 6, kBottom, kelpDark, 2, true); });
    // Tall kelp: bottom (with its holdfast), middle, top.
    f.push_back(
        [=](Canvas& c)
        {
            // All three pieces of this kelp use x 7 and seed 3. In a cell of 16 rows the strand
            // stands at offset 0 in the last row and at offset 1 in the first row of the cell
            // below, so the two-pixel strand stays connected across the border. Another x or seed
            // in one piece could break it there.
            Strand(c, 7, 0, kBottom, kelp, 3, true);
            c.Rect(5, kBottom, 5, 1, Shade(kelp, 0.7f));
        });
    f.push_back([=](Canvas& c) { Strand(c, 7, 0, kBottom, kelp, 3, true); });
    f.push_back(
        [=](Canvas& c)
        {
            // The strand starts at row 4, and the float is centred just above, at 3.5, so that it
            // covers the cut end.
            Strand(c, 7, 4, kBottom, kelp, 3, true);
            c.Disc(7.5f, 3.5f, 1.6f, Shade(kelp, 1.3f));
        });
    f.push_back(
        [=](Canvas& c)
        {
            // The second kelp follows the same scheme with x 8 and seed 5 in its three pieces, and
            // its float sits one row lower.
            Strand(c, 8, 0, kBottom, kelpDark, 5, true);
            c.Rect(6, kBottom, 5, 1, Shade(kelpDark, 0.7f));
        });
    f.push_back([=](Canvas& c) { Strand(c, 8, 0, kBottom, kelpDark, 5, true); });
    f.push_back(
        [=](Canvas& c)
        {
            Strand(c, 8, 5, kBottom, kelpDark, 5, true);
            c.Disc(8.5f, 4.5f, 1.6f, Shade(kelpDark, 1.35f));
        });
    return f;
}

// Expects one of the three names that PropsAtlas sends here; whatever is not one of the first two
// is painted as hell growths. The counts differ: five, eight and six frames.
std::vector<Painter> CaveFrames(const std::string& name)
{
    std::vector<Painter> f;
    if (name == "Props_Cave")
    {
        f.push_back(
            [](Canvas& c)
            {
                Rock(c, 6, 6, 3, {120, 120, 120});
                Rock(c, 11, 4, 2, {132, 132, 132});
            });
        f.push_back(
            [](Canvas& c)
            {
                Mushroom(c, 7, 4, 2, {80, 170, 200}, {200, 220, 220}, false);
                Mushroom(c, 11, 3, 2, {90, 190, 220}, {200, 220, 220}, false);
            });
        f.push_back([](Canvas& c) { Stalagmite(c, 8, 9, 5, {130, 128, 124}); });
        f.push_back(
            [](Canvas& c)
            {
                Rock(c, 4, 3, 2, {110, 110, 110});
                Rock(c, 8, 3, 2, {140, 140, 140});
                Rock(c, 12, 3, 2, {125, 125, 125});
            });
        f.push_back(
            [](Canvas& c)
            {
                // Hangs from row 0 with no link to kBottom, unlike the four frames before it.
                Stalactite(c, 8, 10, 5, {130, 128, 124});
                Stalactite(c, 12, 5, 2, {140, 138, 134});
            });
    }
    else if (name == "Props_DeepCave")
    {
        f.push_back(
            [](Canvas& c)
            {
                Crystal(c, 7, 9, 3, {70, 150, 240});
                Crystal(c, 10, 6, 2, {90, 170, 250});
            });
        f.push_back(
            [](Canvas& c)
            {
                Crystal(c, 6, 7, 3, {170, 80, 230});
                Crystal(c, 9, 10, 3, {190, 100, 240});
                Crystal(c, 12, 5, 2, {160, 70, 220});
            });
        f.push_back(
            [](Canvas& c)
            {
                Mushroom(c, 6, 6, 2, {90, 230, 170}, {180, 230, 210}, false);
                Mushroom(c, 10, 4, 2, {110, 240, 180}, {180, 230, 210}, false);
            });
        f.push_back([](Canvas& c) { Stalagmite(c, 8, 11, 5, {96, 96, 110}); });
        f.push_back([](Canvas& c) { Tuft(c, 41, 6, 5, {60, 120, 110}, {120, 220, 190}); });
        f.push_back(
            [](Canvas& c)
            {
                Rock(c, 8, 10, 4, {90, 92, 104});
                c.Set(6, kBottom - 3, {120, 240, 200});
                c.Set(10, kBottom - 2, {120, 240, 200});
            });
        // A hanging vine, and its end with a glowing bulb.
        f.push_back([](Canvas& c) { Strand(c, 7, 0, kBottom, {50, 110, 90}, 4, true); });
        f.push_back(
            [](Canvas& c)
            {
                // The strand stops at row 9, where the bulb of radius 2 around row 11 begins.
                Strand(c, 7, 0, 9, {50, 110, 90}, 4, true);
                c.Disc(7.5f, 11.0f, 2.0f, {140, 250, 210});
                c.Set(7, 10, {230, 255, 245});
            });
    }
    else // Props_Hell
    {
        f.push_back([](Canvas& c) { Flame(c, 8, 9, {230, 70, 20}, {255, 200, 60}); });
        f.push_back(
            [](Canvas& c)
            {
                Rock(c, 8, 9, 5, {60, 24, 20});
                c.Set(6, kBottom - 2, {255, 140, 30});
                c.Set(9, kBottom - 3, {255, 180, 50});
                c.Set(11, kBottom - 1, {255, 120, 20});
            });
        f.push_back([](Canvas& c) { Bones(c, {226, 214, 190}); });
        f.push_back(
            [](Canvas& c)
            {
                c.Line(8, kBottom, 8, kBottom - 9, {40, 16, 16});
                c.Line(8, kBottom - 4, 4, kBottom - 8, {40, 16, 16});
                c.Line(8, kBottom - 6, 12, kBottom - 10, {40, 16, 16});
                // The glowing tips sit one row above the ends of the two branches, so they must
                // move with those lines.
                c.Set(4, kBottom - 9, {160, 30, 20});
                c.Set(12, kBottom - 11, {160, 30, 20});
            });
        f.push_back(
            [](Canvas& c)
            {
                Rock(c, 8, 10, 5, {70, 20, 16});
                c.Disc(8.0f, kBottom - 4.0f, 1.5f, {255, 150, 40});
            });
        f.push_back(
            [](Canvas& c)
            {
                Stalactite(c, 8, 11, 5, {90, 20, 16});
                // The stalactite of length 11 fills rows 0-10. Row 11 stays free, which makes the
                // two bright pixels read as a falling drop.
                c.Set(8, 12, {255, 120, 30});
                c.Set(8, 13, {255, 170, 50});
            });
    }
    return f;
}

// Handles the names that have no builder of their own. A name unknown to all branches ends in the
// last one and gets grey hanging growths, with no error.
std::vector<Painter> OtherFrames(const std::string& name)
{
    std::vector<Painter> f;
    if (name == "Props_Plage")
    {
        f.push_back([](Canvas& c) { Tuft(c, 51, 5, 8, {150, 160, 80}, {200, 200, 120}); });
        f.push_back([](Canvas& c) { Tuft(c, 52, 7, 11, {140, 150, 70}, {210, 200, 120}); });
        f.push_back([](Canvas& c) { Shell(c, 8, {240, 190, 180}); });
        f.push_back([](Canvas& c) { Star(c, 8, kBottom - 2, {230, 110, 70}); });
        f.push_back(
            [](Canvas& c)
            {
                c.Rect(3, kBottom - 2, 10, 2, {150, 120, 90});
                c.Rect(4, kBottom - 2, 8, 1, {180, 150, 110});
                c.Set(2, kBottom - 1, {130, 100, 70});
            });
        f.push_back(
            [](Canvas& c)
            {
                Rock(c, 5, 4, 2, {190, 180, 170});
                Rock(c, 10, 5, 3, {170, 160, 150});
            });
    }
    else if (name == "Props_CaveLake")
    {
        f.push_back([](Canvas& c) { Tuft(c, 61, 6, 12, {70, 120, 70}, {110, 150, 90}); });
        f.push_back(
            [](Canvas& c)
            {
                Tuft(c, 62, 4, 10, {70, 120, 70}, {110, 150, 90});
                c.Rect(7, kBottom - 11, 2, 3, {110, 70, 40});
            });
        f.push_back([](Canvas& c) { Mushroom(c, 8, 4, 2, {100, 210, 230}, {200, 230, 230}, false); });
        f.push_back(
            [](Canvas& c)
            {
                Rock(c, 8, 10, 5, {90, 100, 104});
                c.Rect(5, kBottom - 4, 5, 1, {120, 170, 180});
            });
        f.push_back([](Canvas& c) { Tuft(c, 63, 8, 4, {60, 140, 110}, {90, 180, 140}); });
        f.push_back(
            [](Canvas& c)
            {
                c.Ellipse(8.0f, kBottom - 0.5f, 5.0f, 1.5f, {60, 140, 70});
                // Height 2 puts the blossom right on top of the leaf drawn before it.
                Flower(c, 8, 2, {250, 220, 230}, {250, 230, 120}, {60, 140, 70});
            });
    }
    else
    {
        // Growths hanging from a ceiling.
        sf::Color rock(128, 126, 122), tip(150, 148, 144), glow(0, 0, 0, 0);
        if (name == "Props_DeepCave_Down")
        {
            rock = {96, 96, 110};
            tip = {120, 120, 134};
            glow = {140, 250, 210};
        }
        else if (name == "Props_Hell_Down")
        {
            rock = {86, 22, 18};
            tip = {120, 30, 22};
            glow = {255, 140, 30};
        }
        // Small modular steps give six fixed variants without a generator. The main growth takes
        // columns 5, 8, 11, 7, 10, 6 and lengths 5, 10, 7, 12, 9, 6. `v` is captured by value, so
        // each painter keeps its own number.
        for (int v = 0; v < 6; ++v)
            f.push_back(
                [=](Canvas& c)
                {
                    Stalactite(c, 5 + (v * 3) % 7, 5 + (v * 5) % 8, 3 + v % 3, rock);
                    Stalactite(c, 10 + v % 3, 3 + (v * 3) % 6, 2, tip);
                    // Rows 0 to length - 1 belong to the growth, so a row equal to the length is
                    // the pixel just below its tip. Both expressions repeat those of the first
                    // Stalactite call and have to stay in step with it.
                    if (glow.a) c.Set(5 + (v * 3) % 7, 5 + (v * 5) % 8, glow);
                });
    }
    return f;
}

// Picks the painters by block name, runs each on a cell of its own and joins the results into one
// image, six to a row. The order of the vector alone decides which data value shows which frame.
void PropsAtlas(const std::filesystem::path& assets, const BlockEntry& entry)
{
    std::vector<Painter> frames;
    if (entry.name == "Props_Plain")
        frames = PlainFrames(false);
    else if (entry.name == "Props_Mountain")
        frames = PlainFrames(true);
    else if (entry.name == "Props_Ocean")
        frames = OceanFrames();
    else if (entry.name == "Props_Cave" || entry.name == "Props_DeepCave" || entry.name == "Props_Hell")
        frames = CaveFrames(entry.name);
    else
        frames = OtherFrames(entry.name);

    // Rounds up to whole rows: 5 or 6 frames need one row, 8 or 12 need two and the 19 ocean
    // frames need four. Cells after the last frame are left unpainted.
    const int rows = (static_cast<int>(frames.size()) + 5) / 6;
    Canvas atlas(6 * kCell, rows * kCell);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        Canvas frame = NewFrame();
        frames[i](frame);
        // The outline is added to the finished frame before it is copied. On a canvas of one cell
        // it cannot spill into the neighbouring frame, as it could on the atlas.
        frame.Outline(sf::Color(20, 24, 20, 150));
        // Frame 13 goes to column 1 of row 2, counted from zero.
        atlas.Blit(frame, static_cast<int>(i % 6) * kCell, static_cast<int>(i / 6) * kCell);
    }
    SavePng(atlas, Prepare(assets, entry.texturePath));
}
} // namespace

ASSETGEN(block_props, "Block textures: props")
{
    // The layout decides whether a block is drawn here, and its name decides how. A new block with
    // this layout also needs a branch in PropsAtlas or OtherFrames to get its own art.
    for (const BlockEntry& entry : VisibleBlocks())
        if (entry.layout == Layout::Props) PropsAtlas(assets, entry);
}
