#include "stations/Chest.h"

#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "items/Inventory.h"
#include "items/SlotMoves.h"
#include "stations/InteractableStore.h"
#include "stations/StationPanels.h"
#include "stations/StationSlotRules.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

Chest::Chest(int slotCount, Inventory* inventory)
    : inventory(inventory), slots(static_cast<size_t>(std::clamp(slotCount, 0, kMaxSlots)))
{
}

void Chest::Open()
{
    slots.Grow(slots.Size());
    rightTimer = 0.f;
}

std::vector<sf::Vector2f> Chest::Corners(sf::Vector2f display, float s)
{
    const float w2 = std::floor(display.x / 2), h2 = std::floor(display.y / 2);
    std::vector<sf::Vector2f> corners;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 9; ++c)
            corners.emplace_back(w2 - 440 * s + 100 * s * c, h2 - 90 * s + 100 * s * r);
    return corners;
}

int Chest::SlotAt(sf::Vector2f point) const
{
    const int i = stationslots::SlotAt(point, Corners(display, s), s);
    return i < static_cast<int>(slots.Size()) ? i : -1;
}

void Chest::LeftClick(sf::Vector2f point)
{
    if (!inventory) return;
    const int i = SlotAt(point);
    if (i >= 0) slots::Click(slots.items[i], inventory->heldStack);
    if (!inventory->heldStack.Empty()) spread.Arm(inventory->heldStack);
}

void Chest::RightClick(sf::Vector2f point)
{
    if (!inventory) return;
    const int i = SlotAt(point);
    if (i >= 0 && slots::Split(slots.items[i], inventory->heldStack)) splitJustDone = true;
}

void Chest::ShiftClick(sf::Vector2f point)
{
    if (!inventory) return;
    const int i = SlotAt(point);
    if (i >= 0) stationslots::MoveWholeToInventory(slots.items[i], *inventory);
}

void Chest::Drag(sf::Vector2f point, bool rightDown, bool altDown, float dt)
{
    if (!inventory) return;
    ItemStack& held = inventory->heldStack;
    // The spread goes on over every slot passed, after the hand has emptied too.
    if (altDown && spread.Armed())
    {
        const int i = SlotAt(point);
        if (i >= 0) spread.Visit(i, slots.items, held);
    }
    if (rightDown && !altDown)
    {
        if (splitJustDone)
        {
            // The half just taken is not poured back at once.
            splitJustDone = false;
            rightTimer = 0.f;
        }
        else if (rightTimer > 0.1f && !held.Empty())
        {
            const int i = SlotAt(point);
            if (i >= 0 && rightVisited.insert(i).second) slots::DropOne(slots.items[i], held);
        }
    }
    else if (!rightDown)
        rightVisited.clear();
    rightTimer += dt;
}

void Chest::Update(float dt)
{
    if (!store) return;
    PanelInput& input = store->input;
    if (const float unit = panels::Scale(input, 0.65f); unit > 0.f) s = unit;
    display = input.display;
    Drag(input.mouse, input.rightButton, input.leftAlt, dt);
    tooltip.Hide();
    const int hovered = SlotAt(input.mouse);
    if (hovered >= 0 && !slots.items[hovered].Empty())
    {
        tooltip.Show(Resources(), slots.items[hovered], &panels::Font(Resources()), display.x, s);
        input.cursor = std::max(input.cursor, 1);
    }
}

void Chest::OnMouseButtonPressed(const sf::Event::MouseButtonEvent& button)
{
    if (!store || store->input.leftAlt) return;
    const sf::Vector2f point(static_cast<float>(button.x), static_cast<float>(button.y));
    if (button.button == sf::Mouse::Left) LeftClick(point);
    else if (button.button == sf::Mouse::Right) RightClick(point);
}

void Chest::OnKeyPressed(const sf::Event::KeyEvent& key)
{
    if (key.code == sf::Keyboard::LShift && store) ShiftClick(store->input.mouse);
}

void Chest::OnKeyReleased(const sf::Event::KeyEvent& key)
{
    if (key.code == sf::Keyboard::LAlt) spread.End();
}

void Chest::Draw(sf::RenderTarget& target)
{
    if (!store) return; // the panel draws with its store's resources
    if (!built)
    {
        panel.setTexture(Resources().GetTexture("UI/Chest/UI_Chest.png"), true);
        panels::CentreOrigin(panel);
        built = true;
    }
    panel.setScale(s, s);
    panel.setPosition(display.x / 2, display.y / 2 + 100 * s);
    target.draw(panel);
    const std::vector<sf::Vector2f> corners = Corners(display, s);
    panels::DrawSlots(target, Resources(), slots, corners, s);
    tooltip.Draw(target);
}
