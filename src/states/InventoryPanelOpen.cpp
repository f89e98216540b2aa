// The open inventory panel: placing, hovering and drawing.
#include "states/InventoryPanel.h"

#include "engine/DrawnTexts.h"
#include "engine/ResourceManager.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "states/PanelDrawing.h"

#include <cmath>

namespace
{
sf::Vector2f ToFloat(sf::Vector2i p)
{
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Replaces the scale that Show gave the icon and insets its top-left corner by 7.5 s: in a cell at
// (100, 200) with s = 2 the icon starts at (115, 215).
void PlaceInCell(sf::Sprite& icon, sf::Text& text, sf::FloatRect cell, float s, float iconScale)
{
    icon.setScale(iconScale, iconScale);
    icon.setPosition(cell.left + 7.5f * s, cell.top + 7.5f * s);
    panels::PlaceCount(text, {cell.left, cell.top}, s);
}
} // namespace

// Tests the sprites as they are scaled and placed now, so the answer depends on when it is asked:
// after UpdateOpen the hovered button is 1.2 times as large. Until the pictures are loaded the
// bounds are empty and the result is None.
InventoryPanel::Button InventoryPanel::ButtonAt(sf::Vector2i mouse) const
{
    const sf::Vector2f p = ToFloat(mouse);
    if (arrangeButton.getGlobalBounds().contains(p)) return Button::Arrange;
    if (receiveButton.getGlobalBounds().contains(p)) return Button::Receive;
    if (sendButton.getGlobalBounds().contains(p)) return Button::Send;
    return Button::None;
}

int InventoryPanel::UpdateOpen(const Inventory& inventory, sf::Vector2i mouse)
{
    // Hidden first, so that a tooltip from the last frame does not stay when the mouse has left
    // its slot or the panel is not ready.
    tooltip.Hide();
    if (!ready) return 0;
    LoadPanelPictures();
    const InventoryLayout layout = Layout();
    const float s = layout.s;
    const sf::Vector2f display = layout.display;

    // Has to come before ButtonAt: it takes away last frame's enlargement, so hovering is judged
    // at plain size and a button does not hold the hover by having grown.
    PlacePanel(layout);
    const Button hovered = ButtonAt(mouse);
    arrangeButton.setScale(hovered == Button::Arrange ? 1.2f * s : s,
                           hovered == Button::Arrange ? 1.2f * s : s);
    receiveButton.setScale(hovered == Button::Receive ? 1.2f * s : s,
                           hovered == Button::Receive ? 1.2f * s : s);
    sendButton.setScale(hovered == Button::Send ? 1.2f * s : s, hovered == Button::Send ? 1.2f * s : s);

    // The held stack follows the mouse.
    if (!inventory.heldStack.Empty())
    {
        heldSprite.setTexture(
            Torvane::ResourceManager::Instance().GetTexture(inventory.heldStack.kind->texturePath), true);
        const float scale = Unit(0.25f);
        heldSprite.setScale(scale, scale);
        // Measured after scaling. The sprite's origin is its top-left corner, so half the size is
        // taken off to centre it on the mouse: 50 wide with the mouse at x = 400 starts at 375,
        // and with s = 1 the count starts at 375 + 50 - 10 = 415.
        const sf::FloatRect size = heldSprite.getGlobalBounds();
        heldSprite.setPosition(static_cast<float>(mouse.x) - size.width / 2,
                               static_cast<float>(mouse.y) - size.height / 2);
        SetHeldText(std::to_string(inventory.heldStack.count));
        heldText.setPosition(heldSprite.getPosition().x + size.width - 10 * s,
                             heldSprite.getPosition().y + size.height - 20 * s);
    }
    else
    {
        heldSprite = sf::Sprite();
        ClearHeldText();
    }

    // The tooltip of the hovered slot: inventory, armour, then hotbar.
    const SlotRef under = layout.SlotAt(ToFloat(mouse));
    // The lantern's cell is hit-tested like the others but gets no tooltip; elsewhere a null stack
    // shows none.
    if (under.group != SlotRef::Group::Lantern)
        if (const ItemStack* stack = inventory.Slot(under))
            tooltip.Show(Torvane::ResourceManager::Instance(), *stack, font, display, s);

    if (!inventory.heldStack.Empty()) return 2;
    return tooltip.Visible() || hovered != Button::None ? 1 : 0;
}

void InventoryPanel::Draw(sf::RenderTarget& target, const Inventory& inventory)
{
    if (!ready) return;
    // Covers a Draw that comes before the first UpdateOpen. After that the panel and buttons are
    // drawn where UpdateOpen last put them, with the hovered button still enlarged.
    LoadPanelPictures();
    const InventoryLayout layout = Layout();
    const float s = layout.s;
    const float iconScale = Unit(0.325f);
    target.draw(panelSprite);
    for (int i = 0; i < Inventory::kInventorySlots; ++i)
    {
        if (inventory.inventorySlots[i].Empty()) continue;
        PlaceInCell(inventoryIcons[i], inventoryTexts[i], layout.Cell({SlotRef::Group::Inventory, i}), s,
                    iconScale);
        target.draw(inventoryIcons[i]);
    }
    // A second pass, so that no icon covers a neighbour's count.
    for (int i = 0; i < Inventory::kInventorySlots; ++i)
        if (inventory.inventorySlots[i].count >= 2) Torvane::DrawText(target, inventoryTexts[i]);

    sf::RectangleShape frame({80 * s, 80 * s});
    frame.setFillColor(sf::Color::Transparent);
    frame.setOutlineColor(sf::Color::White);
    // In pixels, not in s, and drawn outside the square, so the cell keeps its full 80 s inside
    // the outline.
    frame.setOutlineThickness(2);
    for (int k = 0; k < Inventory::kArmorSlots; ++k)
    {
        const sf::FloatRect cell = layout.Cell({SlotRef::Group::Armor, k});
        frame.setPosition(cell.left, cell.top);
        target.draw(frame);
        if (inventory.armorSlots[k].Empty()) continue;
        PlaceInCell(armorIcons[k], armorTexts[k], cell, s, iconScale);
        target.draw(armorIcons[k]);
    }
    // The lantern slot shows only while it holds a lantern.
    if (!inventory.lanternSlot.Empty())
    {
        const sf::FloatRect cell = layout.Cell({SlotRef::Group::Lantern, 0});
        frame.setPosition(cell.left, cell.top);
        target.draw(frame);
        PlaceInCell(lanternIcon, lanternText, cell, s, iconScale);
        target.draw(lanternIcon);
    }
    target.draw(receiveButton);
    target.draw(sendButton);
    target.draw(arrangeButton);
}

// Uses the picture, place and count that UpdateOpen set, so it has to follow UpdateOpen in the
// frame to match the stack and the mouse.
void InventoryPanel::DrawHeld(sf::RenderTarget& target, const Inventory& inventory)
{
    if (!ready || inventory.heldStack.Empty()) return;
    target.draw(heldSprite);
    if (heldText.getString() != "0") Torvane::DrawText(target, heldText);
}
