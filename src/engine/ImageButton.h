#pragma once
// A background image with a localised caption; both grow while hovered.
#include "Tween.h"
#include "UIText.h"

#include <SFML/Graphics/Sprite.hpp>

namespace Torvane
{
class ImageButton
{
public:
    ImageButton() = default;
    ImageButton(const std::string& fontPath, const std::string& texturePath, const std::string& key,
                const sf::Vector2f& position);

    // Both return hovered; the first tests the mouse of the game window, the second the given
    // position in window pixels.
    bool Update(float dt);
    bool Update(float dt, sf::Vector2i mouse);
    void SetPosition(sf::Vector2f p);
    // scale = characterSize / 30; the background is drawn at scale / 1.5.
    void SetSize(unsigned characterSize);
    void Draw(sf::RenderTarget& target);

    UIText label;
    sf::Sprite background;
    Tween hoverTween; // 1.0 <-> 1.1
    bool hovered = false;
    bool disabled = false;
    sf::Vector2f position;
    bool previousHovered = false;
    bool animating = false;
    float scale = 1.0f;
};
} // namespace Torvane
