#pragma once
// A choice among localised options, stepped with "<" and ">" arrows on both sides of the text.
#include "TextButton.h"
#include "UIText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane
{
class OptionSelector
{
public:
    OptionSelector() = default;
    OptionSelector(const std::string& fontPath, std::vector<std::string> keys, uint32_t index,
                   sf::Vector2f position);

    // The text right of p, "<" at p and ">" right after the text's end.
    void SetPosition(sf::Vector2f p);
    // Updates the arrows' hover state (game window mouse, or the given position in pixels).
    void Update(float dt);
    void Update(float dt, sf::Vector2i mouse);
    // Called on a mouse press after Update: steps the choice when an arrow is hovered
    // (wrapping at both ends) and returns whether it did.
    bool OnClick();
    void Draw(sf::RenderTarget& target);

    // index stepped by one, backwards or forwards, wrapping within count.
    static uint32_t Previous(uint32_t index, uint32_t count);
    static uint32_t Next(uint32_t index, uint32_t count);

    uint32_t index = 0;
    UIText label;
    TextButton previousArrow;
    TextButton nextArrow;
    sf::Vector2f position;
    std::vector<std::string> keys;
    // The unit its parts are spaced in (see InUnit): the owner's layout unit, or 0 for UIScale(1).
    float unit = 0.0f;

private:
    void ShowChoice();
};
} // namespace Torvane
