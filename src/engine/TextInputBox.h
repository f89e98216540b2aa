#pragma once
// A single-line text field: keyboard focus by a click inside it, a localised placeholder while
// empty, filtered typed characters up to a maximum length. The owner forwards text-entered
// events and mouse presses, and reads (or clears) value.
#include "UIText.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdint>
#include <string>

namespace Torvane
{
class TextInputBox
{
public:
    TextInputBox() = default;
    TextInputBox(const std::string& fontPath, const std::string& key, sf::Vector2f position,
                 bool showBackground, unsigned characterSize);

    // The label at p, the background a little up and left of it.
    void SetPosition(sf::Vector2f p);
    // Focus when the press lies inside the background, no focus otherwise.
    void OnMousePressed(const sf::Event::MouseButtonEvent& event);
    // Backspace (8) removes the last character; other characters are added when accepted and
    // there is room. Nothing happens without focus.
    void OnTextEntered(uint32_t unicode);
    void Draw(sf::RenderTarget& target);

    // Whether a typed code point may enter the field: no control characters, invisible
    // spacing or direction marks, private-use or special code points, no surrogates, and no
    // slash or backslash (the text may become a folder name).
    static bool Accepts(uint32_t c);
    // Number of characters in a UTF-8 text.
    static size_t CharacterCount(const std::string& utf8);

    std::string value; // UTF-8
    UIText label;
    sf::Color activeColour = sf::Color::White;
    // The placeholder's: dimmer than what is typed, yet read on the field's dark picture.
    static inline const sf::Color kPlaceholderColour{0xB0, 0xB0, 0xB0, 0xFF};
    // When set, typed text keeps activeColour after the box loses focus, so it does not look
    // like the grey placeholder; only the placeholder greys then.
    bool keepTextColour = false;
    sf::Sprite background;
    sf::String placeholder;
    bool active = false;
    bool showBackground = true;
    uint32_t maxLength = 100; // in characters
    // The unit its parts are spaced in (see InUnit): the owner's layout unit, or 0 for UIScale(1).
    float unit = 0.0f;

private:
    void RefreshLabel();
    std::string shown; // the value the label was last set from
};
} // namespace Torvane
