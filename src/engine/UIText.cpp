#include "UIText.h"

#include "ResourceManager.h"
#include "UIScale.h"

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

float TextWidth(const sf::String& string, const sf::Font& font, unsigned size)
{
    const sf::FloatRect bounds = sf::Text(string, font, size).getLocalBounds();
    return bounds.left + bounds.width;
}

std::vector<sf::String> BreakLines(const sf::String& line, const sf::Font& font, unsigned size, float width)
{
    std::vector<sf::String> broken;
    const auto cut = [&](const sf::String& word)
    {
        sf::String part;
        for (std::size_t i = 0; i < word.getSize(); ++i)
        {
            if (!part.isEmpty() && TextWidth(part + word[i], font, size) > width)
            {
                broken.push_back(part);
                part.clear();
            }
            part += word[i];
        }
        return part;
    };
    sf::String current;
    std::size_t from = 0;
    while (from <= line.getSize())
    {
        std::size_t end = line.find(" ", from);
        if (end == sf::String::InvalidPos) end = line.getSize();
        const sf::String word = line.substring(from, end - from);
        if (current.isEmpty())
            current = cut(word);
        else if (TextWidth(current + " " + word, font, size) <= width)
            current += " " + word;
        else
        {
            broken.push_back(current);
            current = cut(word);
        }
        from = end + 1;
    }
    if (!current.isEmpty() || broken.empty()) broken.push_back(current);
    return broken;
}

unsigned FittingSize(const sf::String& string, const sf::Font& font, unsigned size, float width)
{
    // Glyphs are laid out whole pixels apart, so a text does not narrow in exact proportion to its
    // size: step down one pixel at a time.
    while (size > kMinTextSize && TextWidth(string, font, size) > width)
        --size;
    return std::max(size, kMinTextSize);
}
sf::String BreakText(const sf::String& text, const sf::Font& font, unsigned size, float width)
{
    sf::String broken;
    std::size_t from = 0;
    while (from <= text.getSize())
    {
        std::size_t end = text.find("\n", from);
        if (end == sf::String::InvalidPos) end = text.getSize();
        for (const sf::String& row : BreakLines(text.substring(from, end - from), font, size, width))
        {
            if (!broken.isEmpty()) broken += "\n";
            broken += row;
        }
        from = end + 1;
    }
    return broken;
}
} // namespace Torvane
