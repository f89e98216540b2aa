#pragma once
// A named teleport point at a warp block. A warp the player has just placed is named on its
// panel; once named, its panel lists every discovered warp to teleport to or rename.
//
// The panels (naming field, list, buttons, teleport) are not built yet: the operations do
// nothing. The data below is complete and saved with the world.
#include "stations/Interactable.h"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>

class Warp : public Interactable
{
public:
    Warp() = default;

    std::string name;      // shown in lists; "" until named
    sf::Vector2i cell;     // the warp's own cell, where a teleport to it lands (two cells above)
    bool placed = false;   // named: the list panel opens instead of the naming panel
    bool discover = false; // listed in warp lists
    uint32_t scroll = 0;   // list index shown in the first row
};
