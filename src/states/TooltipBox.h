#pragma once
// The item tooltip as every panel shows it: a dark box at the bottom middle of the window with
// the item's icon at double size and its text (see TooltipText). Built while a slot is hovered,
// it lives one frame: the panel hides it at the start of each update. The panels do not draw it:
// the sandbox draws the shown one last, over every panel and the HUD.
#include "items/ItemStack.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector2.hpp>

namespace Torvane
{
class ResourceManager;
}

class TooltipBox
{
public:
    // Fills the box for the stack (nothing for an empty one), its icon from `resources`.
    // `display` is the window size, s the panel unit UIScale(0.65) (or the larger one a panel keeps
    // to stay readable); the box lies inside the window whatever the unit.
    void Show(Torvane::ResourceManager& resources, const ItemStack& stack, const sf::Font* font,
              sf::Vector2f display, float s);
    void Hide() { visible = false; }
    bool Visible() const { return visible; }
    void Draw(sf::RenderTarget& target) const;

    sf::Text text;
    sf::RectangleShape box;
    sf::Sprite icon;

private:
    bool visible = false;
};
