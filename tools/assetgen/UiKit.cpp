/*
 * Paints panels, grooves, buttons and small icons onto a canvas the caller owns, keeping nothing
 * between calls. Panels and buttons are stacks of overlapping rectangles, so the order of the
 * fills matters: what a later one leaves uncovered becomes the border, frame or lip. An icon is
 * composed on a small canvas of its own and then copied over, so it is drawn after the panel or
 * button it sits on.
 */
#include "UiKit.h"

namespace assetgen::ui
{
void Panel(Canvas& c, int x, int y, int w, int h, sf::Color fill, sf::Color frame)
{
    // Two overlapping ink rectangles, one narrower and one shorter, leave the four corner pixels
    // untouched, which clips the corners.
    c.Rect(x + 1, y, w - 2, h, kInk);
    c.Rect(x, y + 1, w, h - 2, kInk);
    c.Rect(x + 1, y + 1, w - 2, h - 2, frame);
    c.Rect(x + 2, y + 2, w - 4, h - 4, fill);
    // A faint inner bevel: the light falls from the top left.
    for (int i = x + 2; i < x + w - 2; ++i)
        c.Blend(i, y + 2, sf::Color(255, 255, 255, 18));
    // The pixel at (x + 2, y + 2) is in both loops, so it is blended twice and comes out a little
    // brighter.
    for (int j = y + 2; j < y + h - 2; ++j)
        c.Blend(x + 2, j, sf::Color(255, 255, 255, 18));
}

void Inset(Canvas& c, int x, int y, int w, int h)
{
    c.Rect(x, y, w, h, sf::Color(20, 18, 26, 230));
    c.Rect(x, y, w, 1, sf::Color(8, 6, 10, 240));
    c.Rect(x, y, 1, h, sf::Color(8, 6, 10, 240));
    // Drawn after the dark edges, the light ones take the bottom left and top right corners.
    c.Rect(x, y + h - 1, w, 1, sf::Color(96, 88, 110, 200));
    c.Rect(x + w - 1, y, 1, h, sf::Color(96, 88, 110, 200));
}

void Button(Canvas& c, int x, int y, int w, int h, sf::Color face)
{
    c.Rect(x + 1, y, w - 2, h, kInk);
    c.Rect(x, y + 1, w, h - 2, kInk);
    // The face stops two rows short of this fill, and those rows are the lip: with h = 14 the lip
    // colour covers rows 1 to 12 and the face rows 1 to 10.
    c.Rect(x + 1, y + 1, w - 2, h - 2, Shade(face, 0.6f)); // the lip
    c.Rect(x + 1, y + 1, w - 2, h - 4, face);
    c.Rect(x + 2, y + 1, w - 4, 1, Shade(face, 1.45f));
    c.Rect(x + 1, y + 2, 1, h - 5, Shade(face, 1.3f));
    c.Rect(x + w - 2, y + 2, 1, h - 5, Shade(face, 0.8f));
    c.Rect(x + 2, y + h - 4, w - 4, 1, Shade(face, 0.8f));
}

namespace
{
// 10 x 10 masks, '#' drawn in the colour, '+' in a darker shade.
const char* const kIcons[][10] = {
    {"..#.......", "..##......", "..###.....", "..####....", "..#####...", "..#####...", "..####....",
     "..###.....", "..##......", "..#......."},
    {"......++..", ".....+##+.", "....+###+.", "...+###+..", "..+###+...", ".+###+....", ".+##+.....",
     ".###......", ".##.......", ".........."},
    {"...####...", ".########.", "..........", ".#######..", ".#+#+#+#..", ".#+#+#+#..", ".#+#+#+#..",
     ".#+#+#+#..", ".#######..", ".........."},
    {"..........", ".........#", "........##", ".......##.", "#.....##..", "##...##...", ".##.##....",
     "..###.....", "...#......", ".........."},
    {"##......##", "###....###", ".###..###.", "..######..", "...####...", "...####...", "..######..",
     ".###..###.", "###....###", "##......##"},
    {"....##....", "...####...", "..######..", ".########.", "##########", "...####...", "...####...",
     "...####...", "...####...", ".........."},
    {"..........", "...####...", "...####...", "...####...", "...####...", "##########", ".########.",
     "..######..", "...####...", "....##...."},
    {"....##....", "....##....", "....##....", "....##....", "##########", "##########", "....##....",
     "....##....", "....##....", "....##...."},
    {".######...", ".#++++#...", ".#++++#...", ".#++++#.#.", ".#+++##.##", ".#++++#.#.", ".#++++#...",
     ".#++++#...", ".#++++#...", "########.."},
};
} // namespace

void DrawIcon(Canvas& c, Icon icon, int x, int y, sf::Color colour, bool outlined)
{
    // The enum value is the index, so the masks must stay in the order of Icon.
    const auto& rows = kIcons[static_cast<int>(icon)];
    // One pixel wider than the mask on all sides, to leave room for the outline or shadow.
    Canvas glyph(12, 12);
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 10; ++i)
        {
            if (rows[j][i] == '#')
                glyph.Set(i + 1, j + 1, colour);
            else if (rows[j][i] == '+')
                glyph.Set(i + 1, j + 1, Shade(colour, 0.55f));
        }
    // The shadow falls one pixel down and right, on empty pixels only. The scan runs from the
    // bottom right so that a new shadow pixel is never read as a source; the other way round,
    // shadows would trail down the diagonal.
    if (outlined)
        glyph.Outline(kInk);
    else
        for (int j = 11; j >= 1; --j)
            for (int i = 11; i >= 1; --i)
                if (!glyph.Get(i, j).a && glyph.Get(i - 1, j - 1).a && glyph.Get(i - 1, j - 1) != kInk)
                    glyph.Set(i, j, sf::Color(0, 0, 0, 110));
    // Takes the margin back off, so the mask's own corner lands on (x, y).
    c.Blit(glyph, x - 1, y - 1);
}
} // namespace assetgen::ui
