#pragma once
// The plate a text is read on where what lies under it changes (the menu's scenes, the world, the
// skill tree's lines): a rectangle of the night sky's colour, nearly opaque, over the text's
// letters and its shadow with a margin of a fifth of its size. Drawn just before the text.
#include "engine/UIText.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Text.hpp>

namespace plates
{
inline const sf::Color kColour{10, 10, 28, 225};

// Under `text` as it stands, its shadow `shadow` pixels right and down.
sf::RectangleShape Under(const sf::Text& text, float shadow = 0.0f);
// Under a UIText where its Draw puts it, with its shadow.
sf::RectangleShape Under(const Torvane::UIText& text);
} // namespace plates
