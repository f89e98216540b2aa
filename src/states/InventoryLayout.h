#pragma once
// Where the inventory screen's parts are, in window pixels, as pure arithmetic: the screen draws
// with it and the clicks are hit-tested with it. Every cell is a square of side 80 s; a point is
// inside when left <= x < left + 80 s and top <= y < top + 80 s.
//
// The open panel's picture sits at the bottom right, above the hotbar; everything drawn on it (the
// 36 cells, the armour and lantern cells, the buttons and the figure wearing the armour) is
// placed from the picture's corner in units of s, so that it stays on the picture whatever the
// window and the interface size.
#include "items/SlotRef.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

struct InventoryLayout
{
    sf::Vector2f display;     // the window size the settings hold
    float s = 1.0f;           // UIScale(0.65)
    float hotbarHeight = 0.f; // the hotbar picture's height on screen
    // The open panel's picture in texture pixels (it is drawn at scale s).
    sf::Vector2f panelPicture{940.f, 760.f};

    // The open panel's picture on screen.
    sf::FloatRect Panel() const;
    // The cell of a slot; an empty rectangle for a slot that does not exist.
    sf::FloatRect Cell(SlotRef slot) const;
    // The slot whose cell holds the point: inventory (row by row), hotbar 0-8, armour 0-2, lantern.
    SlotRef SlotAt(sf::Vector2f point) const;
    // Where the centres of the arrange, receive and send buttons are (i = 0, 1, 2).
    sf::Vector2f ButtonCentre(int i) const;
    // The figure wearing the armour: the point its sprites are placed at and their scale.
    sf::Vector2f PreviewAnchor() const;
    float PreviewScale() const;
};

// The same test for any 80 s square with its top-left corner at `topLeft`.
bool InsideCell(sf::Vector2f point, sf::Vector2f topLeft, float s);
