// Pictures of the front screens: the game's title, the world list and world creation panels with
// their buttons, and the pause menu's buttons. Sizes follow the screens' layouts at 1920 x 1080,
// where the sprites are drawn at scale 1 (image buttons at 2/3, the creation screen's at 5/9).
#include "AssetGen.h"
#include "PngWriter.h"
#include "Shapes.h"
#include "UiKit.h"

#include <string>

namespace
{
using namespace assetgen;
using namespace assetgen::ui;

void Save(const std::filesystem::path& assets, const std::string& rel, const Canvas& c)
{
    WritePng(Prepare(assets, rel), c, 4);
}

// ---- Title ------------------------------------------------------------------------------------

// 5 x 7 letters of the title.
struct Glyph
{
    char letter;
    const char* rows[7];
};
const Glyph kGlyphs[] = {
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
};

const Glyph& GlyphOf(char letter)
{
    for (const Glyph& g : kGlyphs)
        if (g.letter == letter) return g;
    return kGlyphs[0];
}

Canvas Title()
{
    constexpr int kBlock = 6, kGap = 6, kTop = 18;
    const std::string word = "CINDRAKE";
    Canvas c(300, 75);
    const int width = static_cast<int>(word.size()) * 5 * kBlock + (static_cast<int>(word.size()) - 1) * kGap;
    const int left = (c.Width() - width) / 2;

    Canvas letters(c.Width(), c.Height());
    for (size_t i = 0; i < word.size(); ++i)
    {
        const Glyph& g = GlyphOf(word[i]);
        const int gx = left + static_cast<int>(i) * (5 * kBlock + kGap);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g.rows[row][col] == '#')
                    letters.Rect(gx + col * kBlock, kTop + row * kBlock, kBlock, kBlock, sf::Color::White);
    }
    // Tongues of flame licking up from the letters' tops.
    Rng rng(SeedFromName("UI/Game.png"));
    const Canvas mask = letters;
    for (int x = 2; x < c.Width() - 2; x += rng.Range(4, 9))
    {
        if (!mask.Get(x, kTop).a) continue;
        const int h = rng.Range(3, 9), w = rng.Range(1, 2);
        for (int j = 1; j <= h; ++j)
        {
            const int half = static_cast<int>(std::round(w * (1.0f - static_cast<float>(j) / (h + 1))));
            const int lean = j * j / (3 * h + 1); // the tips bend a little
            letters.Rect(x - half + lean, kTop - j, 2 * half + 1, 1, sf::Color::White);
        }
    }
    // Fiery gradient from a pale yellow top to a deep red foot.
    const int bottom = kTop + 7 * kBlock;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (letters.Get(x, y).a)
            {
                const float t =
                    std::clamp(static_cast<float>(y - (kTop - 6)) / (bottom - kTop + 6), 0.0f, 1.0f);
                sf::Color col = t < 0.25f   ? sf::Color(255, 238, 150)
                                : t < 0.5f  ? sf::Color(255, 184, 60)
                                : t < 0.75f ? sf::Color(240, 112, 30)
                                            : sf::Color(190, 44, 24);
                letters.Set(x, y, col);
            }
    letters.Bevel(1.18f, 0.72f);
    letters.Outline(sf::Color(46, 12, 10));

    // A soft shadow under everything, then the letters, then a few embers.
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (letters.Get(x - 3, y - 3).a) c.Set(x, y, sf::Color(0, 0, 0, 120));
    c.Blit(letters, 0, 0);
    for (int i = 0; i < 40; ++i)
    {
        const int x = rng.Range(left - 6, left + width + 6);
        const int y = rng.Range(2, kTop + 10);
        if (!c.Get(x, y).a) c.Set(x, y, i % 3 ? sf::Color(255, 150, 40, 200) : sf::Color(255, 230, 140, 230));
    }
    return c;
}

// ---- Buttons ----------------------------------------------------------------------------------

// A wide labelled button: the label is drawn over it by the game, so only a coloured gem marks
// its kind at the left end.
Canvas LabelButton(int w, int h, sf::Color gem)
{
    Canvas c(w, h);
    Button(c, 0, 0, w, h);
    const int gy = (h - 4) / 2 - 2;
    c.Rect(4, gy, 4, 4, gem);
    c.Rect(4, gy, 4, 1, Shade(gem, 1.4f));
    c.Rect(4, gy + 3, 4, 1, Shade(gem, 0.7f));
    c.Frame(3, gy - 1, 6, 6, kInk);
    c.Rect(w - 8, gy, 4, 4, gem);
    c.Rect(w - 8, gy, 4, 1, Shade(gem, 1.4f));
    c.Rect(w - 8, gy + 3, 4, 1, Shade(gem, 0.7f));
    c.Frame(w - 9, gy - 1, 6, 6, kInk);
    return c;
}

