// The station panels: the chest's grid, the furnace with its fuel and melt bars, the mould
// maker's base and category button, and the magic altar's base, spell rows, icons and button.
// Each picture is drawn at the size the panel's layout expects at a UI unit of 1, centred on the
// panel's centre, with its slots where the panel puts its stacks.
#include "AssetGen.h"
#include "Paint.h"

#include <cmath>

namespace
{
using assetgen::Canvas;
using assetgen::Shade;

const sf::Color kPanel(34, 36, 48, 236);
const sf::Color kFrame(120, 126, 156);
const sf::Color kSlot(20, 21, 30, 240);
const sf::Color kButton(62, 68, 96);
const sf::Color kEmber(255, 140, 40);

void Panel(Canvas& c, sf::Color fill = kPanel)
{
    c.Fill(fill);
    c.Frame(0, 0, c.Width(), c.Height(), Shade(kFrame, 0.6f));
    c.Frame(1, 1, c.Width() - 2, c.Height() - 2, kFrame);
}

// An inset square at logical (x, y) of side n.
void Inset(Canvas& c, int x, int y, int n)
{
    c.Rect(x, y, n, n, kSlot);
    c.Rect(x, y, n, 1, Shade(kSlot, 0.6f));
    c.Rect(x, y, 1, n, Shade(kSlot, 0.6f));
    c.Rect(x, y + n - 1, n, 1, Shade(kFrame, 0.8f));
    c.Rect(x + n - 1, y, 1, n, Shade(kFrame, 0.8f));
}

void Button(Canvas& c, sf::Color colour)
{
    c.Rect(1, 0, c.Width() - 2, c.Height(), colour);
    c.Rect(0, 1, c.Width(), c.Height() - 2, colour);
    c.Bevel(1.35f, 0.65f);
    c.Outline(sf::Color(16, 16, 22));
}

void Flame(Canvas& c, int cx, int bottom, int h, sf::Color colour)
{
    for (int y = 0; y < h; ++y)
    {
        const float t = static_cast<float>(y) / static_cast<float>(h);
        const int half = static_cast<int>(std::round((1.f - t) * h * 0.35f + 0.5f));
        c.Rect(cx - half, bottom - y, 2 * half, 1, assetgen::Mix(colour, sf::Color(255, 236, 120), t));
    }
}

// 960 x 440: 4 rows of 9 slots, the first corner 440 left and 190 above the centre.
void ChestPanel(const std::filesystem::path& assets)
{
    constexpr int scale = 2;
    Canvas c(960 / scale, 440 / scale);
    Panel(c, sf::Color(58, 40, 26, 240));
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 9; ++col)
            Inset(c, (40 + 100 * col) / scale, (30 + 100 * r) / scale, 80 / scale);
    assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Chest/UI_Chest.png"), scale);
}

// 800 x 560 around the centre (400, 280): inputs on top, the combustion row in the middle, the
// outputs at the bottom, the three fuel slots in a column on the right.
void Furnace(const std::filesystem::path& assets)
{
    constexpr int scale = 2;
    Canvas bg(800 / scale, 560 / scale);
    Panel(bg, sf::Color(48, 40, 38, 240));
    for (int i = 0; i < 5; ++i)
    {
        Inset(bg, (56 + 100 * i) / scale, 40 / scale, 80 / scale);
        Inset(bg, (56 + 100 * i) / scale, 240 / scale, 80 / scale);
        Inset(bg, (56 + 100 * i) / scale, 440 / scale, 80 / scale);
    }
    for (int i = 0; i < 3; ++i)
        Inset(bg, 657 / scale, (140 + 100 * i) / scale, 80 / scale);
    // Arrows from inputs down to the fire and from the fire to the outputs.
    for (int i = 0; i < 5; ++i)
        for (int y : {130, 330})
            bg.Rect((56 + 100 * i + 36) / scale, y / scale, 4, 30 / scale, Shade(kFrame, 0.9f));
    assetgen::SavePng(bg, assetgen::Prepare(assets, "UI/Furnace/Furnace_BG.png"), scale);

    Canvas frame(800 / scale, 560 / scale);
    frame.Frame(0, 0, frame.Width(), frame.Height(), sf::Color(16, 16, 22));
    frame.Frame(1, 1, frame.Width() - 2, frame.Height() - 2, Shade(kFrame, 1.2f));
    frame.Frame(2, 2, frame.Width() - 4, frame.Height() - 4, Shade(kFrame, 0.7f));
    assetgen::SavePng(frame, assetgen::Prepare(assets, "UI/Furnace/Furnace.png"), scale);

    // The fuel bar: 100 x 24, hot at its right end.
    Canvas bar(25, 6);
    for (int x = 0; x < 25; ++x)
        bar.Rect(x, 0, 1, 6, assetgen::Mix(sf::Color(200, 50, 20), sf::Color(255, 210, 80), x / 24.f));
    bar.Rect(0, 0, 25, 1, sf::Color(255, 240, 180));
    assetgen::SavePng(bar, assetgen::Prepare(assets, "UI/Furnace/Furnace_Fuel_1.png"), 4);

    for (const char* name : {"UI/Furnace/Furnace_Fuel_2.png", "UI/Furnace/Furnace_Fuel_3.png"})
    {
        Canvas flame(10, 10);
        Flame(flame, 5, 9, 9, name[24] == '2' ? kEmber : sf::Color(230, 70, 30));
        flame.Outline(sf::Color(40, 16, 8));
        assetgen::SavePng(flame, assetgen::Prepare(assets, name), 4);
    }

    // A glow behind the combustion row.
    Canvas melt(140, 25);
    for (int y = 0; y < 25; ++y)
    {
        const float d = std::abs(y - 12) / 12.f;
        melt.Rect(0, y, 140, 1, assetgen::WithAlpha(kEmber, static_cast<uint8_t>(110 * (1.f - d))));
    }
    assetgen::SavePng(melt, assetgen::Prepare(assets, "UI/Furnace/Furnace_Melt.png"), 4);

    Canvas lock(10, 10);
    lock.Frame(3, 0, 4, 5, sf::Color(170, 170, 180));
    lock.Rect(2, 4, 6, 6, sf::Color(210, 170, 60));
    lock.Rect(4, 6, 2, 2, sf::Color(60, 40, 10));
    lock.Outline(sf::Color(16, 16, 22));
    assetgen::SavePng(lock, assetgen::Prepare(assets, "UI/Furnace/Lock.png"), 4);
}

