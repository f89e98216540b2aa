#include "states/PanelDrawing.h"

#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "items/Item.h"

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
    const sf::FloatRect local = sprite.getLocalBounds();
    sprite.setOrigin(local.width / 2, local.height / 2);
}

float CountLeft(float cellLeft, float s, float textWidth)
{
    constexpr float kReferenceUnit = 0.65f;
    return cellLeft + 62 * s - 1.1f * kReferenceUnit * textWidth;
}

void DrawStack(sf::RenderTarget& target, Torvane::ResourceManager& resources, const ItemStack& stack,
               PanelPoint corner, float s)
{
    if (stack.Empty()) return;
    sf::Sprite icon(resources.GetTexture(stack.kind->texturePath));
    // Icons are 16 px art drawn at the slot's size whatever the texture's size.
    const sf::Vector2u size = icon.getTexture()->getSize();
    const float side = 65 * s;
    if (size.x > 0 && size.y > 0) icon.setScale(side / static_cast<float>(size.x), side / static_cast<float>(size.y));
    icon.setPosition(corner.x + 7.5f * s, corner.y + 7.5f * s);
    target.draw(icon);
    if (stack.count < 2) return;
    sf::Text count(std::to_string(stack.count), Font(resources), static_cast<unsigned>(std::trunc(26 * s)));
    count.setFillColor(sf::Color::White);
    count.setPosition(CountLeft(corner.x, s, count.getLocalBounds().width), corner.y + 50 * s);
    target.draw(count);
}

void DrawSlots(sf::RenderTarget& target, Torvane::ResourceManager& resources, const SlotList& list,
               const std::vector<PanelPoint>& corners, float s)
{
    for (size_t i = 0; i < list.Size() && i < corners.size(); ++i)
        DrawStack(target, resources, list.items[i], corners[i], s);
}
} // namespace panels
