#pragma once
// The mold maker: a start slot of material and a result slot, kept at the cell of a mold-maker
// block and saved with the world (only the two slots are saved).
//
// The panel (categories, recipe grid, costs, clicks, keys) is not built yet: its operations do
// nothing.
#include "items/ItemStack.h"
#include "stations/Interactable.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

class Inventory;

class MoldMaker : public Interactable
{
public:
    explicit MoldMaker(Inventory* inventory);

    Inventory* inventory; // the player's, not owned
    ItemStack resultSlot;
    sf::Sprite resultIcon;
    sf::Text resultCountText;
    ItemStack startSlot;
    sf::Sprite startIcon;
    sf::Text startCountText;
};
