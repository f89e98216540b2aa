#pragma once
// Every text the player reads is drawn through DrawText (a UIText through its Draw, which comes
// here too), so that what a frame shows can be seen whole: while a DrawnTexts lives, each text
// drawn on its thread is noted with what it says, its font and size and where it lands. This is
// how the fit tests check every text of a screen without naming them one by one; a text drawn
// past this place would escape them. Outside a test nothing is noted and nothing is copied.
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Transform.hpp>

#include <vector>

namespace Torvane
{
// One text as it was drawn.
struct DrawnText
{
    sf::Text text;           // its string, font, size, colours and transform
    sf::Transform transform; // the render states' transform it was drawn with
    float shadow = 0.0f;     // a shadow drawn under it, this many pixels right and down

    // Its letters in the target's pixels.
    sf::FloatRect Bounds() const;
    // Its letters and its shadow.
    sf::FloatRect Covered() const;
    // The smaller of the two scales its letters are drawn at (its own and the states').
    float Scale() const;
    // The states' part of it.
    float StatesScale() const;
};

// Draws a text the player reads.
void DrawText(sf::RenderTarget& target, const sf::Text& text,
              const sf::RenderStates& states = sf::RenderStates::Default);
// Draws `text` over its shadow, `offset` pixels right and down in `shadowColour`; the text's
// position and fill colour are put back after the shadow.
void DrawTextWithShadow(sf::RenderTarget& target, sf::Text& text, float offset, sf::Color shadowColour);

// Notes the texts drawn on this thread while it lives. Recorders nest: the innermost one notes.
// One that leaves the letters out notes each text without drawing it (nor its shadow): the frame
// then shows what lies under its texts, which is what they are read against.
class DrawnTexts
{
public:
    enum class Letters
    {
        Drawn,
        LeftOut
    };
    explicit DrawnTexts(Letters letters = Letters::Drawn);
    ~DrawnTexts();
    DrawnTexts(const DrawnTexts&) = delete;
    DrawnTexts& operator=(const DrawnTexts&) = delete;

    const std::vector<DrawnText>& Texts() const { return texts; }
    void Clear() { texts.clear(); }

private:
    friend void DrawText(sf::RenderTarget&, const sf::Text&, const sf::RenderStates&);
    friend void DrawTextWithShadow(sf::RenderTarget&, sf::Text&, float, sf::Color);
    static void Note(const sf::Text& text, const sf::Transform& transform, float shadow);
    static bool LettersLeftOut();

    std::vector<DrawnText> texts;
    Letters letters = Letters::Drawn;
    DrawnTexts* outer = nullptr;
};
} // namespace Torvane
