/*
 * Draws a furnace's panel and turns mouse and key input into calls on the furnace it is given.
 * Frame comes first: it settles the panel unit and the layout, which its hover test and Draw both
 * read. Clicks reach the furnace as window points, after Frame has written the same unit and
 * window size into it. Draw takes the furnace as const and changes just the panel's own sprites
 * and texts.
 */
#include "states/FurnacePanel.h"

#include "engine/ResourceManager.h"
#include "stations/StationSlotRules.h"

#include <algorithm>
#include <utility>

int FurnacePanel::Frame(Furnace& furnace, const PanelScreen& screen)
{
    // A unit of 0 or less keeps the last usable one. The furnace gets unit and window size before
    // Spread, which works from a window point.
    if (const float unit = screen.Unit(0.65f); unit > 0.f) s = unit;
    furnace.s = s;
    furnace.display = screen.display;
    layout = Furnace::LayoutFor(screen.display, s);
    if (screen.leftAlt && furnace.inventory) furnace.Spread(screen.mouse);

    tooltip.Hide();
    const PanelPoint mouse = screen.mouse;
    for (auto [list, corners] :
         {std::pair{&furnace.coal, &layout.fuel}, std::pair{&furnace.combustion, &layout.combustion},
          std::pair{&furnace.preCombustion, &layout.input},
          std::pair{&furnace.postCombustion, &layout.output}})
    {
        // The index comes from the layout's squares, so it is checked against the list's size
        // before use. An empty slot shows no tooltip.
        const int i = stationslots::SlotAt(mouse, *corners, s);
        if (i >= 0 && i < static_cast<int>(list->Size()) && !list->items[i].Empty())
        {
            tooltip.Show(resources, list->items[i], &panels::Font(resources), screen.display, s);
            break;
        }
    }
    return tooltip.Visible() ? panelcursor::kHand : panelcursor::kArrow;
}

void FurnacePanel::OnMousePressed(Furnace& furnace, const sf::Event::MouseButtonEvent& button,
                                  const PanelScreen& screen)
{
    // A press while Left Alt is down is the spread's, not a click.
    if (screen.leftAlt) return;
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    if (button.button == sf::Mouse::Left)
        furnace.LeftClick(point);
    else if (button.button == sf::Mouse::Right)
        furnace.RightClick(point);
}

void FurnacePanel::OnKeyPressed(Furnace& furnace, const sf::Event::KeyEvent& key, const PanelScreen& screen)
{
    if (key.code == sf::Keyboard::LShift && screen.inventoryOpen) furnace.ShiftClick(screen.mouse);
}

void FurnacePanel::OnKeyReleased(Furnace& furnace, const sf::Event::KeyEvent& key)
{
    if (key.code == sf::Keyboard::LAlt) furnace.EndSpread();
}

void FurnacePanel::Draw(sf::RenderTarget& target, const Furnace& furnace)
{
    if (!built)
    {
        frame.setTexture(resources.GetTexture("UI/Furnace/Furnace.png"), true);
        background.setTexture(resources.GetTexture("UI/Furnace/Furnace_BG.png"), true);
        fuelTwo.setTexture(resources.GetTexture("UI/Furnace/Furnace_Fuel_2.png"), true);
        fuelThree.setTexture(resources.GetTexture("UI/Furnace/Furnace_Fuel_3.png"), true);
        melt.setTexture(resources.GetTexture("UI/Furnace/Furnace_Melt.png"), true);
        fuelBar.setTexture(&resources.GetTexture("UI/Furnace/Furnace_Fuel_1.png"));
        for (sf::Sprite* sprite : {&frame, &background, &fuelTwo, &fuelThree, &melt})
            panels::CentreOrigin(*sprite);
        built = true;
    }
    // Pictures scale with `s`, offsets from the centre with S. At s = 0.65 S is 1, and fuelTwo
    // lies 130 pixels right of the centre and 40 above; at s = 1.3 it is 260 and 80.
    const float S = s / 0.65f;
    const sf::Vector2f f = panels::ToVector(layout.centre);
    for (sf::Sprite* sprite : {&frame, &background, &fuelTwo, &fuelThree, &melt})
        sprite->setScale(s, s);
    frame.setPosition(f);
    background.setPosition(f);
    fuelTwo.setPosition(f.x + 130 * S, f.y - 40 * S);
    fuelThree.setPosition(f.x + 130 * S, f.y + 40 * S);
    melt.setPosition(f.x - 75 * S, f.y - 5 * S);

    // The fuel bar shrinks toward its right end as the coal burns.
    const sf::Vector2u size = fuelBar.getTexture()->getSize();
    const float tw = static_cast<float>(size.x), th = static_cast<float>(size.y);
    // With a picture 200 wide and burnTimer at a quarter of kBurnSeconds, fill is 50: columns 150
    // to 199 are shown, and the origin at x = 50 pins their right end to 160 S. The clamp keeps
    // the rectangle inside the picture.
    const float fill = std::clamp(furnace.burnTimer / Furnace::kBurnSeconds, 0.f, 1.f) * tw;
    fuelBar.setTextureRect(
        sf::IntRect(static_cast<int>(tw - fill), 0, static_cast<int>(fill), static_cast<int>(th)));
    fuelBar.setSize({fill, th});
    fuelBar.setOrigin(fill, th / 2);
    fuelBar.setScale(s, s);
    fuelBar.setPosition(f.x + 160 * S, f.y);

    target.draw(background);
    target.draw(fuelBar);
    target.draw(fuelTwo);
    target.draw(fuelThree);
    target.draw(melt);
    target.draw(frame);
    // Emptied once per drawing, before the four calls that share it.
    shownTexts.clear();
    panels::DrawSlots(target, resources, furnace.preCombustion, layout.input, s, &shownTexts);
    panels::DrawSlots(target, resources, furnace.postCombustion, layout.output, s, &shownTexts);
    panels::DrawSlots(target, resources, furnace.combustion, layout.combustion, s, &shownTexts);
    panels::DrawSlots(target, resources, furnace.coal, layout.fuel, s, &shownTexts);
}
