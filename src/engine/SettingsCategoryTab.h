#pragma once
// A category tab of the settings screen: a tab image, an icon and a localised name that slide
// sideways while hovered. The owner treats a press while hovered as choosing the category.
#include "Tween.h"
#include "UIText.h"

#include <SFML/Graphics/Sprite.hpp>

namespace Torvane
{
class SettingsCategoryTab
{
public:
    SettingsCategoryTab() = default;
    SettingsCategoryTab(const std::string& fontPath, const std::string& iconPath, const std::string& key,
                        sf::Vector2f position, float scale);

    void SetScale(float s);
    void SetPosition(sf::Vector2f p);
    // The mouse (game window, or the given position in pixels) is mapped through the game
    // window's current view before the hover test.
    void Update(float dt);
    void Update(float dt, sf::Vector2i mouse);
    void Draw(sf::RenderTarget& target);

    sf::Sprite tab;
    sf::Sprite icon;
    UIText label;
    bool hovered = false;
    bool disabled = false;
    float scale = 1.0f;
    Tween slideTween; // 0 <-> 50
    sf::Vector2f position;
    bool previousHovered = false;
    bool animating = false;
    // The unit its parts are spaced in (see InUnit): the owner's layout unit, or 0 for UIScale(1).
    float unit = 0.0f;

private:
    void Layout(float offset);
};
} // namespace Torvane
