/*
 * Shows a picture centred on its position and tests the mouse against its on-screen bounds. Each
 * Update compares the new hover state with the previous one and sets the system cursor only when
 * it flips, so a button the mouse is not touching leaves the cursor alone.
 */
#include "SpriteButton.h"

#include "FrameInput.h"
#include "Game.h"
#include "ResourceManager.h"
#include "SystemCursors.h"

#include <SFML/Window/Mouse.hpp>

namespace Torvane
{
SpriteButton::SpriteButton(const std::string& texturePath, sf::Vector2f position, float scale, bool toggled)
{
    // The texture comes first because SetScale and SetToggled both compute the origin from its
    // size.
    sprite.setTexture(ResourceManager::Instance().GetTexture(texturePath), true);
    SetScale(scale);
    sprite.setPosition(position);
    SetToggled(toggled);
}

void SpriteButton::SetScale(float s)
{
    scale = s;
    sprite.setScale(s, s);
    const sf::FloatRect bounds = sprite.getLocalBounds();
    sprite.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
}

void SpriteButton::SetToggled(bool b)
{
    toggled = b;
    if (!sprite.getTexture()) return;
    const sf::Vector2u size = sprite.getTexture()->getSize();
    const int half = static_cast<int>(size.x / 2);
    sprite.setTextureRect({b ? half : 0, 0, half, static_cast<int>(size.y)});
    // A quarter of the full width is the middle of one half: a 64 x 32 texture gives (16, 16).
    sprite.setOrigin(size.x * 0.25f, size.y * 0.5f);
}

bool SpriteButton::Update()
{
    return Update(FrameInput::MousePosition(Game::Instance().GetWindow()));
}

bool SpriteButton::Update(sf::Vector2i mouse)
{
    const sf::Vector2f world = Game::Instance().GetWindow().mapPixelToCoords(mouse);
    hovered = sprite.getGlobalBounds().contains(world);
    if (hovered != previousHovered) SystemCursors::Apply(SystemCursors::ForHover(hovered, disabled));
    previousHovered = hovered;
    return hovered;
}

void SpriteButton::Draw(sf::RenderTarget& target)
{
    target.draw(sprite);
}
} // namespace Torvane
