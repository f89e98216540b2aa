#include "UIText.h"

#include "DrawnTexts.h"
#include "ResourceManager.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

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
    text.setPosition(position);
    text.setFillColor(colour);
    DrawTextWithShadow(target, text, size / 10.0f, sf::Color(0, 0, 0, 170));
}

namespace
{
unsigned MeasureReadableSize(const sf::Font& font)
{
    // A font that failed to load draws nothing: it keeps the plain floor, and is not asked for a
    // glyph (which would make a texture, and so need a display).
    if (font.getInfo().family.empty()) return kMinTextSize;
    for (unsigned size = kMinTextSize; size < 4 * kMinTextSize; ++size)
        if (font.getGlyph(U'H', size, false).bounds.height >= static_cast<float>(kMinCapitalHeight))
            return size;
    return kMinTextSize;
}

// The readable sizes of the cache's fonts, measured as each was loaded. A font is never asked
// here: a glyph page made while another thread draws with the font (the loading screen while play
// is built) would race with it.
std::mutex measuredMutex;
std::unordered_map<const sf::Font*, unsigned>& Measured()
{
    static std::unordered_map<const sf::Font*, unsigned> measured;
    return measured;
}
} // namespace

unsigned ReadableSize(const sf::Font& font)
{
    {
        std::lock_guard lock(measuredMutex);
        if (const auto found = Measured().find(&font); found != Measured().end()) return found->second;
    }
    return MeasureReadableSize(font);
}

void RememberReadableSize(const sf::Font& font)
{
    const unsigned size = MeasureReadableSize(font);
    std::lock_guard lock(measuredMutex);
    Measured()[&font] = size;
}

void ForgetReadableSize(const sf::Font& font)
{
    std::lock_guard lock(measuredMutex);
    Measured().erase(&font);
}

unsigned TextSize(float scaledSize, const sf::Font& font)
{
    // A size worked out as exactly the floor (10 / 22 x 22) may come out a hair below it.
    return std::max(ReadableSize(font), static_cast<unsigned>(scaledSize + 1e-3f));
}

unsigned TextSize(float scaledSize, const UIText& text)
{
    if (const sf::Font* font = text.text.getFont()) return TextSize(scaledSize, *font);
    return std::max(kMinTextSize, static_cast<unsigned>(scaledSize + 1e-3f));
}

float ReadableUnit(float unit, float smallestText, const sf::Font& font)
{
    if (smallestText <= 0.0f) return unit;
    return std::max(unit, static_cast<float>(ReadableSize(font)) / smallestText);
}

float ReadableUnit(float unit, float smallestText)
{
    if (smallestText <= 0.0f) return unit;
    return std::max(unit, static_cast<float>(kMinTextSize) / smallestText);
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
    const unsigned readable = ReadableSize(font);
    while (size > readable && TextWidth(string, font, size) > width)
        --size;
    return std::max(size, readable);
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
