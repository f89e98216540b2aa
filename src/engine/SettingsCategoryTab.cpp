/*
 * Draws a settings tab that slides sideways while the mouse is over it. Update tests the hover,
 * reverses the tween at each crossing and hands the tween's value to Layout, which shifts image,
 * icon and name together. Both ways out of Update store previousHovered, on which the next
 * crossing test rests.
 */
#include "SettingsCategoryTab.h"

#include "Easing.h"
#include "FrameInput.h"
#include "Game.h"
#include "Localization.h"
#include "ResourceManager.h"
#include "SystemCursors.h"
#include "UIScale.h"

#include <SFML/Window/Mouse.hpp>

namespace Torvane
{
namespace
{
void LeftMiddleOrigin(sf::Sprite& sprite)
{
    sprite.setOrigin(0.0f, sprite.getLocalBounds().height * 0.5f);
}
} // namespace

SettingsCategoryTab::SettingsCategoryTab(const std::string& fontPath, const std::string& iconPath,
                                         const std::string& key, sf::Vector2f position, float scale)
    : label(fontPath, Localization::Get(key), {0, 0}, 30), slideTween(OutCirc, 0.0f, 50.0f, 0.25f)
{
    // Textures come before SetScale, which takes the origins from their sizes.
    tab.setTexture(ResourceManager::Instance().GetTexture("UI/Settings/Category.png"), true);
    icon.setTexture(ResourceManager::Instance().GetTexture(iconPath), true);
    // Starts the tween reversed, so that the reversal at the first hover sends it towards 50.
    slideTween.Reverse();
    SetScale(scale);
    SetPosition(position);
}

void SettingsCategoryTab::SetScale(float s)
{
    scale = s;
    tab.setScale(s, s);
    icon.setScale(0.35f * s, 0.35f * s);
    label.SetCharacterSize(TextSize(s * 30.0f, *label.text.getFont()));
    LeftMiddleOrigin(tab);
    LeftMiddleOrigin(icon);
    // The text's bounds change with its character size, so this origin has to be worked out after
    // SetCharacterSize.
    label.text.setOrigin(0.0f, label.text.getLocalBounds().height * 0.5f);
}

void SettingsCategoryTab::Layout(float offset)
{
    tab.setPosition(position.x + offset, position.y);
    icon.setPosition(position.x + InUnit(8.0f, unit) + offset, position.y);
    label.SetPosition({position.x + InUnit(85.0f, unit) + offset, position.y - InUnit(3.0f, unit)});
}

void SettingsCategoryTab::SetPosition(sf::Vector2f p)
{
    position = p;
    Layout(0.0f);
}

void SettingsCategoryTab::Update(float dt)
{
    Update(dt, FrameInput::MousePosition(Game::Instance().GetWindow()));
}

void SettingsCategoryTab::Update(float dt, sf::Vector2i mouse)
{
    const sf::Vector2f world = Game::Instance().GetWindow().mapPixelToCoords(mouse);
    hovered = tab.getGlobalBounds().contains(world);
    // Acts on crossings only: reversing on every frame of a hover would flip the slide back and
    // forth.
    if (hovered != previousHovered)
    {
        SystemCursors::Apply(SystemCursors::ForHover(hovered, disabled));
        slideTween.Reverse();
        animating = true;
    }
    if (slideTween.IsFinished())
    {
        previousHovered = hovered;
        animating = false;
        return;
    }
    // A disabled tab still changes the cursor but does not slide.
    if (!disabled && animating)
    {
        slideTween.Update(dt);
        Layout(InUnit(slideTween.value, unit));
    }
    previousHovered = hovered;
    if (slideTween.IsFinished()) animating = false;
}

void SettingsCategoryTab::Draw(sf::RenderTarget& target)
{
    target.draw(tab);
    target.draw(icon);
    label.Draw(target);
}
} // namespace Torvane
