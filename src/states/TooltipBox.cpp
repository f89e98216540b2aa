#include "states/TooltipBox.h"

#include "engine/ResourceManager.h"
#include "items/Item.h"
#include "items/ItemTooltip.h"

#include <algorithm>
#include <cmath>

void TooltipBox::Show(Torvane::ResourceManager& resources, const ItemStack& stack, const sf::Font* font,
                      float width, float s)
{
    if (stack.Empty()) return;
    visible = true;
    icon = sf::Sprite(resources.GetTexture(stack.kind->texturePath));
    icon.setScale(2 * s, 2 * s);
    const sf::FloatRect local = icon.getLocalBounds();
    icon.setOrigin(local.width / 2, local.height / 2);
    // The heights are fixed multiples of the unit, not taken from the window height.
    icon.setPosition(width / 2 - 440 * s, 1385 * s);

    if (font) text.setFont(*font);
    text.setString(TooltipText(stack));
    text.setCharacterSize(static_cast<unsigned>(std::trunc(40 * s)));
    text.setFillColor(sf::Color::White);
    const float left = width / 2 - 580 * s;
    text.setPosition(left + icon.getGlobalBounds().width + 30 * s, 1240 * s);

    box.setPosition(left, 1240 * s);
    const float textRight = text.getPosition().x + text.getLocalBounds().width + 30 * s;
    box.setSize({std::max(textRight - left, 800 * s), 300 * s});
    box.setFillColor(sf::Color(40, 40, 40, 255));
}

void TooltipBox::Draw(sf::RenderTarget& target) const
{
    if (!visible) return;
    target.draw(box);
    target.draw(text);
    target.draw(icon);
}
