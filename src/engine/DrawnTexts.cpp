/*
 * Draws text and, while a recorder lives on the thread, appends a copy of each text to the
 * innermost one. Both draw functions ask LettersLeftOut before drawing and call Note either way,
 * so a text is recorded even when its letters are skipped. Recorders form a stack linked through
 * outer, with the thread-local pointer as its top.
 */
#include "DrawnTexts.h"

#include <algorithm>
#include <cmath>

namespace Torvane
{
namespace
{
thread_local DrawnTexts* recording = nullptr;
} // namespace

sf::FloatRect DrawnText::Bounds() const
{
    return transform.transformRect(text.getGlobalBounds());
}

sf::FloatRect DrawnText::Covered() const
{
    sf::FloatRect r = Bounds();
    r.width += shadow;
    r.height += shadow;
    return r;
}

float DrawnText::StatesScale() const
{
    // The length a unit step along each axis takes through the states' transform.
    const float* m = transform.getMatrix();
    // SFML keeps the matrix by columns, so each pair is one transformed axis; taking lengths keeps
    // rotation from changing the scale.
    return std::min(std::hypot(m[0], m[1]), std::hypot(m[4], m[5]));
}

float DrawnText::Scale() const
{
    return StatesScale() * std::min(text.getScale().x, text.getScale().y);
}

void DrawText(sf::RenderTarget& target, const sf::Text& text, const sf::RenderStates& states)
{
    if (!DrawnTexts::LettersLeftOut()) target.draw(text, states);
    DrawnTexts::Note(text, states.transform, 0.0f);
}

void DrawTextWithShadow(sf::RenderTarget& target, sf::Text& text, float offset, sf::Color shadowColour)
{
    if (DrawnTexts::LettersLeftOut())
    {
        DrawnTexts::Note(text, sf::Transform::Identity, offset);
        return;
    }
    const sf::Vector2f position = text.getPosition();
    const sf::Color fill = text.getFillColor();
    text.setPosition(position + sf::Vector2f(offset, offset));
    text.setFillColor(shadowColour);
    target.draw(text);
    text.setPosition(position);
    text.setFillColor(fill);
    target.draw(text);
    // Noted only after position and fill are restored, so the copy describes the letters and not
    // their shadow.
    DrawnTexts::Note(text, sf::Transform::Identity, offset);
}

DrawnTexts::DrawnTexts(Letters letters) : letters(letters), outer(recording)
{
    recording = this;
}

DrawnTexts::~DrawnTexts()
{
    // Recorders must end in reverse order of their making, on the same thread, or this would bring
    // back the wrong one.
    recording = outer;
}

bool DrawnTexts::LettersLeftOut()
{
    return recording && recording->letters == Letters::LeftOut;
}

void DrawnTexts::Note(const sf::Text& text, const sf::Transform& transform, float shadow)
{
    if (recording) recording->texts.push_back({text, transform, shadow});
}
} // namespace Torvane
