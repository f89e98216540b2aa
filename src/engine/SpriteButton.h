#pragma once
// A clickable image; with a two-state texture (left half off, right half on) it is a toggle
// such as a check box.
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <string>

namespace Torvane
{
class SpriteButton
{
public:
    SpriteButton() = default;
    SpriteButton(const std::string& texturePath, sf::Vector2f position, float scale, bool toggled);

    void SetScale(float s);
    // Shows the right half of the texture when b is set, the left half otherwise.
    void SetToggled(bool b);

    // Both return hovered. The mouse position (window pixels) is mapped through the game
    // window's current view before the test.
    bool Update();
    bool Update(sf::Vector2i mouse);
    void Draw(sf::RenderTarget& target);

    sf::Sprite sprite;
    bool hovered = false;
    bool disabled = false;
    float scale = 1.0f;
    bool previousHovered = false;
    bool toggled = false;
};
} // namespace Torvane
