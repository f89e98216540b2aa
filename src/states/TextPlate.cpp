/*
 * Sizes and places a backing rectangle from a text's measured bounds.
 */
#include "states/TextPlate.h"

namespace plates
{
sf::RectangleShape Under(const sf::Text& text, float shadow)
{
    const sf::FloatRect letters = text.getGlobalBounds();
    const float margin = static_cast<float>(text.getCharacterSize()) / 5.0f;
    // The margin surrounds letters and shadow: at size 30 and shadow 3, letters of 100 by 20 get a
    // plate of 115 by 35.
    sf::RectangleShape plate({letters.width + shadow + 2.0f * margin, letters.height + shadow + 2.0f * margin});
    plate.setPosition(letters.left - margin, letters.top - margin);
    plate.setFillColor(kColour);
    return plate;
}

sf::RectangleShape Under(const Torvane::UIText& text)
{
    // Its Draw puts it at its position first.
    sf::Text placed = text.text;
    placed.setPosition(text.position);
    return Under(placed, text.size / 10.0f);
}
} // namespace plates
