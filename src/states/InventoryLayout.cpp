#include "states/InventoryLayout.h"

#include <cmath>

namespace
{
// On the panel's picture, in units of s from its top-left corner: the armour column beside the
// buttons, the figure in the middle and the necklace and lantern on its right, all above the
// line that closes off the 36 cells.
const sf::Vector2f kArmourCells[3] = {{630.f, 50.f}, {230.f, 150.f}, {230.f, 50.f}};
const sf::Vector2f kLanternCell{630.f, 150.f};
const sf::Vector2f kPreviewAnchor{470.f, 160.f};
// The figure's sprites at 0.4 of the interface unit, the panel's own unit being 0.65 of it.
constexpr float kPreviewScale = 0.4f / 0.65f;
} // namespace

bool InsideCell(sf::Vector2f point, sf::Vector2f topLeft, float s)
{
    return topLeft.x <= point.x && point.x < topLeft.x + 80.0f * s && topLeft.y <= point.y &&
           point.y < topLeft.y + 80.0f * s;
}

sf::FloatRect InventoryLayout::Panel() const
{
    const sf::Vector2f size = panelPicture * s;
    return {display.x - 25 * s - size.x, display.y - hotbarHeight - 60 * s - size.y, size.x, size.y};
}

sf::FloatRect InventoryLayout::Cell(SlotRef slot) const
{
    using Group = SlotRef::Group;
    const float W = display.x, H = display.y;
    const float side = 80.0f * s;
    const sf::FloatRect panel = Panel();
    const sf::Vector2f corner(panel.left, panel.top);
    sf::Vector2f at;
    switch (slot.group)
    {
    case Group::Inventory:
        if (slot.index < 0 || slot.index >= 36) return {};
        at = {W - 35 * s - 100 * s * static_cast<float>(9 - slot.index % 9),
              H - hotbarHeight - 70 * s - 100 * s * static_cast<float>(4 - slot.index / 9)};
        break;
    case Group::Hotbar:
        if (slot.index < 0 || slot.index >= 9) return {};
        at = {W - 129 * s - 100 * s * static_cast<float>(slot.index), H - 105 * s};
        break;
    case Group::Armor:
        if (slot.index < 0 || slot.index >= 3) return {};
        at = corner + kArmourCells[slot.index] * s;
        break;
    case Group::Lantern:
        if (slot.index != 0) return {};
        at = corner + kLanternCell * s;
        break;
    case Group::None:
        return {};
    }
    return {at, {side, side}};
}

SlotRef InventoryLayout::SlotAt(sf::Vector2f point) const
{
    using Group = SlotRef::Group;
    const std::pair<Group, int> groups[] = {
        {Group::Inventory, 36}, {Group::Hotbar, 9}, {Group::Armor, 3}, {Group::Lantern, 1}};
    for (const auto& [group, count] : groups)
        for (int i = 0; i < count; ++i)
        {
            const sf::FloatRect cell = Cell({group, i});
            if (InsideCell(point, {cell.left, cell.top}, s)) return {group, i};
        }
    return {};
}

sf::Vector2f InventoryLayout::ButtonCentre(int i) const
{
    const sf::FloatRect panel = Panel();
    const sf::Vector2f centre(panel.left + panel.width / 2, panel.top + panel.height / 2);
    return centre + sf::Vector2f(-400 * s + 100 * s * static_cast<float>(i), -100 * s);
}

sf::Vector2f InventoryLayout::PreviewAnchor() const
{
    const sf::FloatRect panel = Panel();
    return sf::Vector2f(panel.left, panel.top) + kPreviewAnchor * s;
}

float InventoryLayout::PreviewScale() const
{
    return kPreviewScale * s;
}
