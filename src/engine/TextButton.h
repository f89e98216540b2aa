#pragma once
// A localised caption that grows while hovered. The owner treats a press while hovered (and
// not disabled) as a click.
#include "Tween.h"
#include "UIText.h"

#include <SFML/System/Vector2.hpp>

namespace Torvane
{
class TextButton
{
public:
    TextButton() = default;
    TextButton(const std::string& fontPath, const std::string& key, sf::Vector2f position,
               unsigned characterSize);

    // Tests the mouse of the game window.
    void Update(float dt);
    // Tests the given mouse position, in window pixels.
    void Update(float dt, sf::Vector2i mouse);
    void Draw(sf::RenderTarget& target);

    UIText label;
    Tween hoverTween; // 1.0 <-> 1.25
    bool hovered = false;
    bool disabled = false;
    sf::Vector2f position;
    bool previousHovered = false;
    bool animating = false;
};
} // namespace Torvane