// 700 x 400 around (350, 200): the start square on the left, the result on the right, the recipe
// grid between them, the category buttons below.
void Mould(const std::filesystem::path& assets)
{
    constexpr int scale = 2;
    Canvas c(700 / scale, 400 / scale);
    Panel(c, sf::Color(40, 44, 52, 240));
    Inset(c, 80 / scale, 130 / scale, 80 / scale);
    Inset(c, 540 / scale, 130 / scale, 80 / scale);
    c.Frame(540 / scale - 1, 130 / scale - 1, 80 / scale + 2, 80 / scale + 2, kEmber);
    // Arrow toward the result.
    c.Rect(440 / scale, 168 / scale, 80 / scale, 2, Shade(kFrame, 1.1f));
    for (int i = 0; i < 4; ++i)
        c.Rect((510 / scale) + i, 169 / scale - 3 + i, 1, 2 * (3 - i) + 2, Shade(kFrame, 1.1f));
    assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Mold/Molt_Base.png"), scale);

    Canvas button(40, 15);
    Button(button, kButton);
    assetgen::SavePng(button, assetgen::Prepare(assets, "UI/Mold/Molt_Categorie_Button.png"), 4);
}

// 800 x 720 around (400, 360): four spell rows, the staff's slot at the lower right.
void Altar(const std::filesystem::path& assets)
{
    constexpr int scale = 2;
    Canvas c(800 / scale, 720 / scale);
    Panel(c, sf::Color(30, 26, 52, 240));
    for (int i = 0; i < 40; ++i)
    {
        assetgen::Rng rng(assetgen::SeedFromName("altar") + i);
        c.Set(rng.Range(4, c.Width() - 5), rng.Range(4, c.Height() - 5), sf::Color(180, 160, 255, 120));
    }
    Inset(c, 672 / scale, 563 / scale, 80 / scale);
    assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Magie/Etharia_Base.png"), scale);

    // A row carries the spell's name in blue and its description in deep violet on a pale field,
    // and its cost in yellow or red at the right, on a dark end of its own: both read clearly.
    for (bool selected : {false, true})
    {
        Canvas row(300, 45);
        row.Rect(0, 0, 243, 45, selected ? sf::Color(214, 200, 255, 245) : sf::Color(234, 230, 246, 240));
        row.Rect(243, 0, 57, 45, selected ? sf::Color(48, 30, 96, 245) : sf::Color(36, 32, 60, 240));
        row.Frame(0, 0, 300, 45, selected ? sf::Color(120, 80, 230) : Shade(kFrame, 0.8f));
        assetgen::SavePng(row,
                          assetgen::Prepare(assets, selected ? "UI/Magie/Etheria_Select.png"
                                                             : "UI/Magie/Etheria_Notselect.png"),
                          2);
    }

    // The four spell icons are drawn with the other spell pictures.

    for (bool active : {false, true})
    {
        Canvas button(40, 15);
        Button(button, active ? sf::Color(70, 150, 80) : kButton);
        assetgen::SavePng(button,
                          assetgen::Prepare(assets, active ? "UI/Magie/Validate_Button_2.png"
                                                           : "UI/Magie/Validate_Button.png"),
                          4);
    }
}
} // namespace

ASSETGEN(station_ui, "station panels")
{
    ChestPanel(assets);
    Furnace(assets);
    Mould(assets);
    Altar(assets);
}
