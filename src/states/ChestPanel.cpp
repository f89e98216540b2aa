/*
 * Places, updates and draws the chest screen and passes presses and keys on to the chest. Each
 * frame copies the unit and window size into the chest before its drags and slot tests run.
 * Drawing reuses the stored values, so a frame with a positive unit must come first: until then
 * the unit is 0 and the picture is scaled to nothing.
 */
#include "states/ChestPanel.h"

#include "engine/ResourceManager.h"
#include "stations/Chest.h"

#include <algorithm>

void ChestPanel::Layout(Chest& chest, const PanelScreen& screen)
{
    // A unit of 0 or less is ignored, so the last good one stays in use.
    if (const float unit = screen.Unit(0.65f); unit > 0.f) s = unit;
    display = screen.display;
    chest.s = s;
    chest.display = display;
}

int ChestPanel::Frame(Chest& chest, const PanelScreen& screen, float dt)
{
    Layout(chest, screen);
    chest.Drag(screen.mouse, screen.rightButton, screen.leftAlt, dt);
    tooltip.Hide();
    const int hovered = chest.SlotAt(screen.mouse);
    // The negative test comes first because it guards the index into the items.
    if (hovered < 0 || chest.slots.items[hovered].Empty()) return panelcursor::kArrow;
    tooltip.Show(resources, chest.slots.items[hovered], &panels::Font(resources), display, s);
    return panelcursor::kHand;
}

void ChestPanel::OnMousePressed(Chest& chest, const sf::Event::MouseButtonEvent& button,
                                const PanelScreen& screen)
{
    // A press while Left Alt is down is the spread's, not a click.
    if (screen.leftAlt) return;
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    if (button.button == sf::Mouse::Left)
        chest.LeftClick(point);
    else if (button.button == sf::Mouse::Right)
        chest.RightClick(point);
}

void ChestPanel::OnKeyPressed(Chest& chest, const sf::Event::KeyEvent& key, const PanelScreen& screen)
{
    if (key.code == sf::Keyboard::LShift) chest.ShiftClick(screen.mouse);
}

void ChestPanel::OnKeyReleased(Chest& chest, const sf::Event::KeyEvent& key)
{
    if (key.code == sf::Keyboard::LAlt) chest.EndSpread();
}

void ChestPanel::Draw(sf::RenderTarget& target, const Chest& chest)
{
    if (!built)
    {
        panel.setTexture(resources.GetTexture("UI/Chest/UI_Chest.png"), true);
        panels::CentreOrigin(panel);
        built = true;
    }
    panel.setScale(s, s);
    // With s = 0.5 and a window 720 high, the centre lies at 360 + 50 = 410.
    panel.setPosition(display.x / 2, display.y / 2 + 100 * s);
    target.draw(panel);
    shownTexts.clear();
    panels::DrawSlots(target, resources, chest.slots, Chest::Corners(display, s), s, &shownTexts);
}
