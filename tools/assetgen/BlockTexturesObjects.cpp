// Shaped building blocks (slabs, stairs and corners in four orientations), doors, the bed, the
// sign, stations, lights and the other one-frame blocks.
#include "AssetGen.h"
#include "BlockArt.h"
#include "Paint.h"

#include <cmath>
#include <functional>

using namespace assetgen;
using namespace assetgen::blockart;

namespace
{
// Paints the blocks that aren't plain terrain: slabs, stairs and corners cut from a material,
// doors, the bed, the sign and the one-frame objects. The generator at the end goes through the
// visible blocks and chooses a function by layout. Multi-frame pictures are composed cell by cell
// and copied side by side into an atlas; single frames come from a painter that PainterOf looks up
// by block name. Colours shared by several objects are defined here, and within a cell later
// strokes cover earlier ones, so the order of drawing matters throughout.
const sf::Color kOutline(24, 20, 20, 200);
const sf::Color kWood(150, 104, 58), kWoodDark(104, 68, 36), kWoodLight(186, 140, 86);
const sf::Color kIron(96, 98, 108), kIronDark(60, 62, 70), kIronLight(150, 152, 164);
const sf::Color kGold(240, 190, 60);
const sf::Color kStoneC(128, 128, 132), kStoneDark(88, 88, 94), kStoneLight(168, 168, 172);

bool EndsWith(const std::string& s, const std::string& suffix)
{
    // The size test has to come first: with a longer suffix the unsigned subtraction would wrap
    // and compare would throw.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), std::string::npos, suffix) == 0;
}

// One orientation of a slab, stair or corner: which pixels of the cell it fills.
bool Fills(const std::string& name, int orientation, int x, int y)
{
    const int h = kCell / 2;
    if (EndsWith(name, "_Slab"))
    {
        // Orientation 0 to 3 is also the frame's position in the atlas, so the order of these
        // cases fixes the order of the pictures.
        switch (orientation)
        {
        case 0:
            return y >= h; // bottom half
        case 1:
            return y < h; // top half
        case 2:
            return x >= h; // right half
        default:
            return x < h; // left half
        }
    }
    if (EndsWith(name, "_Corner"))
    {
        // One quadrant is filled: 0 is bottom right, 1 bottom left, 2 top right and 3 top left.
        // For orientation 1, right is false and bottom true, which leaves x < 8 and y >= 8.
        const bool right = orientation == 0 || orientation == 2;
        const bool bottom = orientation < 2;
        return (x >= h) == right && (y >= h) == bottom;
    }
    // Stairs in four steps, following the slope of the collider.
    const int col = x / 4, row = y / 4;
    // Names with neither suffix end up here, so "_Stair" isn't tested. The steps are 4 pixels wide
    // and high. In orientation 0, column 0 fills just row 3 while column 3 fills all four rows,
    // which gives a stair 4, 8, 12 and 16 pixels high.
    switch (orientation)
    {
    case 0:
        return row >= 3 - col; // rising to the right
    case 1:
        return row >= col; // rising to the left
    case 2:
        return row <= col; // the top-right half
    default:
        return row <= 3 - col; // the top-left half
    }
}

// Cuts the shape out of a full tile of the material and then shades along the cut, so the texture
// matches the full block of the same material.
void ShapedAtlas(const std::filesystem::path& assets, const BlockEntry& entry)
{
    const Material material = MaterialFor(entry.name);
    Canvas atlas(4 * kCell, kCell);
    for (int orientation = 0; orientation < 4; ++orientation)
    {
        // No side is marked open, so the tile comes without edge light or rounded corners. Those
        // would follow the square cell and not the shape; the loop below adds its own edges.
        Sides all;
        all.top = all.bottom = all.left = all.right = false;
        const Canvas full = MaterialTile(material, all);
        Canvas frame(kCell, kCell);
        // Pixels outside the cell count as empty, which gives the shape an edge at the cell border
        // too. The bounds must be tested before Fills, which would accept some outside positions:
        // y = 16 satisfies y >= 8 for a bottom slab, and -1 / 4 rounds to row 0.
        auto in = [&](int x, int y)
        { return x >= 0 && y >= 0 && x < kCell && y < kCell && Fills(entry.name, orientation, x, y); };
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
            {
                if (!in(x, y)) continue;
                sf::Color c = full.Get(x, y);
                // Top and left are tested first, so a pixel that also borders on empty space below
                // or to the right is still lit. In a bottom slab row 8 is light from end to end,
                // while row 15 is dark except at x = 0.
                if (!in(x, y - 1) || !in(x - 1, y))
                    c = Shade(c, 1.2f);
                else if (!in(x, y + 1) || !in(x + 1, y))
                    c = Shade(c, 0.7f);
                frame.Set(x, y, c);
            }
        atlas.Blit(frame, orientation * kCell, 0);
    }
    SavePng(atlas, Prepare(assets, entry.texturePath));
}

// Doors: bit 0 of the frame is the lower half, bit 1 the right-hand side. A closed door is a thin
// panel at its side of the cell; an open door has swung out towards the viewer.
void DoorAtlas(const std::filesystem::path& assets, const BlockEntry& entry)
{
    // Any name other than "Door_Open" is drawn as a closed door.
    const bool open = entry.name == "Door_Open";
    Canvas atlas(4 * kCell, kCell);
    for (int frame = 0; frame < 4; ++frame)
    {
        // Frame 3, for example, has both bits set and is the lower half of a right-hand door.
        const bool lower = frame & 1;
        const bool right = frame & 2;
        Canvas c(kCell, kCell);
        // The panel lies against its side of the cell: a closed right-hand door covers columns 12
        // to 15, an open one columns 4 to 15.
        const int width = open ? 12 : 4;
        const int x0 = right ? kCell - width : 0;
        for (int y = 0; y < kCell; ++y)
            for (int x = x0; x < x0 + width; ++x)
            {
                // Every fourth column is a dark plank seam. The two lines after this overrule it
                // in turn, first with the light edge and then with the dark border.
                sf::Color col = (x - x0) % 4 == 3 ? kWoodDark : kWood;
                if (x == x0) col = kWoodLight;
                // The dark border is drawn at the top of the upper half and the bottom of the
                // lower half, but not where the halves meet, so they join into one door.
                if ((!lower && y == 0) || (lower && y == kCell - 1) || x == x0 + width - 1) col = kWoodDark;
                c.Set(x, y, col);
            }
        // Cross braces on the wide open panel, hinges on the hinge side, the handle on the lower half.
        if (open)
        {
            // The braces of the two halves mirror each other: the upper one runs down to the
            // right, the lower one up to the right. They meet at the right edge of the joined
            // panel.
            c.Line(x0 + 1, lower ? 12 : 3, x0 + width - 2, lower ? 3 : 12, kWoodDark);
            c.Rect(x0 + 1, lower ? 1 : kCell - 2, width - 2, 1, kWoodDark);
        }
        // A hinge is two pixels wide, so on the right it starts one column further in and covers
        // columns 14 and 15. Both hinges keep three rows of distance from the outer end of the
        // door.
        const int hingeX = right ? kCell - 1 : 0;
        c.Rect(right ? hingeX - 1 : hingeX, lower ? 11 : 3, 2, 2, kIronDark);
        if (lower)
        {
            // The handle sits away from the hinges. An open left-hand door spans columns 0 to 11
            // and has it in column 9; an open right-hand door starts at column 4 and has it in
            // column 6. Being near the top of the lower half, it ends up about halfway up the
            // door.
            const int handleX = open ? (right ? x0 + 2 : x0 + width - 3) : (right ? x0 + 1 : x0 + 2);
            c.Rect(handleX, 2, 1, 2, kGold);
        }
        atlas.Blit(c, frame * kCell, 0);
    }
    SavePng(atlas, Prepare(assets, entry.texturePath));
}

void BedAtlas(const std::filesystem::path& assets, const BlockEntry& entry)
{
    // The bed is drawn as two separate cells whose parts must line up at the seam: blanket and
    // rail use the same rows in both halves, 8 to 11 and 12 to 13. Move a part in one half and the
    // other has to follow.
    Canvas atlas(2 * kCell, kCell);
    Canvas left(kCell, kCell), right(kCell, kCell);
    const sf::Color sheet(236, 232, 220), blanket(170, 40, 44), blanketLight(206, 70, 70);
    // Left half: headboard, pillow, the start of the blanket.
    left.Rect(0, 4, 3, 12, kWood);
    // The light strip lies over the headboard's first column, so it has to be drawn after the
    // headboard.
    left.Rect(0, 4, 1, 12, kWoodLight);
    left.Rect(0, 3, 3, 1, kWoodDark);
    left.Rect(3, 9, 13, 3, sheet);
    // The pillow overlaps the sheet by one row and is drawn after it, so it seems to rest on top.
    left.Rect(4, 7, 6, 3, sf::Color(250, 248, 240));
    left.Rect(4, 7, 6, 1, sf::Color(255, 255, 255));
    left.Rect(10, 8, 6, 4, blanket);
    left.Rect(10, 8, 6, 1, blanketLight);
    left.Rect(3, 12, 13, 2, kWood);
    left.Rect(1, 14, 2, 2, kWoodDark);
    // Right half: the blanket and the footboard.
    right.Rect(0, 8, 13, 4, blanket);
    right.Rect(0, 8, 13, 1, blanketLight);
    right.Rect(0, 12, 16, 2, kWood);
    right.Rect(13, 6, 3, 10, kWood);
    right.Rect(13, 6, 3, 1, kWoodDark);
    right.Rect(13, 14, 2, 2, kWoodDark);
    // Outlines are added while each half is still a canvas of its own, before the two are put next
    // to each other.
    left.Outline(kOutline);
    right.Outline(kOutline);
    atlas.Blit(left, 0, 0);
    atlas.Blit(right, kCell, 0);
    SavePng(atlas, Prepare(assets, entry.texturePath));
}

void SignAtlas(const std::filesystem::path& assets, const BlockEntry& entry)
{
    Canvas atlas(2 * kCell, kCell);
    for (int frame = 0; frame < 2; ++frame)
    {
        Canvas c(kCell, kCell);
        // The post begins at row 10, which is also the board's last row. The board is drawn
        // afterwards and covers the overlap, leaving no gap between them.
        c.Rect(7, 10, 2, 6, kWoodDark);
        c.Rect(2, 3, 12, 8, kWood);
        c.Rect(2, 3, 12, 1, kWoodLight);
        c.Rect(2, 10, 12, 1, kWoodDark);
        // Frame 0 shows two lines of writing. Frame 1 shows an arrow to the right: a shaft in rows
        // 6 and 7 and two slanted strokes that close in on column 11.
        if (frame == 0)
        {
            c.Rect(4, 5, 8, 1, sf::Color(70, 44, 24));
            c.Rect(4, 7, 6, 1, sf::Color(70, 44, 24));
        }
        else
        {
            c.Rect(4, 6, 6, 2, sf::Color(70, 44, 24));
            c.Line(9, 4, 11, 6, sf::Color(70, 44, 24));
            c.Line(9, 9, 11, 7, sf::Color(70, 44, 24));
        }
        c.Outline(kOutline);
        atlas.Blit(c, frame * kCell, 0);
    }
    SavePng(atlas, Prepare(assets, entry.texturePath));
}

void Glow(Canvas& c, float x, float y, float r, sf::Color colour)
{
    // Three discs from large to small, with alpha 60, 120 and 180, so the glow grows denser
    // towards its centre. For r = 3 the radii are 3, 2 and 1.
    for (int i = 3; i >= 1; --i)
        c.Disc(x, y, r * i / 3.0f, WithAlpha(colour, static_cast<uint8_t>(60 + 60 * (3 - i))));
}

void Lantern(Canvas& c, sf::Color frame, sf::Color light)
{
    c.Rect(7, 0, 2, 2, kIronDark);
    c.Rect(5, 2, 6, 1, frame);
    // The light pane is one pixel smaller on each side than this box, which leaves the frame
    // visible around it. The bar in column 7 and the bright core follow, since both lie over the
    // pane.
    c.Rect(4, 3, 8, 10, frame);
    c.Rect(5, 4, 6, 8, light);
    c.Rect(5, 4, 2, 8, Shade(light, 1.15f));
    c.Rect(7, 4, 1, 8, frame);
    c.Rect(4, 13, 8, 1, Shade(frame, 0.8f));
    c.Disc(7.5f, 8.0f, 1.5f, sf::Color(255, 255, 230));
}

// The base of both droppers, which differ in the colour of the top plate. It uses rows 7 to 15 and
// leaves the rows above free for the floating orb.
void Pedestal(Canvas& c, sf::Color top)
{
    c.Rect(3, 12, 10, 4, kStoneDark);
    c.Rect(4, 8, 8, 4, kStoneC);
    c.Rect(4, 8, 8, 1, kStoneLight);
    c.Rect(3, 7, 10, 1, top);
}

using Painter = std::function<void(Canvas&)>;

// Names are compared whole, so "Lantern" doesn't catch "Dungeon_Lantern". Where a block has two
// states, the painter captures a bool by value: it runs after this function has returned, when a
// reference to the local would be dead.
Painter PainterOf(const std::string& name)
{
    if (name == "Chest")
        return [](Canvas& c)
        {
            c.Rect(1, 5, 14, 11, kWood);
            c.Rect(1, 5, 14, 1, kWoodLight);
            c.Rect(1, 9, 14, 1, kWoodDark);
            // The iron bands replace the outermost wood columns, so they must come after the
            // planks.
            c.Rect(1, 5, 1, 11, kIron);
            c.Rect(14, 5, 1, 11, kIronDark);
            c.Rect(7, 8, 2, 3, kGold);
            c.Set(7, 10, Shade(kGold, 0.6f));
        };
    if (name == "Closet")
        return [](Canvas& c)
        {
            c.Rect(2, 0, 12, 16, kWood);
            c.Rect(2, 0, 12, 1, kWoodLight);
            // The dark gap fills columns 7 and 8, and the knobs sit on either side of it, in
            // columns 6 and 9.
            c.Rect(7, 1, 2, 14, kWoodDark);
            c.Rect(3, 2, 4, 12, Shade(kWood, 1.08f));
            c.Rect(9, 2, 4, 12, Shade(kWood, 0.95f));
            c.Set(6, 8, kGold);
            c.Set(9, 8, kGold);
        };
    if (name == "Furnace")
        return [](Canvas& c)
        {
            c.Rect(1, 1, 14, 15, kStoneC);
            c.Rect(1, 1, 14, 1, kStoneLight);
            c.Rect(1, 5, 14, 1, kStoneDark);
            c.Rect(1, 10, 14, 1, kStoneDark);
            // The dark mouth comes first, then the fire in its lower rows, with a brighter and
            // narrower tip on top.
            c.Rect(5, 8, 6, 6, sf::Color(40, 24, 20));
            c.Rect(6, 7, 4, 1, sf::Color(40, 24, 20));
            c.Rect(6, 11, 4, 3, sf::Color(255, 140, 30));
            c.Rect(7, 10, 2, 2, sf::Color(255, 210, 80));
        };
    if (name == "Mold")
        return [](Canvas& c)
        {
            c.Rect(1, 6, 14, 5, kStoneC);
            c.Rect(1, 6, 14, 1, kStoneLight);
            // Of the two hollows the left one is empty and the right one filled with glowing
            // metal.
            c.Rect(3, 7, 4, 2, kStoneDark);
            c.Rect(9, 7, 4, 2, sf::Color(255, 150, 40));
            c.Rect(4, 11, 8, 2, kStoneDark);
            c.Rect(2, 13, 12, 3, kStoneC);
        };
    if (name == "Magic_Altar")
        return [](Canvas& c)
        {
            c.Rect(2, 10, 12, 6, sf::Color(90, 60, 130));
            c.Rect(2, 10, 12, 1, sf::Color(130, 96, 176));
            c.Rect(4, 8, 8, 2, sf::Color(70, 46, 104));
            Glow(c, 8.0f, 5.0f, 4.0f, sf::Color(90, 230, 255));
            c.Disc(8.0f, 5.0f, 2.2f, sf::Color(120, 240, 255));
            c.Set(7, 4, sf::Color(240, 255, 255));
        };
    if (name == "Warp" || name == "Warp_Off")
    {
        // Both states share one stone and differ in the rune's colour and one bright pixel, so
        // nothing shifts when the block changes state.
        const bool on = name == "Warp";
        return [on](Canvas& c)
        {
            c.Rect(4, 1, 8, 15, kStoneC);
            c.Rect(4, 1, 8, 1, kStoneLight);
            c.Rect(4, 1, 1, 15, kStoneLight);
            c.Rect(11, 1, 1, 15, kStoneDark);
            const sf::Color rune = on ? sf::Color(80, 230, 255) : sf::Color(80, 84, 96);
            c.Rect(7, 3, 2, 1, rune);
            c.Rect(6, 5, 4, 1, rune);
            c.Rect(7, 7, 2, 3, rune);
            c.Rect(6, 11, 4, 1, rune);
            if (on) c.Set(7, 8, sf::Color(230, 255, 255));
        };
    }
    if (name == "Item_Dropper" || name == "Item_Dropper_Off")
    {
        // The off state is the bare pedestal; the orb and its glow are what shows that the block
        // is active.
        const bool on = name == "Item_Dropper";
        return [on](Canvas& c)
        {
            Pedestal(c, kGold);
            if (on)
            {
                Glow(c, 8.0f, 3.5f, 3.5f, sf::Color(255, 220, 90));
                c.Disc(8.0f, 3.5f, 1.8f, sf::Color(255, 236, 140));
            }
        };
    }
    if (name == "Xp_Dropper" || name == "Xp_Dropper_Off")
    {
        const bool on = name == "Xp_Dropper";
        return [on](Canvas& c)
        {
            Pedestal(c, sf::Color(80, 180, 80));
            if (on)
            {
                Glow(c, 8.0f, 3.5f, 3.5f, sf::Color(120, 255, 90));
                c.Disc(8.0f, 3.5f, 1.8f, sf::Color(170, 255, 130));
            }
        };
    }
    if (name == "Spawner")
        return [](Canvas& c)
        {
            c.Rect(1, 1, 14, 14, sf::Color(60, 14, 14, 200));
            // Drawn from back to front: the glow, the dark figure, the bars and then the frame, so
            // the figure looks caged. The bars stand at 1, 4, 7, 10 and 13 in both directions.
            Glow(c, 8.0f, 8.0f, 5.0f, sf::Color(220, 40, 30));
            c.Disc(8.0f, 9.0f, 2.5f, sf::Color(20, 10, 10));
            c.Set(7, 8, sf::Color(255, 80, 60));
            c.Set(9, 8, sf::Color(255, 80, 60));
            for (int i = 1; i < 15; i += 3)
            {
                c.Rect(i, 1, 1, 14, kIronDark);
                c.Rect(1, i, 14, 1, kIronDark);
            }
            c.Frame(0, 0, 16, 16, kIron);
        };
    if (name == "Aidoneus_Altar_Off" || name == "Aidoneus_Altar_On")
    {
        const bool on = name == "Aidoneus_Altar_On";
        return [on](Canvas& c)
        {
            const sf::Color hell(70, 20, 18), hellLight(104, 34, 28);
            c.Rect(2, 9, 12, 7, hell);
            c.Rect(2, 9, 12, 1, hellLight);
            c.Rect(4, 7, 8, 2, hellLight);
            c.Ellipse(8.0f, 12.0f, 2.0f, 1.8f, sf::Color(226, 214, 190)); // a skull carved in front
            c.Set(7, 12, hell);
            c.Set(9, 12, hell);
            if (on)
            {
                c.Rect(5, 1, 6, 6, sf::Color(0, 0, 0, 0));
                // Flames of uneven height without a random source: odd columns lean right, even
                // ones left, and (x * 7) % 3 varies the tip. Columns 5, 6 and 7 end at rows 1, 3
                // and 2, so the flames stay inside the cell.
                for (int x = 5; x <= 10; ++x)
                    c.Line(x, 6, x + (x % 2 ? 1 : -1), 6 - 3 - (x * 7) % 3,
                           x % 2 ? sf::Color(255, 160, 40) : sf::Color(255, 90, 20));
            }
        };
    }
    if (name == "Aidoneus_Door_Open" || name == "Aidoneus_Door_Close")
    {
        const bool closed = name == "Aidoneus_Door_Close";
        return [closed](Canvas& c)
        {
            c.Rect(0, 0, 16, 16, sf::Color(30, 12, 12, closed ? 255 : 120));
            const int bottom = closed ? 16 : 4; // the portcullis is raised when open
            // The same loops draw both states, cut off at bottom. Closed, the crossbars lie at
            // rows 2, 7 and 12; raised, just the one at row 2 remains.
            for (int x = 1; x < 16; x += 3)
                c.Rect(x, 0, 1, bottom, kIronDark);
            for (int y = 2; y < bottom; y += 5)
                c.Rect(0, y, 16, 1, kIron);
            // The light tips go in the row right below the raised bars. For a closed door that row
            // would be 16, outside the cell.
            if (!closed)
                for (int x = 1; x < 16; x += 3)
                    c.Set(x, bottom, kIronLight);
        };
    }
    if (name == "Creator_Portal")
        return [](Canvas& c)
        {
            Glow(c, 8.0f, 8.0f, 7.5f, sf::Color(255, 236, 170));
            for (int i = 0; i < 24; ++i)
            {
                // Angle and radius grow together and form a spiral. The last of the 24 dots has a
                // radius of 7.25, which keeps it inside the 16 pixels around the centre at 8.
                const float a = i * 0.5f;
                const float r = 1.5f + i * 0.25f;
                c.Set(static_cast<int>(8 + std::cos(a) * r), static_cast<int>(8 + std::sin(a) * r),
                      sf::Color(255, 255, 255));
            }
            c.Disc(8.0f, 8.0f, 1.5f, sf::Color(255, 250, 220));
        };
    if (name == "Torch")
        return [](Canvas& c)
        {
            c.Rect(7, 7, 2, 9, kWood);
            c.Rect(7, 7, 1, 9, kWoodLight);
            // The glow covers the top of the stick, and the flame is drawn over the glow to stay
            // crisp.
            Glow(c, 8.0f, 5.0f, 3.5f, sf::Color(255, 200, 80));
            c.Rect(7, 3, 2, 4, sf::Color(255, 150, 30));
            c.Rect(7, 4, 1, 2, sf::Color(255, 240, 150));
            c.Set(8, 2, sf::Color(255, 120, 20));
        };
    if (name == "Lantern") return [](Canvas& c) { Lantern(c, kIronDark, sf::Color(255, 200, 90)); };
    if (name == "Dungeon_Lantern")
        return [](Canvas& c)
        {
            c.Rect(1, 1, 14, 14, kStoneC);
            c.Rect(1, 1, 14, 1, kStoneLight);
            c.Rect(1, 14, 14, 1, kStoneDark);
            c.Rect(4, 4, 8, 8, sf::Color(255, 196, 90));
            c.Rect(4, 4, 8, 1, sf::Color(255, 236, 170));
            // The bars cross over the light after it is painted and divide it into four panes.
            c.Rect(7, 4, 2, 8, kStoneDark);
            c.Rect(4, 7, 8, 2, kStoneDark);
        };
    if (name == "Abyssal_Lantern")
        return [](Canvas& c)
        {
            c.Rect(1, 1, 14, 14, sf::Color(30, 60, 72));
            c.Rect(1, 1, 14, 1, sf::Color(60, 100, 112));
            c.Disc(8.0f, 8.0f, 4.5f, sf::Color(90, 200, 255));
            c.Disc(7.0f, 7.0f, 2.0f, sf::Color(210, 245, 255));
        };
    if (name == "Demon_Lantern")
        return [](Canvas& c)
        {
            c.Rect(1, 1, 14, 14, sf::Color(60, 12, 12));
            c.Rect(1, 1, 14, 1, sf::Color(100, 24, 20));
            c.Disc(8.0f, 8.0f, 4.5f, sf::Color(255, 70, 30));
            c.Disc(7.0f, 7.0f, 2.0f, sf::Color(255, 190, 110));
        };
    if (name == "Fire_Camp")
        return [](Canvas& c)
        {
            // The logs cross, and the fire follows so that it hides the place where they meet.
            c.Line(2, 15, 13, 12, kWoodDark);
            c.Line(2, 12, 13, 15, kWood);
            c.Rect(1, 15, 3, 1, kStoneC);
            c.Rect(12, 15, 3, 1, kStoneC);
            Glow(c, 8.0f, 9.0f, 4.0f, sf::Color(255, 170, 50));
            c.Rect(6, 7, 4, 5, sf::Color(255, 130, 30));
            c.Rect(7, 5, 2, 5, sf::Color(255, 200, 70));
            c.Set(7, 4, sf::Color(255, 240, 160));
            c.Set(9, 6, sf::Color(255, 110, 20));
        };
    if (name == "Kelp")
        return [](Canvas& c)
        {
            const sf::Color kelp(60, 120, 50);
            for (int y = 1; y < kCell; ++y)
            {
                // The sine sways the two-pixel stem between columns 6 and 8. At y = 2 it gives
                // 1.48, rounded to 1, so the stem starts in column 8.
                const int x = 7 + static_cast<int>(std::lround(std::sin(y * 0.7f) * 1.5f));
                c.Set(x, y, kelp);
                c.Set(x + 1, y, Shade(kelp, 0.8f));
                // A leaf sits next to the stem on every fourth row, on alternating sides: right at
                // rows 4 and 12, left at row 8. The offsets are 2 and -1 because the stem takes up
                // x and x + 1.
                if (y % 4 == 0) c.Set(x + ((y / 4) % 2 ? 2 : -1), y, Shade(kelp, 1.2f));
            }
        };
    // Anything else: a plain framed tile, so a new block is never invisible.
    return [](Canvas& c)
    {
        c.Rect(1, 1, 14, 14, kStoneC);
        c.Frame(1, 1, 14, 14, kStoneDark);
    };
}

void SingleFrame(const std::filesystem::path& assets, const BlockEntry& entry)
{
    Canvas c(kCell, kCell);
    PainterOf(entry.name)(c);
    // The outline comes last because it has to follow the finished shape.
    c.Outline(kOutline);
    SavePng(c, Prepare(assets, entry.texturePath));
}
} // namespace

ASSETGEN(block_objects, "Block textures: shapes and objects")
{
    for (const BlockEntry& entry : VisibleBlocks())
    {
        switch (entry.layout)
        {
        case Layout::Shaped:
            ShapedAtlas(assets, entry);
            break;
        case Layout::Door:
            DoorAtlas(assets, entry);
            break;
        case Layout::Bed:
            BedAtlas(assets, entry);
            break;
        case Layout::Sign:
            SignAtlas(assets, entry);
            break;
        case Layout::Single:
            if (entry.name.find("_Sapling") == std::string::npos) // drawn with the trees
                SingleFrame(assets, entry);
            break;
        // Terrain, liquids and glass have their own generators. Props and trees aren't drawn here
        // either, so a new layout needs a case of its own to get a picture from this generator.
        default:
            break;
        }
    }
}
