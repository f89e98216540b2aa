/*
 * Gives the crafting panel's geometry in window pixels. Each place is an offset from one centre,
 * scaled by the unit, and the hit tests use the same cells as the drawing, so moving a cell moves
 * its hit area too.
 */
#include "states/FabricLayout.h"

#include "items/CraftingGrid.h"
#include "items/RecipeList.h"
#include "states/InventoryLayout.h"

#include <cmath>

sf::Vector2f FabricLayout::Centre() const
{
    // In a 1280 by 720 window with s = 0.5 this gives 1280 - 250 = 1030 and 180 - 25 = 155.
    return {display.x - 500 * s, std::floor(display.y / 4.0f) - 50 * s};
}

sf::Vector2f FabricLayout::PageLeftCentre() const
{
    return Centre() + sf::Vector2f(-25 * s, -275 * s);
}

sf::Vector2f FabricLayout::PageRightCentre() const
{
    return Centre() + sf::Vector2f(25 * s, -275 * s);
}

sf::FloatRect FabricLayout::SearchLine() const
{
    const sf::Vector2f corner = Centre() + sf::Vector2f(-330 * s, -300 * s);
    return {corner.x, corner.y, 276 * s, 44 * s};
}

sf::Vector2f FabricLayout::GridCell(int i) const
{
    return Centre() + sf::Vector2f(-340 * s + 100 * s * static_cast<float>(i), 205 * s);
}

sf::Vector2f FabricLayout::ResultCell() const
{
    return Centre() + sf::Vector2f(260 * s, 205 * s);
}

sf::Vector2f FabricLayout::ListCentre(int r) const
{
    // The row is divided in integers before the cast, so it stays whole; r runs left to right,
    // then down.
    const auto column = static_cast<float>(r % RecipeList::kColumns),
               row = static_cast<float>(r / RecipeList::kColumns);
    return Centre() + sf::Vector2f(-300 * s + 100 * s * column, -190 * s + 100 * s * row);
}

sf::Vector2f FabricLayout::ListCell(int r) const
{
    return ListCentre(r) - sf::Vector2f(40 * s, 40 * s);
}

int FabricLayout::GridSlotAt(sf::Vector2f point) const
{
    for (int i = 0; i < CraftingGrid::kSlots; ++i)
        if (InsideCell(point, GridCell(i), s)) return i;
    return -1;
}

bool FabricLayout::OnResult(sf::Vector2f point) const
{
    return InsideCell(point, ResultCell(), s);
}

int FabricLayout::ListCellAt(sf::Vector2f point) const
{
    // Every place on the page is tested, filled or not, so callers must compare the result with
    // the list's end.
    for (int r = 0; r < RecipeList::kPerPage; ++r)
        if (InsideCell(point, ListCell(r), s)) return r;
    return -1;
}
