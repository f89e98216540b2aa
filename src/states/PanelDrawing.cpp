/*
 * Draws item stacks into square slots and places their counts. DrawSlots pairs each slot with a
 * corner and passes it to DrawStack, which draws the icon and, for larger stacks, the text built
 * by CountText. That text needs its size before PlaceCount measures it, since its position depends
 * on its width. Every length here is a multiple of s, the pixel unit the caller passes in.
 */
#include "states/PanelDrawing.h"

#include "engine/DrawnTexts.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"
#include "items/Item.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace panels
{
float Scale(sf::Vector2f display, float uiScale, float x)
{
    const sf::Vector2u size(static_cast<unsigned>(display.x), static_cast<unsigned>(display.y));
    return Torvane::PanelUIScale(x, size, uiScale);
}

sf::Font& Font(Torvane::ResourceManager& resources)
{
    return resources.GetFont("Fonts/ReadexPro-Bold.ttf");
}

void CentreOrigin(sf::Sprite& sprite)
{
    // Local bounds leave out the sprite's scale, as the origin does, so the centre holds when the
    // scale changes later.
    const sf::FloatRect local = sprite.getLocalBounds();
    sprite.setOrigin(local.width / 2, local.height / 2);
}

float CountLeft(float cellLeft, float s, float textWidth)
{
    // Only 0.715 of the width is taken off, so wider counts also reach further right. With
    // cellLeft 100, s 1 and a width of 20 the text starts at 147.7 and ends near 167.7.
    constexpr float kReferenceUnit = 0.65f;
    return cellLeft + 62 * s - 1.1f * kReferenceUnit * textWidth;
}

unsigned CountSize(float s, const sf::Font& font)
{
    return Torvane::TextSize(26 * s, font);
}

void KeepOn(sf::Text& text, sf::FloatRect box)
{
    const sf::FloatRect drawn = text.getGlobalBounds();
    sf::Vector2f shift;
    if (drawn.left + drawn.width > box.left + box.width)
        shift.x = box.left + box.width - (drawn.left + drawn.width);
    if (drawn.top + drawn.height > box.top + box.height)
        shift.y = box.top + box.height - (drawn.top + drawn.height);
    // These checks come last and replace the shift above, so the left and top edges win. A text
    // 100 wide at 10, in a box from 0 to 80, is first shifted by -30, then by -10 instead, and
    // starts at 0.
    if (drawn.left + shift.x < box.left) shift.x = box.left - drawn.left;
    if (drawn.top + shift.y < box.top) shift.y = box.top - drawn.top;
    text.move(shift);
}

void PlaceCount(sf::Text& text, sf::Vector2f corner, float s)
{
    text.setPosition(CountLeft(corner.x, s, text.getLocalBounds().width), corner.y + 50 * s);
    // Where the count is drawn larger than the unit makes it, it stays on the square.
    KeepOn(text, {corner.x, corner.y, 80 * s, 80 * s});
}

sf::Text CountText(const sf::Font& font, int count, sf::Vector2f corner, float s)
{
    sf::Text text(std::to_string(count), font, CountSize(s, font));
    text.setFillColor(sf::Color::White);
    PlaceCount(text, corner, s);
    return text;
}

void DrawText(sf::RenderTarget& target, const sf::Text& text, sf::FloatRect box,
              std::vector<PanelText>* drawn)
{
    Torvane::DrawText(target, text);
    // The stored copy still points to its font, which must outlive the list.
    if (drawn) drawn->push_back({text, box});
}

void DrawStack(sf::RenderTarget& target, Torvane::ResourceManager& resources, const ItemStack& stack,
               PanelPoint corner, float s, std::vector<PanelText>* drawn)
{
    if (stack.Empty()) return;
    sf::Sprite icon(resources.GetTexture(stack.kind->texturePath));
    // Icons are 16 px art drawn at the slot's size whatever the texture's size.
    const sf::Vector2u size = icon.getTexture()->getSize();
    const float side = 65 * s;
    // The guard avoids dividing by zero for an empty texture. Each axis is scaled on its own, so a
    // picture that isn't square is stretched to fill the icon's square.
    if (size.x > 0 && size.y > 0) icon.setScale(side / static_cast<float>(size.x), side / static_cast<float>(size.y));
    // The margin centres the icon: (80 - 65) / 2 = 7.5 units on each side.
    icon.setPosition(corner.x + 7.5f * s, corner.y + 7.5f * s);
    target.draw(icon);
    if (stack.count < 2) return;
    DrawText(target, CountText(Font(resources), stack.count, ToVector(corner), s),
             {corner.x, corner.y, 80 * s, 80 * s}, drawn);
}

void DrawSlots(sf::RenderTarget& target, Torvane::ResourceManager& resources, const SlotList& list,
               const std::vector<PanelPoint>& corners, float s, std::vector<PanelText>* drawn)
{
    for (size_t i = 0; i < list.Size() && i < corners.size(); ++i)
        DrawStack(target, resources, list.items[i], corners[i], s, drawn);
}
} // namespace panels
