#pragma once
// What a station's panel is told of the screen, handed to it by the sandbox with every frame and
// every input: the panels never reach the window, the settings or the sandbox themselves. Each
// panel (ChestPanel, FurnacePanel, MoldMakerPanel, AltarPanel, WarpPanel) lays itself out from
// this, draws from a const station and calls the station's operations; StationPanelSet hands the
// open station to the panel of its kind.
#include "states/PanelDrawing.h"

#include <SFML/System/Vector2.hpp>

struct PanelScreen
{
    sf::Vector2f mouse;                  // window pixels
    sf::Vector2f display{1280.f, 720.f}; // the window size the settings hold
    float uiScale = 1.f;                 // the settings' UI scale
    bool leftAlt = false;                // Left Alt held
    bool rightButton = false;            // right mouse button held
    bool inventoryOpen = false;          // the player's inventory is shown beside the panel
    float panelsLeft = 0.f;              // where the inventory's panels begin at the right; 0: unknown

    // A layout size in pixels for this window (the panels' UIScale rule).
    float Unit(float x) const { return panels::Scale(display, uiScale, x); }
};

// What a panel's frame asks of the mouse cursor: 0 the arrow, 1 the hand (something to point at).
namespace panelcursor
{
constexpr int kArrow = 0;
constexpr int kHand = 1;
} // namespace panelcursor
