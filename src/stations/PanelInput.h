#pragma once
// What the open station's panel may know of the screen: the sandbox writes it before it hands the
// panel a frame or an event, and reads back the cursor the panel asks for. The panels never reach
// the window or the sandbox themselves.
#include <SFML/System/Vector2.hpp>

struct PanelInput
{
    sf::Vector2f mouse;                   // window pixels
    sf::Vector2f display{1280.f, 720.f};  // the window size the settings hold
    bool leftAlt = false;                 // Left Alt held
    bool rightButton = false;             // right mouse button held
    bool inventoryOpen = false;           // the player's inventory is shown beside the panel
    float panelsLeft = 0.f;               // where the inventory's panels begin at the right; 0: unknown
    float uiScale = 1.f;                  // the settings' UI scale
    int cursor = 0;                       // raised by the panel: 1 the hand (something to point at)
};
