/*
 * Cuts a string at each written backslash and n into lines, then draws them one under another
 * through a single UIText that takes each line's string and position in turn.
 */
#include "MultilineText.h"

namespace Torvane
{
MultilineText::MultilineText(const std::string& fontPath, const sf::String& text, sf::Vector2f position)
    : position(position), line(fontPath, "", position, 30), fontPath(fontPath)
{
    characterSize = 30;
    line.SetCharacterSize(30);
    SplitEscapedLines(text);
}

std::vector<sf::String> MultilineText::SplitLines(const sf::String& text)
{
    std::vector<sf::String> result;
    const std::wstring wide = text.toWideString();
    const std::wstring separator = L"\\n";
    size_t from = 0;
    for (;;)
    {
        const size_t at = wide.find(separator, from);
        if (at == std::wstring::npos) break;
        result.emplace_back(wide.substr(from, at - from));
        from = at + separator.size();
    }
    // After a trailing separator from equals the size, so "a\n" gives one line, and an empty text
    // gives none.
    if (from < wide.size()) result.emplace_back(wide.substr(from));
    return result;
}

void MultilineText::SplitEscapedLines(const sf::String& text)
{
    lines = SplitLines(text);
}

void MultilineText::SetCharacterSize(unsigned size)
{
    // Draw takes the line step from characterSize, not from line, so the two must change together.
    characterSize = size;
    line.SetCharacterSize(size);
}

void MultilineText::Draw(sf::RenderTarget& target)
{
    const float step = characterSize * 1.2f * lineSpacing;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        line.text.setString(lines[i]);
        // line is reused, so its origin still belongs to the string drawn before.
        if (line.centred) line.CenterOrigin();
        line.SetPosition({position.x, position.y + static_cast<float>(i) * step});
        if (centreLines) line.CenterOrigin();
        line.Draw(target);
    }
}
} // namespace Torvane
