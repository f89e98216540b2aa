// The frames of the UI toolkit's widgets: text field, slider bar and thumb, settings category
// tab. Dark panels with a lighter one-pixel frame, drawn on the 4-pixel grid.
#include "AssetGen.h"
#include "Paint.h"

namespace
{
using assetgen::Canvas;

const sf::Color kPanel(34, 29, 28);
const sf::Color kPanelDeep(22, 19, 19);
const sf::Color kFrame(122, 108, 98);
const sf::Color kFrameLight(168, 150, 134);
const sf::Color kEmber(222, 116, 52);

// A dark panel with a light frame and a soft vertical shade (lighter at the top).
Canvas Panel(int w, int h, sf::Color fill)
{
    Canvas c(w, h, fill);
    for (int y = 1; y < h - 1; ++y)
    {
        const float t = static_cast<float>(y) / static_cast<float>(h);
        c.Rect(1, y, w - 2, 1, assetgen::Shade(fill, 1.12f - 0.24f * t));
    }
    c.Frame(0, 0, w, h, kFrame);
    // Light from the top left.
    c.Rect(1, 0, w - 2, 1, kFrameLight);
    c.Rect(0, 1, 1, h - 2, kFrameLight);
    // The frame's corners are cut, so the panel does not read as a bare rectangle.
    c.Set(0, 0, sf::Color::Transparent);
    c.Set(w - 1, 0, sf::Color::Transparent);
    c.Set(0, h - 1, sf::Color::Transparent);
    c.Set(w - 1, h - 1, sf::Color::Transparent);
    return c;
}
} // namespace

ASSETGEN(ui_widgets, "UI widget frames")
{
    // Text field: 512 x 56, wide enough for a world name at the default size.
    {
        Canvas c = Panel(128, 14, kPanelDeep);
        // Inset: a shadow under the top edge.
        c.Rect(1, 1, 126, 1, assetgen::Shade(kPanelDeep, 0.6f));
        assetgen::SavePng(c, assetgen::Prepare(assets, "UI/SelectCreateWorld/Input_Background.png"));
    }
    // Slider bar: 600 x 24, a groove with tick marks at every tenth.
    {
        Canvas c = Panel(150, 6, kPanel);
        c.Rect(2, 2, 146, 2, kPanelDeep);
        for (int i = 1; i < 10; ++i)
            c.Set(2 + i * 146 / 10, 3, assetgen::Shade(kFrame, 0.8f));
        assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Settings/Slider_Background.png"));
    }
    // Slider thumb: 32 x 32, a round ember knob.
    {
        Canvas c(8, 8);
        c.Disc(4.0f, 4.0f, 3.1f, kEmber);
        c.Disc(3.4f, 3.4f, 1.3f, assetgen::Shade(kEmber, 1.3f));
        c.Bevel();
        c.Outline(sf::Color(40, 20, 12));
        assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Settings/Slider_Thumb.png"));
    }
    // Settings category tab: 360 x 88, with an ember strip on its left edge.
    {
        Canvas c = Panel(90, 22, kPanel);
        c.Rect(1, 2, 2, 18, kEmber);
        c.Rect(1, 2, 2, 1, assetgen::Shade(kEmber, 1.25f));
        assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Settings/Category.png"));
    }
}
