// The inventory's panel, hotbar, selection frame and its three buttons. Sizes follow the panel's
// layout (in pixels at a UI unit of 1; the game scales them): slots are 80-pixel squares on a
// 100-pixel pitch, 30 pixels in from the panel's edges, the hotbar's cells fill its height.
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

// An inset slot square: dark inside, shadow on its top and left, light on its bottom and right.
void Slot(Canvas& c, int x, int y, int size)
{
    c.Rect(x, y, size, size, kSlot);
    c.Rect(x, y, size, 1, Shade(kPanel, 0.55f));
    c.Rect(x, y, 1, size, Shade(kPanel, 0.55f));
    c.Rect(x, y + size - 1, size, 1, Shade(kFrame, 0.9f));
    c.Rect(x + size - 1, y, 1, size, Shade(kFrame, 0.9f));
}

void PanelFrame(Canvas& c)
{
    c.Fill(kPanel);
    c.Frame(0, 0, c.Width(), c.Height(), Shade(kFrame, 0.6f));
    c.Frame(1, 1, c.Width() - 2, c.Height() - 2, kFrame);
}

// 940 x 760: the 4 x 9 grid sits at the bottom, the equipment and the buttons above it.
void InventoryPanel(const std::filesystem::path& assets)
{
    constexpr int scale = 2;
    Canvas c(940 / scale, 760 / scale);
    PanelFrame(c);
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 9; ++col)
            Slot(c, (30 + 100 * col) / scale, (350 + 100 * r) / scale, 80 / scale);
    c.Rect(8, 330 / scale, c.Width() - 16, 1, Shade(kFrame, 0.7f)); // divides the bag from the rest
    assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Inventory/UI_Inventory.png"), scale);
}

// 880 x 80: nine cells of 80 on a pitch of 100, joined by a bar.
void Hotbar(const std::filesystem::path& assets)
{
    constexpr int scale = 4;
    Canvas c(880 / scale, 80 / scale);
    c.Rect(0, 6, c.Width(), 8, kPanel);
    c.Rect(0, 6, c.Width(), 1, kFrame);
    c.Rect(0, 13, c.Width(), 1, Shade(kFrame, 0.6f));
    for (int i = 0; i < 9; ++i)
    {
        const int x = 100 * i / scale, size = 80 / scale;
        c.Rect(x, 0, size, size, kPanel);
        c.Frame(x, 0, size, size, kFrame);
        Slot(c, x + 2, 2, size - 4);
    }
    assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Inventory/UI_Hotbar.png"), scale);
}

// 96 x 96, centred on the 80-pixel cell of the selected slot.
void SelectFrame(const std::filesystem::path& assets)
{
    constexpr int scale = 4;
    Canvas c(96 / scale, 96 / scale);
    c.Frame(0, 0, c.Width(), c.Height(), sf::Color(40, 40, 40, 200));
    c.Frame(1, 1, c.Width() - 2, c.Height() - 2, sf::Color::White);
    c.Frame(2, 2, c.Width() - 4, c.Height() - 4, sf::Color(236, 236, 236));
    c.Frame(3, 3, c.Width() - 6, c.Height() - 6, sf::Color(40, 40, 40, 120));
    assetgen::SavePng(c, assetgen::Prepare(assets, "UI/Inventory/White_select.png"), scale);
}

// 80 x 60 buttons; the symbol says what the button does.
Canvas ButtonFace()
{
    Canvas c(20, 15);
    c.Rect(1, 0, 18, 15, kButton);
    c.Rect(0, 1, 20, 13, kButton);
    c.Bevel(1.45f, 0.6f);
    c.Outline(sf::Color(16, 16, 22));
    return c;
}

void Buttons(const std::filesystem::path& assets)
{
    constexpr int scale = 4;
    // Arrange: bars sorted by length.
    Canvas arrange = ButtonFace();
    arrange.Rect(5, 3, 10, 2, kSymbol);
    arrange.Rect(5, 7, 7, 2, kSymbol);
    arrange.Rect(5, 11, 4, 2, kSymbol);
    assetgen::SavePng(arrange, assetgen::Prepare(assets, "UI/Inventory/UI_ArrangeButton.png"), scale);

    // Receive: an arrow down into a tray (from the chest into the bag).
    Canvas receive = ButtonFace();
    receive.Rect(9, 2, 2, 5, kSymbol);
    for (int i = 0; i < 3; ++i)
        receive.Rect(7 + i, 7 + i, 6 - 2 * i, 1, kSymbol);
    receive.Rect(5, 11, 10, 1, kSymbol);
    receive.Rect(5, 9, 1, 3, kSymbol);
    receive.Rect(14, 9, 1, 3, kSymbol);
    assetgen::SavePng(receive, assetgen::Prepare(assets, "UI/Inventory/UI_ReceiveButton.png"), scale);

    // Send: an arrow up out of the tray (from the bag into the chest).
    Canvas send = ButtonFace();
    for (int i = 0; i < 3; ++i)
        send.Rect(9 - i, 2 + i, 2 + 2 * i, 1, kSymbol);
    send.Rect(9, 5, 2, 4, kSymbol);
    send.Rect(5, 11, 10, 1, kSymbol);
    send.Rect(5, 9, 1, 3, kSymbol);
    send.Rect(14, 9, 1, 3, kSymbol);
    assetgen::SavePng(send, assetgen::Prepare(assets, "UI/Inventory/UI_SendButton.png"), scale);
}
} // namespace

ASSETGEN(inventory_ui, "inventory panel")
{
    InventoryPanel(assets);
    Hotbar(assets);
    SelectFrame(assets);
    Buttons(assets);
}
