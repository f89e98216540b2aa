// The crafting panel's background, its two page buttons and the frame behind each listed recipe.
// Sizes follow the panel's layout (in pixels at a UI unit of 1): the background is centred on the
// panel's centre and holds the page buttons and search line at the top (-275), the 7 x 4 recipe
// cells (-230 to +170) and the five grid cells with the result cell at the bottom (+205).
#include "AssetGen.h"
#include "Paint.h"

namespace
{
using assetgen::Canvas;
using assetgen::Shade;

const sf::Color kPanel(34, 36, 48, 236);
const sf::Color kFrame(120, 126, 156);
const sf::Color kSlot(20, 21, 30, 240);
const sf::Color kButton(62, 68, 96);
const sf::Color kSymbol(236, 232, 210);

// 760 x 640 around the centre (380, 320).
void Base(const std::filesystem::path& assets)
{
    constexpr int scale = 2;
    Canvas c(760 / scale, 640 / scale);
    c.Fill(kPanel);
    c.Frame(0, 0, c.Width(), c.Height(), Shade(kFrame, 0.6f));
    c.Frame(1, 1, c.Width() - 2, c.Height() - 2, kFrame);
    // The search line left of the page buttons, under the search field's text (-330..-54 across,
    // -300..-256 down).
    c.Rect((380 - 330) / scale, (320 - 300) / scale, 276 / scale, 44 / scale, kSlot);
    c.Rect(20 / scale, (320 + 185) / scale, (760 - 40) / scale, 1, Shade(kFrame, 0.7f));
    for (int i = 0; i < 5; ++i)
        c.Rect((380 - 340 + 100 * i) / scale, (320 + 205) / scale, 80 / scale, 80 / scale, kSlot);
    // The arrow between the grid and the result cell.
    c.Rect((380 + 172) / scale, (320 + 240) / scale, 60 / scale, 10 / scale, kSymbol);
    c.Rect((380 + 260) / scale, (320 + 205) / scale, 80 / scale, 80 / scale, Shade(kSlot, 1.4f));
    c.Frame((380 + 260) / scale, (320 + 205) / scale, 80 / scale, 80 / scale, kFrame);
    assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Fabric/UI_Fabric_Base.png"), scale);
}

// 40 x 40 page buttons with an arrow.
void PageButtons(const std::filesystem::path& assets)
{
    constexpr int scale = 4;
    for (bool left : {true, false})
    {
        Canvas c(10, 10);
        c.Rect(1, 0, 8, 10, kButton);
        c.Rect(0, 1, 10, 8, kButton);
        c.Bevel(1.45f, 0.6f);
        c.Outline(sf::Color(16, 16, 22));
        for (int i = 0; i < 3; ++i)
        {
            const int x = left ? 3 + i : 6 - i;
            c.Rect(x, 5 - i - 1, 1, 2 * i + 2, kSymbol);
        }
        assetgen::SavePng(c,
                          assetgen::Prepare(assets, left ? "UI/Fabric/UI_Fabric_Button_Left.png"
                                                         : "UI/Fabric/UI_Fabric_Button_Right.png"),
                          scale);
    }
}

// 80 x 80: the frame behind a listed recipe.
void ListButton(const std::filesystem::path& assets)
{
    constexpr int scale = 4;
    Canvas c(20, 20);
    c.Rect(1, 0, 18, 20, kButton);
    c.Rect(0, 1, 20, 18, kButton);
    c.Bevel(1.3f, 0.7f);
    c.Outline(sf::Color(16, 16, 22));
    assetgen::SavePng(c, assetgen::Prepare(assets, "UI/UI_Button.png"), scale);
}
} // namespace

ASSETGEN(fabric_ui, "crafting panel")
{
    Base(assets);
    PageButtons(assets);
    ListButton(assets);
}
