#pragma once
// The one text element of the screens and widgets: an SFML text with a remembered position,
// character size, centring flag and colour, drawn over a soft black shadow.
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include <string>
#include <vector>

namespace Torvane
{
class UIText
{
public:
    UIText() = default;
    // The font comes from the resource cache. The shadow's size stays at 30 whatever
    // characterSize is, until SetCharacterSize changes it. With centre set the origin is put at
    // the centre of the text's bounds as well.
    UIText(const std::string& fontPath, const sf::String& string, sf::Vector2f position,
           unsigned characterSize, bool centre = false);

    void CenterOrigin();
    // Sets the character size and the shadow size; keeps a centred text centred.
    void SetCharacterSize(unsigned characterSize);
    // Shadow (black, alpha 170, offset size / 10) then the text itself.
    void Draw(sf::RenderTarget& target);

    // Conveniences for the two steps every user does: store and apply the position; set the
    // string and re-centre when centred.
    void SetPosition(sf::Vector2f p);
    void SetString(const sf::String& string);

    sf::Text text;
    sf::Vector2f position;
    float size = 30.0f; // drives the shadow offset
    bool centred = false;
    sf::Color colour = sf::Color::White;
};

// How far `string` reaches right of where it is drawn, at `size` in `font`.
float TextWidth(const sf::String& string, const sf::Font& font, unsigned size);
// `line` broken at spaces into rows no wider than `width` at `size` in `font`; a word too wide for
// a row of its own is broken between its characters, what is left of it beginning the next row.
std::vector<sf::String> BreakLines(const sf::String& line, const sf::Font& font, unsigned size, float width);
// `text` broken into rows no wider than `width` at `size` in `font`, at its own line ends too.
sf::String BreakText(const sf::String& text, const sf::Font& font, unsigned size, float width);
// The largest character size from `size` down to the readable one (kMinTextSize) at which
// `string` is no wider than `width`; the readable size when even that is wider.
unsigned FittingSize(const sf::String& string, const sf::Font& font, unsigned size, float width);
} // namespace Torvane
