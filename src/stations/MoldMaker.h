#pragma once
// The mold maker: a start slot of material and a result slot, kept at the cell of a mold-maker
// block and saved with the world (only the two slots are saved).
//
// The panel (categories, recipe grid, costs, clicks, keys) is not built yet: its operations do
// nothing.
#include "stations/Interactable.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

class Inventory;
class Item;

class MoldMaker : public Interactable
{
public:
    explicit MoldMaker(Inventory* inventory);
    ~MoldMaker() override;

    Inventory* inventory;       // the player's, not owned
    Item* resultSlot = nullptr; // owned
    sf::Sprite resultIcon;
    sf::Text resultCountText;
    Item* startSlot = nullptr; // owned
    sf::Sprite startIcon;
    sf::Text startCountText;
};
