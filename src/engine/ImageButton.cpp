/*
 * Draws a picture with a caption centred on one point and eases both larger under the mouse. A
 * change of hover picks the cursor and turns the tween around; updates then step the tween and
 * copy its value to both scales until it finishes. The result only says whether the mouse is over
 * the button, so clicks and the disabled flag are the caller's to check.
 */
#include "ImageButton.h"

#include "Easing.h"
#include "FrameInput.h"
#include "Game.h"
#include "Localization.h"
#include "ResourceManager.h"
#include "SystemCursors.h"

#include <SFML/Window/Mouse.hpp>

namespace Torvane
{
namespace
{
void CentreOrigin(sf::Sprite& sprite)
{
    // Local bounds ignore the sprite's scale, so the origin stays in texture pixels: a 200 by 80
    // picture gets (100, 40) and grows around its middle.
    const sf::FloatRect bounds = sprite.getLocalBounds();
    sprite.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
}
} // namespace

ImageButton::ImageButton(const std::string& fontPath, const std::string& texturePath, const std::string& key,
                         const sf::Vector2f& position)
    : label(fontPath, Localization::Get(key), position, 30, true), hoverTween(OutCirc, 1.0f, 1.1f, 0.25f),
      position(position)
{
    background.setTexture(ResourceManager::Instance().GetTexture(texturePath), true);
    background.setScale(1.0f, 1.0f);
    CentreOrigin(background);
    background.setPosition(position);
    hoverTween.Reverse();
}

bool ImageButton::Update(float dt)
{
    return Update(dt, FrameInput::MousePosition(Game::Instance().GetWindow()));
}

bool ImageButton::Update(float dt, sf::Vector2i mouse)
{
    hovered = background.getGlobalBounds().contains(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    if (hovered != previousHovered)
    {
        SystemCursors::Apply(SystemCursors::ForHover(hovered, disabled));
        hoverTween.Reverse();
        animating = true;
    }
    if (hoverTween.IsFinished())
    {
        previousHovered = hovered;
        animating = false;
        return hovered;
    }
    if (!disabled && animating)
    {
        hoverTween.Update(dt);
        label.text.setScale(hoverTween.value, hoverTween.value);
        label.CenterOrigin();
        // The tween multiplies the size set by SetSize: 45 gives scale 1.5, so s runs from 1.0 to
        // 1.1.
        const float s = scale / 1.5f * hoverTween.value;
        background.setScale(s, s);
    }
    previousHovered = hovered;
    if (hoverTween.IsFinished()) animating = false;
    return hovered;
}

void ImageButton::SetPosition(sf::Vector2f p)
{
    label.SetPosition(p);
    background.setPosition(p);
    position = p;
}

void ImageButton::SetSize(unsigned characterSize)
{
    scale = characterSize / 30.0f;
    label.SetCharacterSize(characterSize);
    background.setScale(scale / 1.5f, scale / 1.5f);
    CentreOrigin(background);
}

void ImageButton::Draw(sf::RenderTarget& target)
{
    target.draw(background);
    label.Draw(target);
}
} // namespace Torvane
