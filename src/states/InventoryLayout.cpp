#include "states/InventoryLayout.h"

#include <cmath>

bool InsideCell(sf::Vector2f point, sf::Vector2f topLeft, float s)
{
    return topLeft.x <= point.x && point.x < topLeft.x + 80.0f * s && topLeft.y <= point.y &&
           point.y < topLeft.y + 80.0f * s;
}

sf::FloatRect InventoryLayout::Cell(SlotRef slot) const
{
    using Group = SlotRef::Group;
    const float W = display.x, H = display.y;
    const float halfH = std::floor(H / 2.0f); // the integer half of the height
    const float side = 80.0f * s;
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
        if (slot.index == 0)
            at = {W / 1.5f + 650 * s, halfH - 20 * s};
        else if (slot.index == 1)
            at = {W / 1.5f + 250 * s, halfH + 80 * s};
        else if (slot.index == 2)
            at = {W / 1.5f + 250 * s, halfH - 20 * s};
        else
            return {};
        break;
    case Group::Lantern:
        if (slot.index != 0) return {};
        at = {W / 1.5f + 650 * s, halfH + 80 * s};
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
