#pragma once
// A block of text lines from one string in which the two characters backslash and n mark the
// line breaks (the way the language files store multi-line texts).
#include "UIText.h"

#include <vector>

namespace Torvane
{
class MultilineText
{
public:
    MultilineText() = default;
    MultilineText(const std::string& fontPath, const sf::String& text, sf::Vector2f position);

    // Replaces the lines with those of text.
    void SplitEscapedLines(const sf::String& text);
    // The lines of text: a line before every separator (empty ones included), then the rest
    // when it is not empty. A real newline character is not a separator.
    static std::vector<sf::String> SplitLines(const sf::String& text);

    void SetCharacterSize(unsigned size);
    // Line i is drawn at position.y + i x characterSize x 1.2 x lineSpacing.
    void Draw(sf::RenderTarget& target);

    sf::Vector2f position;
    unsigned characterSize = 30;
    std::vector<sf::String> lines;
    UIText line;
    std::string fontPath;
    bool centreLines = false;
    float lineSpacing = 1.0f;
};
} // namespace Torvane
