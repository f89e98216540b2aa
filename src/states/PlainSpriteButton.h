#pragma once
// A sprite button on a single picture. The widget shows one half of a two-state texture unless
// told otherwise; the menu screens' buttons are whole pictures and must show all of it.
#include "engine/SpriteButton.h"

#include <string>

inline Torvane::SpriteButton PlainSpriteButton(const std::string& texturePath, float scale = 1.0f)
{
    Torvane::SpriteButton button(texturePath, {0, 0}, scale, false);
    if (const sf::Texture* texture = button.sprite.getTexture())
    {
        const sf::Vector2u size = texture->getSize();
        button.sprite.setTextureRect({0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    }
    button.SetScale(scale); // the origin back at the centre of the whole picture
    return button;
}
