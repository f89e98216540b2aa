#pragma once
// The magic altar: one item slot in which a magic staff is given its spells for good. Kept at the
// cell of a magic-altar block and saved with the world (the slot only).
//
// The panel (spell rows, marks, "Validate") is not built yet: its operations do nothing.
#include "items/ItemStack.h"
#include "stations/Interactable.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

class Inventory;

class MagiqueModule : public Interactable
{
public:
    explicit MagiqueModule(Inventory* inventory);

    Inventory* inventory; // the player's, not owned
    ItemStack slot;
    sf::Sprite slotIcon;
    sf::Text slotText;
};