Canvas IconButton(int w, int h, Icon icon, sf::Color face, sf::Color ink)
{
    Canvas c(w, h);
    Button(c, 0, 0, w, h, face);
    DrawIcon(c, icon, (w - 10) / 2, (h - 12) / 2, ink, false);
    return c;
}

// ---- World list and creation panels -----------------------------------------------------------

// The panels are 800 x 800 with the origin at their centre (the screen's centre). The panel body
// spans y -388..+236 around the centre: the header holds the two banner buttons (-373..-214), the
// list rows or the creation form fill the rest.
constexpr int kPanelSize = 200;
constexpr int kPanelTop = 3, kPanelBottom = 159; // logical rows
constexpr int kDivider = 50;                     // under the banners (y -200)

Canvas ListPanel(bool withRows)
{
    Canvas c(kPanelSize, kPanelSize);
    Panel(c, 2, kPanelTop, kPanelSize - 4, kPanelBottom - kPanelTop);
    c.Rect(8, kDivider, kPanelSize - 16, 1, kInk);
    c.Rect(8, kDivider + 1, kPanelSize - 16, 1, Shade(kPanelFrame, 0.7f));
    // Ember studs in the corners.
    for (int x : {6, kPanelSize - 9})
        for (int y : {kPanelTop + 4, kPanelBottom - 7})
        {
            c.Rect(x, y, 3, 3, kEmber);
            c.Set(x, y, Shade(kEmber, 1.4f));
            c.Set(x + 2, y + 2, Shade(kEmber, 0.6f));
        }
    if (withRows)
    {
        // Four row grooves centred at y -143 + 95 i, and the scroll track beside them.
        for (int i = 0; i < 4; ++i)
        {
            const int centre = 100 + (-143 + 95 * i) / 4;
            Inset(c, 22, centre - 11, 150, 22);
        }
        Inset(c, 176, 100 + 88 / 4, 13, (206 - 88) / 4);
    }
    return c;
}

Canvas Banner()
{
    Canvas c(130, 18);
    Button(c, 0, 0, 130, 18, Shade(kButton, 1.1f));
    DrawIcon(c, Icon::Plus, 130 - 14, 3, kEmber, false);
    return c;
}

// A saved world's row: a long plate with a play mark at its right end; the name is drawn on it.
Canvas WorldPlate()
{
    Canvas c(114, 19);
    Button(c, 0, 0, 114, 19);
    c.Rect(94, 3, 1, 11, kInk);
    DrawIcon(c, Icon::Play, 99, 3, Shade(kGo, 1.3f), false);
    return c;
}
} // namespace

ASSETGEN(ui_title, "title picture")
{
    Save(assets, "UI/Game.png", Title());
}

ASSETGEN(ui_pause, "pause menu buttons")
{
    Save(assets, "UI/Pause/Resume.png", LabelButton(96, 22, kGo));
    Save(assets, "UI/Pause/Quit.png", LabelButton(96, 22, kStop));
}

ASSETGEN(ui_select_create_world, "world list and creation panels")
{
    Save(assets, "UI/SelectCreateWorld/Background.png", ListPanel(false));
    Save(assets, "UI/SelectCreateWorld/Background_Worlds.png", ListPanel(true));
    Save(assets, "UI/SelectCreateWorld/New_Game.png", Banner());
    Save(assets, "UI/SelectCreateWorld/Save.png", WorldPlate());
    Save(assets, "UI/SelectCreateWorld/Rename.png", IconButton(14, 14, Icon::Pencil, kButton, kEmber));
    Save(assets, "UI/SelectCreateWorld/Delete.png",
         IconButton(14, 14, Icon::Trash, kButton, sf::Color(220, 90, 80)));
    Canvas confirm(30, 14);
    Button(confirm, 0, 0, 30, 14, kStop);
    Save(assets, "UI/SelectCreateWorld/Confirm.png", confirm);
    Save(assets, "UI/SelectCreateWorld/Up.png",
         IconButton(13, 13, Icon::Up, kButton, sf::Color(220, 214, 230)));
    Save(assets, "UI/SelectCreateWorld/Down.png",
         IconButton(13, 13, Icon::Down, kButton, sf::Color(220, 214, 230)));
    Save(assets, "UI/SelectCreateWorld/Create.png", LabelButton(120, 30, kGo));
    Save(assets, "UI/SelectCreateWorld/Cancel.png", LabelButton(120, 30, kStop));
    // The warp panels: the list's title plate and the naming panel's confirm button.
    Save(assets, "UI/SelectCreateWorld/Title.png", Banner());
    Save(assets, "UI/SelectCreateWorld/Valid.png", IconButton(14, 14, Icon::Check, kButton, kGo));
}
