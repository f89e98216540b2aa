/*
 * Runs a caption's hover state and its growth. A hover change sets the cursor and reverses the
 * tween, and the following frames copy the tween's value into the text scale until the run ends.
 */
#include "TextButton.h"

#include "Easing.h"
#include "FrameInput.h"
#include "Game.h"
#include "Localization.h"
#include "SystemCursors.h"

#include <SFML/Window/Mouse.hpp>

namespace Torvane
{
TextButton::TextButton(const std::string& fontPath, const std::string& key, sf::Vector2f position,
                       unsigned characterSize)
    : label(fontPath, Localization::Get(key), position, characterSize, true),
      hoverTween(OutCirc, 1.0f, 1.25f, 0.25f), position(position)
{
    // Rest at the far end so that the first hover runs 1.0 -> 1.25.
    hoverTween.Reverse();
}

void TextButton::Update(float dt)
{
    Update(dt, FrameInput::MousePosition(Game::Instance().GetWindow()));
}

void TextButton::Update(float dt, sf::Vector2i mouse)
{
    hovered = label.text.getGlobalBounds().contains(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    if (hovered != previousHovered)
    {
        SystemCursors::Apply(SystemCursors::ForHover(hovered, disabled));
        hoverTween.Reverse();
        animating = true;
    }
    // Reverse has just put progress back at the start, so a new hover change does not leave here;
    // only a completed run does.
    if (hoverTween.IsFinished())
    {
        previousHovered = hovered;
        animating = false;
        return;
    }
    // While disabled, the tween is still reversed but not advanced: the text keeps its scale.
    if (!disabled && animating)
    {
        hoverTween.Update(dt);
        label.text.setScale(hoverTween.value, hoverTween.value);
        label.CenterOrigin();
    }
    previousHovered = hovered;
    if (hoverTween.IsFinished()) animating = false;
}

void TextButton::Draw(sf::RenderTarget& target)
{
    label.Draw(target);
}
} // namespace Torvane
