#include "UIText.h"

#include "ResourceManager.h"

namespace Torvane
{
UIText::UIText(const std::string& fontPath, const sf::String& string, sf::Vector2f position,
               unsigned characterSize, bool centre)
    : position(position)
{
    text.setFont(ResourceManager::Instance().GetFont(fontPath));
    text.setFillColor(colour);
    text.setCharacterSize(characterSize);
    text.setString(string);
    text.setPosition(position);
    if (centre) CenterOrigin();
}

void UIText::CenterOrigin()
{
    centred = true;
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setOrigin(bounds.left + bounds.width * 0.5f, bounds.top + bounds.height * 0.5f);
}

void UIText::SetCharacterSize(unsigned characterSize)
{
    text.setCharacterSize(characterSize);
    size = static_cast<float>(characterSize);
    if (centred) CenterOrigin();
    position = text.getPosition();
}

void UIText::SetPosition(sf::Vector2f p)
{
    position = p;
    text.setPosition(p);
}

void UIText::SetString(const sf::String& string)
{
    text.setString(string);
    if (centred) CenterOrigin();
}

void UIText::Draw(sf::RenderTarget& target)
{
    const float offset = size / 10.0f;
    text.setPosition(position + sf::Vector2f(offset, offset));
    text.setFillColor(sf::Color(0, 0, 0, 170));
    target.draw(text);
    text.setPosition(position);
    text.setFillColor(colour);
    target.draw(text);
}
} // namespace Torvane
