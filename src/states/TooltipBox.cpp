#include "states/TooltipBox.h"

#include "engine/DrawnTexts.h"
#include "engine/ResourceManager.h"
#include "engine/UIText.h"
#include "items/Item.h"
#include "items/ItemTooltip.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

void TooltipBox::Show(Torvane::ResourceManager& resources, const ItemStack& stack, const sf::Font* font,
                      sf::Vector2f display, float s)
{
    if (stack.Empty()) return;
    visible = true;
    icon = sf::Sprite(resources.GetTexture(stack.kind->texturePath));
    icon.setScale(2 * s, 2 * s);
    const sf::FloatRect local = icon.getLocalBounds();
    icon.setOrigin(local.width / 2, local.height / 2);
    // The heights are fixed multiples of the unit, not taken from the window height.
    icon.setPosition(display.x / 2 - 440 * s, 1385 * s);

    if (font) text.setFont(*font);
    text.setString(TooltipText(stack));
    text.setCharacterSize(font ? Torvane::TextSize(40 * s, *font)
                               : static_cast<unsigned>(std::trunc(40 * s)));
    text.setFillColor(sf::Color::White);
    const float left = display.x / 2 - 580 * s;
    const float top = 1240 * s;
    text.setPosition(left + icon.getGlobalBounds().width + 30 * s, top);

    box.setPosition(left, top);
    const sf::FloatRect letters = text.getLocalBounds();
    const float textRight = text.getPosition().x + letters.width + 30 * s;
    box.setSize(
        {std::max(textRight - left, 800 * s), std::max(300 * s, letters.top + letters.height + 30 * s)});
    box.setFillColor(sf::Color(40, 40, 40, 255));

    // A panel laid out in a unit larger than the window's (kept readable in a small window) would
    // put the box past the window's bottom: the whole tooltip moves back inside, its right and
    // bottom edges first, its left and top edges last.
    const sf::FloatRect shown = box.getGlobalBounds();
    sf::Vector2f shift;
    shift.x = std::min(0.f, display.x - (shown.left + shown.width));
    shift.y = std::min(0.f, display.y - (shown.top + shown.height));
    shift.x = std::max(shift.x, -shown.left);
    shift.y = std::max(shift.y, -shown.top);
    for (sf::Transformable* part : std::initializer_list<sf::Transformable*>{&box, &text, &icon})
        part->move(shift);
}

void TooltipBox::Draw(sf::RenderTarget& target) const
{
    if (!visible) return;
    target.draw(box);
    Torvane::DrawText(target, text);
    target.draw(icon);
}
