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

// The smallest character size, in pixels, of a text the player must read (hints, tooltips, names,
// labels, counts): below it the letters run into one another.
constexpr unsigned kMinTextSize = 10;
// The smallest height, in pixels, of a readable text's capitals. A size alone says little: at ten
// pixels the reading fonts draw their capitals eight pixels tall, the heavy display font of the
// titles and buttons only six, its small letters four.
constexpr unsigned kMinCapitalHeight = 8;
// The smallest character size of a readable text in `font`: kMinTextSize, or the first size above
// it at which the font's capitals are kMinCapitalHeight tall. A font of the resource cache was
// measured as it was loaded (RememberReadableSize) and is not asked again, so this may be called
// from any thread; another font is measured now, which asks it for a glyph as measuring a text
// does (the thread that draws it must be the one to call this).
unsigned ReadableSize(const sf::Font& font);
// Measures a font just loaded, before any other thread can reach it, and keeps the result until
// ForgetReadableSize (called before the font is destroyed).
void RememberReadableSize(const sf::Font& font);
void ForgetReadableSize(const sf::Font& font);
// A character size already scaled to the window, in whole pixels, never below ReadableSize(font).
unsigned TextSize(float scaledSize, const sf::Font& font);
// The same for a UIText, in its own font (kMinTextSize for one without a font).
unsigned TextSize(float scaledSize, const UIText& text);
// The unit to lay out a box in whose smallest text is `smallestText` (a size for a 1920 x 1080
// window) in `font`: `unit`, or the larger unit at which that text comes out at the font's
// readable size. Everything in the box keeps its proportions, so its texts keep to it as they do
// at the size it was drawn for.
float ReadableUnit(float unit, float smallestText, const sf::Font& font);
// The unit at which that text comes out at kMinTextSize, whatever its font: for a screen whose
// places are kept as they were laid out for the plain floor (the main menu, the world list and
// the world creation, whose buttons and fields stay where a player knows them); a text of it in a
// font read larger is raised by TextSize, a little out of proportion, and the fit tests hold it to
// its box.
float ReadableUnit(float unit, float smallestText);

// How far `string` reaches right of where it is drawn, at `size` in `font`.
float TextWidth(const sf::String& string, const sf::Font& font, unsigned size);
// `line` broken at spaces into rows no wider than `width` at `size` in `font`; a word too wide for
// a row of its own is broken between its characters, what is left of it beginning the next row.
std::vector<sf::String> BreakLines(const sf::String& line, const sf::Font& font, unsigned size, float width);
// `text` broken into rows no wider than `width` at `size` in `font`, at its own line ends too.
sf::String BreakText(const sf::String& text, const sf::Font& font, unsigned size, float width);
// The largest character size from `size` down to the readable one (ReadableSize) at which
// `string` is no wider than `width`; the readable size when even that is wider.
unsigned FittingSize(const sf::String& string, const sf::Font& font, unsigned size, float width);
} // namespace Torvane
