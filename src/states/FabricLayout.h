#pragma once
// Where the crafting panel's parts are, in window pixels, as pure arithmetic. Everything is
// placed from the centre of the panel's background, (W - 500 s, floor(H / 4) - 50 s).
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

struct FabricLayout
{
    sf::Vector2f display;
    float s = 1.0f; // UIScale(0.65)

    sf::Vector2f Centre() const;
    sf::Vector2f PageLeftCentre() const;
    sf::Vector2f PageRightCentre() const;
    // The search line of the background picture, left of the page buttons: the search field's
    // text lies on it, and a click on it gives the field the keys.
    sf::FloatRect SearchLine() const;
    // Top-left corners of the 80 s squares.
    sf::Vector2f GridCell(int i) const; // 0-4
    sf::Vector2f ResultCell() const;
    // Cell r (0-27) of the shown page: its centre and its square's corner.
    sf::Vector2f ListCentre(int r) const;
    sf::Vector2f ListCell(int r) const;

    // The grid slot under the point, or -1.
    int GridSlotAt(sf::Vector2f point) const;
    bool OnResult(sf::Vector2f point) const;
    // The cell of the page under the point (0-27), or -1.
    int ListCellAt(sf::Vector2f point) const;
};
